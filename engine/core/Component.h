#pragma once
// A component belongs to one scene object. It receives the life hooks below; Behaviour adds the
// per-frame hooks. Renderers, colliders, sources and widgets are components and honour `enabled`.
//
// Life of a component (called by the engine, in this order):
//   OnCreate  - when added to an object active in the hierarchy, else at its first activation
//   OnEnable  - after OnCreate and at every later enable / activation
//   OnDisable - when disabled, deactivated or before destruction
//   OnDestroy - once, when destroyed (only if OnCreate ran)
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& GetSceneObject() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, its object active in the hierarchy and OnEnable delivered.
  bool IsActiveAndEnabled() const { return live_; }
  // True between Destroy() and the end of the frame, and after.
  bool IsDestroyPending() const { return destroyPending_; }
  // OnDestroy delivered: GetComponent no longer finds it.
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Behaviour;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreate delivered
  bool live_ = false;     // OnEnable delivered without a later OnDisable
  bool destroyPending_ = false;
  bool destroyed_ = false;  // OnDestroy delivered
};

// dynamic_cast<T*>(c), learnt once per component type and thread: components are asked for by
// type on hot paths, and a cast that fails compares type names all the way up the hierarchy.
// The answer for a type (and where its T part lies) is the same for every object of that type.
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  thread_local std::vector<Slot> table(16);  // open addressing, at most half full
  thread_local size_t used = 0;
  const std::type_info* type = &typeid(*c);
  const size_t mask = table.size() - 1;
  size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
  for (; table[i].type; i = (i + 1) & mask)
    if (table[i].type == type)
      return table[i].is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table[i].offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  table[i] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
  if (++used * 2 > table.size()) {
    std::vector<Slot> old(table.size() * 2);
    old.swap(table);
    const size_t m = table.size() - 1;
    for (const Slot& s : old) {
      if (!s.type) continue;
      size_t k = (reinterpret_cast<std::uintptr_t>(s.type) >> 4) & m;
      while (table[k].type) k = (k + 1) & m;
      table[k] = s;
    }
  }
  return t;
}

}  // namespace engine
