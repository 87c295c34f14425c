/*
 * Copies each skinned renderer under a limb object to a new object under the skeleton root and
 * looks up its bones there by name. AddLimb collects the renderers and ProcessBonedObject rebuilds
 * them one at a time. AutoJoin runs this on its own object, using the BoneJoins beside it.
 */
#include "game/battle/BoneJoins.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/framework/Wiring.h"

// Uses the wired skeleton root; without one nothing is built and the list is empty.
std::vector<engine::SceneObject*> BoneJoins::AddLimb(engine::SceneObject& BoneObj) {
  if (!objPlayer.Need(*this, "objPlayer")) return {};
  return AddLimb(BoneObj, *objPlayer);
}

std::vector<engine::SceneObject*> BoneJoins::AddLimb(engine::SceneObject& BoneObj, engine::SceneObject& RootObj) {
  std::vector<engine::SceneObject*> made;
  for (auto* r : BoneObj.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    made.push_back(ProcessBonedObject(*r, RootObj));
  return made;
}

engine::SceneObject* BoneJoins::ProcessBonedObject(const engine::SkinnedMeshRenderer& ThisRenderer,
                                                   engine::SceneObject& RootObj) {
  const engine::SceneObject& from = ThisRenderer.GetSceneObject();
  engine::SceneObject* o = engine::CreateObject(from.Name());
  // The world pose is set before parenting, and the parenting keeps it, so the mesh does not jump
  // when the root is moved or scaled.
  o->GetTransform().SetPositionAndRotation(from.GetTransform().Position(), from.GetTransform().Rotation());
  o->GetTransform().SetLocalScale(from.GetTransform().LossyScale());
  o->GetTransform().SetParent(&RootObj.GetTransform(), true);
  auto* skin = o->AddComponent<engine::SkinnedMeshRenderer>(ThisRenderer.mesh, ThisRenderer.GetSharedMaterial());
  skin->bones.reserve(ThisRenderer.bones.size());
  // Skin weights address bones by index, so the order is kept and a bone with no match still fills
  // its slot with null.
  for (const auto& b : ThisRenderer.bones)
    skin->bones.emplace_back(b ? FindChildByName(b->GetSceneObject().Name(), RootObj.GetTransform()) : nullptr);
  return o;
}

engine::Transform* BoneJoins::FindChildByName(const std::string& ThisName, engine::Transform& ThisGObj) {
  // An exact match on the node ends the search before its children are visited.
  if (ThisGObj.GetSceneObject().Name() == ThisName) return &ThisGObj;
  for (engine::Transform* c : ThisGObj.Children())
    if (engine::Transform* hit = FindChildByName(ThisName, *c)) return hit;
  return nullptr;
}

void AutoJoin::OnCreate() {
  engine::SceneObject& self = GetSceneObject();
  auto* joins = self.GetComponent<BoneJoins>();
  // Left in place when unwired, so the fault shows.
  if (!Wiring::IsSet(*this, joins, "BoneJoins") || !joins->objPlayer.Need(*joins, "objPlayer")) return;
  joins->AddLimb(self, *joins->objPlayer);
  // Comes last, because the renderers being copied sit under this object.
  engine::Destroy(&self);
}
