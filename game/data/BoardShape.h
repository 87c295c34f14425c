#pragma once
// The champion board's shape, written down once: three rows of five slots, slots 0-4 the back
// row and 10-14 the front row nearest the opponent; the two empty-slot search orders; where each
// slot stands. The enemy board mirrors the player's across the field line (z = 0).
#include <array>
#include <glm/glm.hpp>

#include "game/data/ChampionOrigin.h"

namespace BoardShape {

inline constexpr int kColumns = 5;
inline constexpr int kRows = 3;
inline constexpr int kSlotCount = kRows * kColumns;

constexpr int Row(int slot) { return slot / kColumns; }     // 0 the back row, kRows - 1 the front row
constexpr int Column(int slot) { return slot % kColumns; }  // 0 .. kColumns - 1

// Empty-slot search orders, each row filled from its middle outwards: up starts at the back
// row, down at the front row.
inline constexpr std::array<int, kSlotCount> slotOrderUp = {2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14};
inline constexpr std::array<int, kSlotCount> slotOrderDown = {12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4};

inline constexpr float kColumnSpacing = 1.3f;  // world units between columns
inline constexpr float kRowSpacing = 1.25f;    // world units between rows
inline constexpr float kFrontRowZ = 1.5f;      // distance of each front row from the field line
// World units above a slot that a unit and its level label may reach: units shrink to stay under
// it, and the screen layout keeps it on screen.
inline constexpr float kUnitTop = 2.6f;
// Share of the column and row spacing that a unit's figure may fill, so neighbours never touch.
inline constexpr float kUnitFill = 0.92f;

// Where a board's root goes so that its front row lies kFrontRowZ from the field line. The
// player's board lies towards -z, the enemy's towards +z.
glm::vec3 RootPosition(ChampionOrigin::Team team);
// Position of `slot` relative to its board's root.
glm::vec3 SlotLocalPosition(ChampionOrigin::Team team, int slot);
// World position of `slot` on an unmoved board.
inline glm::vec3 SlotPosition(ChampionOrigin::Team team, int slot) {
  return RootPosition(team) + SlotLocalPosition(team, slot);
}

}  // namespace BoardShape
