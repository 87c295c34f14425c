#pragma once
// Re-binds skinned meshes to another skeleton by bone name: each skinned renderer under a limb
// object is rebuilt under the skeleton root, bound to that skeleton's bones of the same names.
// AutoJoin does it at creation for the object it sits on and then destroys that carrier.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine {
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class BoneJoins : public engine::Behaviour {
 public:
  Required<engine::SceneObject> objPlayer;  // the skeleton root to bind meshes to

  std::vector<engine::SceneObject*> AddLimb(engine::SceneObject& BoneObj);
  std::vector<engine::SceneObject*> AddLimb(engine::SceneObject& BoneObj, engine::SceneObject& RootObj);
  // Depth first, the node itself first: the first transform named `ThisName`, or null.
  static engine::Transform* FindChildByName(const std::string& ThisName, engine::Transform& ThisGObj);

 private:
  engine::SceneObject* ProcessBonedObject(const engine::SkinnedMeshRenderer& ThisRenderer,
                                          engine::SceneObject& RootObj);
};

class AutoJoin : public engine::Behaviour {
 protected:
  void OnCreate() override;
};
