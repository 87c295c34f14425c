/*
 * Holds an object's components and answers typed lookups over them, on the object itself, down its
 * subtree or up its parent chain. The object owns its components through components_, while the
 * links between objects run through their transforms, so the searches go from transform to
 * transform and back to the object. Lookups return non-owning pointers and skip components marked
 * destroyed. The templates of Component are completed at the end, because they forward to the
 * owning object.
 */
#pragma once
// A named node of a scene: active flag, layer, tag, one Transform and a list of components.
// Scene objects are created and destroyed through the Engine (or a Scene), never with new/delete.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // True only if this object and its ancestors all have activeSelf_ set, so it costs a walk to the
  // root.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int Layer() const { return layer_; }  // 0..31
  void SetLayer(int layer);
  void SetLayerRecursive(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }
  Scene* GetScene() const { return scene_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // Constructs T inside the table scope, then hands it to Attach once that scope has ended. Attach
  // is what sets object_, so T's constructor cannot use its object or transform yet. The returned
  // pointer is valid only as long as this object keeps the component.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    std::unique_ptr<T> c;
    {
      TableScope table(OwnTable());
      c = std::make_unique<T>(std::forward<A>(args)...);
    }
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  // Gives the first match in list order, or null. A component marked destroyed may still be in the
  // list, hence the extra test.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object first, then descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Ends the search for the whole branch, since nothing below an inactive object is active in
    // the hierarchy.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_->Children())
      if (auto* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object, so its own component wins over an ancestor's. Active state is not
  // considered.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (auto* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
  }

  // The raw list: the transform is in it, and components marked destroyed are not filtered out.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  SceneObject(std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> c);
  // Appends to one shared vector through the recursion, in the same order as the single search: an
  // object's own matches first, then those of each child's subtree in turn.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto* child : transform_->Children())
      child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;  // its index in scene_->objects_, so freeing a scene's objects is not quadratic
  Transform* transform_ = nullptr;  // also components_[0]
  std::vector<std::unique_ptr<Component>> components_;
};

// These bodies need the complete SceneObject, so code that calls them must include this header.
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
