/*
 * Hands a unit over from its animated body to its ragdoll and back. The two bone lists are paired
 * once, either in OnCreate or at the first activation; each activation then copies the pose across
 * before the ragdoll is switched on, so its physics starts from the copied pose.
 */
#include "game/battle/DeathRagdoll.h"

#include "engine/core/SceneObject.h"
#include "game/framework/Wiring.h"

bool DeathRagdoll::Wired() {
  return original.Need(*this, "original") && ragdoll.Need(*this, "ragdoll");
}

void DeathRagdoll::PairBones() {
  Orbex::CopyBones::CreateBonesArray(original->GetTransform(), ragdoll->GetTransform(), originalBones, ragdollBones);
}

void DeathRagdoll::OnCreate() {
  if (preCopyBones && Wired()) PairBones();
}

bool DeathRagdoll::ActiveRagdoll(const std::string& deathReason) {
  // ActiveOriginal does not reset the count, so without canActiveMultipleTimes a ragdoll is
  // activated once in the component's life.
  if (activeCount > 0 && !canActiveMultipleTimes) return false;
  if (!Wired()) return false;
  original->SetActive(!disableOriginal);
  if (activeCount == 0 && copyBone && !preCopyBones) PairBones();
  // Both bodies share a parent while the pose is copied, so local values mean the same place.
  ragdoll->GetTransform().SetParent(original->GetTransform().Parent(), true);
  if (copyBone) Orbex::CopyBones::DoCopy(originalBones, ragdollBones);
  ragdoll->GetTransform().SetParent(GetTransform().Parent(), true);
  ragdoll->SetActive(true);
  onActiveRagdoll.Invoke();
  onDeath.Invoke(deathReason);
  // Counted after the events: a handler run by the first activation still reads an ActiveCount of
  // 0.
  ++activeCount;
  return true;
}

bool DeathRagdoll::ActiveOriginal() {
  if (!Wired()) return false;
  ragdoll->SetActive(false);
  original->SetActive(true);
  onActiveOriginal.Invoke();
  return true;
}

void DeathRagdoll::OnDisable() {
  if (auto* r = ragdoll.Get()) r->SetActive(false);
}
