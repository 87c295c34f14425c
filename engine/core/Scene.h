#pragma once
// A loaded scene: owns its scene objects; roots are kept in hierarchy order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }  // -1 for scenes outside the build list
  bool IsLoaded() const { return loaded_; }
  uint64_t Id() const { return id_; }
  const std::vector<SceneObject*>& RootObjects() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Every object of the scene, roots in order, each depth first with parents before children.
  void ForEachInHierarchy(const std::function<void(SceneObject&)>& fn) const;

  Scene(std::string name, int buildIndex, uint64_t id)
      : name_(std::move(name)), buildIndex_(buildIndex), id_(id) {}
  ~Scene();

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Transform;
  friend class SceneManager;

  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);

  std::string name_;
  int buildIndex_;
  uint64_t id_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // owned, unordered
  std::vector<SceneObject*> roots_;                    // hierarchy order
};

}  // namespace engine
