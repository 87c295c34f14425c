#pragma once
// The drag-and-drop board: pick up the unit under the pointer, carry it over the drag plane and
// drop it on the nearest slot, where it merges, swaps or moves. Concrete boards decide what
// merges and what a merge produces through the overridable operations.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/BoardShape.h"
#include "game/merge/MergePointer.h"
#include "game/merge/MergeSlot.h"

template <class T>
class MergeBase : public engine::Behaviour {
 public:
  using Slot = MergeSlot<T>;

  // Empty-slot search orders of the board's shape.
  static constexpr const auto& slotOrderUp = BoardShape::slotOrderUp;
  static constexpr const auto& slotOrderDown = BoardShape::slotOrderDown;
  // How far the pointer ray may reach the drag plane, world units.
  static constexpr float kDragPlaneDistance = 100.f;

  uint32_t mergeSlotLayer = 0;     // layer mask of the slot colliders
  glm::vec3 draggingOffset{0};     // added to the drag-plane point while carrying, world units
  Required<engine::Component> plane;   // the drag plane's collider
  std::vector<Required<Slot>> slots;     // in board order; indices are positions here

  engine::Event<T*> onMergeDone;  // after a merge, with the resulting unit
  engine::Event<> onBoardChange;  // after every drag (and, on concrete boards, add and remove)

  Slot* SlotAt(int index) const {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[index].Get() : nullptr;
  }
  int IndexOf(const Slot* slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slot && slots[i].Get() == slot) return static_cast<int>(i);
    return -1;
  }

  // First slot without a unit in slotOrderUp order; null on a full board. Indices the board does
  // not have are passed over.
  Slot* GetFirstEmptySlot() const { return FirstEmptyIn(slotOrderUp); }
  int GetEmptySlotCount() const {
    int n = 0;
    for (auto& s : slots)
      if (s && !s->HasUnit()) ++n;
    return n;
  }

  // How the last release ended: on an empty slot, swapped with another unit, merged, or back on
  // its own slot. Boards pick the drop's sound, effect and haptic by it.
  enum class Drop { None, Move, Swap, Merge, Back };
  Drop LastDrop() const { return lastDrop; }

  T* DraggingUnit() const { return draggingUnit.Get(); }
  Slot* DraggingUnitFromSlot() const { return draggingUnitFromSlot.Get(); }

 protected:
  // Overridable operations, in slot order.
  virtual bool CanMerge(T* fromUnit, T* toUnit) = 0;
  virtual void DoMerge(Slot& fromSlot, Slot& toSlot) {
    if (fromSlot.HasUnit()) fromSlot.SetUnit(nullptr);
    onMergeDone.Invoke(toSlot.Unit());
  }
  virtual void OnStartDragging(T* /*target*/) {}
  virtual void OnDragging(T* /*target*/) {}
  virtual void OnEndDragging(Slot* /*targetSlot*/) { onBoardChange.Invoke(); }
  // The per-frame step; boards that extend it call this first.
  void OnUpdate() override {
    MergePointer& p = MergePointer::Current();
    const bool pressed = p.PressedThisFrame(), released = p.ReleasedThisFrame();
    // Press and release may fall in one frame (a quick tap, or a release and a new press); the
    // held state at the end tells which came first. Handling only the press would lose the
    // release and leave a unit carried (outlined, in its drag pose) with the pointer up.
    const bool releaseFirst = pressed && released && p.Held();
    if (released && (!pressed || releaseFirst)) ResolveRelease();
    if (pressed) {
      draggingUnit = GetHoveringUnit();
      if (T* u = draggingUnit.Get()) OnStartDragging(u);
      if (released && !releaseFirst) ResolveRelease();
    }
    if (p.Held() && draggingUnit) {
      T* u = draggingUnit.Get();
      DragObject(*u);
      OnDragging(u);
    }
  }

  Slot* GetLastEmptySlot() const { return FirstEmptyIn(slotOrderDown); }

  // The slot nearest the carried unit (squared distance, lower index on ties); null when idle.
  Slot* GetNearestSlot() const {
    T* u = draggingUnit.Get();
    if (!u) return nullptr;
    const glm::vec3 at = u->GetTransform().Position();
    Slot* best = nullptr;
    float bestD = 0;
    for (auto& r : slots) {
      Slot* s = r.Get();
      if (!s) continue;
      const glm::vec3 v = at - s->GetTransform().Position();
      const float d = glm::dot(v, v);
      if (!best || d < bestD) {
        best = s;
        bestD = d;
      }
    }
    return best;
  }

  // The occupied slot of this board under the pointer, or null.
  Slot* GetHoveringSlot() const {
    MergePointer& p = MergePointer::Current();
    if (p.IsOverUI()) return nullptr;
    auto ray = p.RayFromCamera();
    if (!ray) return nullptr;
    engine::SceneObject* hit = p.Raycast(*ray, mergeSlotLayer);
    if (!hit) return nullptr;
    auto* slot = hit->GetComponent<Slot>();
    return IndexOf(slot) >= 0 ? slot : nullptr;
  }

  engine::Ref<Slot> draggingUnitFromSlot;  // where the current press began; none otherwise
  engine::Ref<T> draggingUnit;             // the unit being carried; none when idle
  Drop lastDrop = Drop::None;
  engine::Ref<Slot> lastDropFrom;  // where the last released unit was picked up

 private:
  Slot* FirstEmptyIn(const std::array<int, BoardShape::kSlotCount>& order) const {
    for (int i : order)
      if (Slot* s = SlotAt(i); s && !s->HasUnit()) return s;
    return nullptr;
  }

  // Drops the carried unit on the nearest slot: merge, swap, or move (or snap back).
  void ResolveRelease() {
    if (!draggingUnitFromSlot) return;
    Slot* otherSlot = GetNearestSlot();
    if (!otherSlot) return;  // both fields stay as they are
    Slot* from = draggingUnitFromSlot.Get();
    lastDropFrom = from;
    if (otherSlot->HasUnit() && otherSlot != from) {
      if (CanMerge(draggingUnit.Get(), otherSlot->Unit())) {
        lastDrop = Drop::Merge;  // a board that cannot build the merge says Swap instead
        DoMerge(*from, *otherSlot);
      } else {
        lastDrop = Drop::Swap;
        from->SwapUnitWith(*otherSlot);
      }
    } else {
      lastDrop = otherSlot == from ? Drop::Back : Drop::Move;
      from->SwapUnitWith(*otherSlot);
    }
    draggingUnitFromSlot.Reset();
    draggingUnit.Reset();
    OnEndDragging(otherSlot);
  }

  T* GetHoveringUnit() {
    if (MergePointer::Current().IsOverUI()) return nullptr;
    Slot* s = GetHoveringSlot();
    draggingUnitFromSlot = s;
    return s ? s->Unit() : nullptr;
  }

  void DragObject(T& target) {
    MergePointer& p = MergePointer::Current();
    auto ray = p.RayFromCamera();
    engine::Component* onto = plane.Need(*this, "plane");
    if (!ray || !onto) return;
    if (auto hit = p.RaycastCollider(onto, *ray, kDragPlaneDistance))
      target.GetTransform().SetPosition(*hit + draggingOffset);
  }
};
