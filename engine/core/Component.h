#pragma once
// A component belongs to one scene object. It receives the life hooks below; Behaviour adds the
// per-frame hooks. Renderers, colliders, sources and widgets are components and honour `enabled`.
//
// Life of a component (called by the engine, in this order):
//   OnCreate  - when added to an object active in the hierarchy, else at its first activation
//   OnEnable  - after OnCreate and at every later enable / activation
//   OnDisable - when disabled, deactivated or before destruction
//   OnDestroy - once, when destroyed (only if OnCreate ran)
#include <string>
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

}  // namespace engine
