#pragma once
// A board slot holding at most one unit of type T. It snaps the unit to its own position and
// keeps its collider on only while occupied, so pointer rays can only hover occupied slots.
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/Wiring.h"
#include "game/merge/MergePointer.h"

template <class T>
class MergeSlot : public engine::Behaviour {
  static_assert(std::is_base_of_v<engine::Component, T>, "a slot holds a component");

 public:
  // The unit in the slot; null when empty or when its object has been destroyed.
  T* Unit() const {
    T* u = unit.Get();
    return u && !u->GetSceneObject().IsDestroyPending() ? u : nullptr;
  }
  // Stores the unit and then runs OnUnitChange.
  void SetUnit(T* value) {
    unit = value;
    OnUnitChange();
  }
  bool HasUnit() const { return Unit() != nullptr; }

  // Exchanges the units of the two slots; with itself, snaps the unit back to the slot.
  void SwapUnitWith(MergeSlot<T>& otherSlot) {
    T* a = Unit();
    SetUnit(otherSlot.Unit());
    otherSlot.SetUnit(a);
  }

  // The slot's own collider (the one the hover ray hits); may be null.
  engine::Component* Collider() const { return coll.Get(); }
  void SetCollider(engine::Component* c) { coll = c; }

  // Overridable operations, in slot order.
  virtual void OnUnitChange() {
    if (T* u = Unit()) u->GetTransform().SetPosition(GetTransform().Position());
    if (auto* c = coll.Need(*this, "coll")) c->SetEnabled(HasUnit());
  }
  virtual void Init() {}

 protected:
  void OnCreate() override {
    if (!coll) coll = MergePointer::Current().FindCollider(GetSceneObject());
  }
  void OnStart() override {
    Init();
    OnUnitChange();
  }

  Required<engine::Component> coll;  // the slot's collider; the object's own when left empty

 private:
  engine::Ref<T> unit;  // the unit in the slot, or none
};
