#pragma once
// Physics layers of the boards and units, shared by the templates and the scenes.
#include <cstdint>

struct BoardLayers {
  static constexpr int kSlot = 8;        // slot colliders, hit by the hover ray
  static constexpr int kDragPlane = 9;   // the invisible plane a carried unit follows
  static constexpr int kUnit = 10;       // unit body capsules
  static constexpr uint32_t kSlotMask = 1u << kSlot;
  // Collision group of the ragdolls of the dead and the floor they land on: they meet only each
  // other, never the living's bodies, slots, drag planes or triggers.
  static constexpr uint32_t kRagdollGroup = 1u << 12;
};
