/*
 * Flattens two transform trees into name-sorted lists and copies local poses between entries with
 * the same index. CreateBonesArray must run first to build the lists; DoCopy can then be called on
 * them repeatedly without searching by name.
 */
#include "game/battle/CopyBones.h"

#include <algorithm>

#include <fmt/format.h>
#include "engine/core/SceneObject.h"
#include "game/framework/LogOnce.h"

namespace Orbex {
namespace {
void Collect(engine::Transform& t, std::vector<engine::Transform*>& out) {
  out.push_back(&t);
  for (engine::Transform* c : t.Children()) Collect(*c, out);
}

const std::string& NameOf(const engine::Transform* t) { return t->GetSceneObject().Name(); }
}  // namespace

// A strict less-than, as the sort requires; equal names count as ties.
bool CopyBones::CompareName(const engine::Transform* a, const engine::Transform* b) { return NameOf(a) < NameOf(b); }

void CopyBones::CreateBonesArray(engine::Transform& source, engine::Transform& target, Bones& sourceBones,
                                 Bones& targetBones) {
  std::vector<engine::Transform*> s, t;
  Collect(source, s);
  Collect(target, t);
  // Stable: bones that share a name keep their tree order, which both skeletons share.
  std::stable_sort(s.begin(), s.end(), CompareName);
  std::stable_sort(t.begin(), t.end(), CompareName);
  // Kept as references, so DoCopy can tell when a bone has since been destroyed.
  sourceBones.assign(s.begin(), s.end());
  targetBones.assign(t.begin(), t.end());
  size_t i = 0;
  while (i < s.size() && i < t.size() && NameOf(s[i]) == NameOf(t[i])) ++i;
  // Both lists must end together. For a, b, c against a, c the walk stops at index 1 and reports
  // 'b'; if the source runs out first, the target's name is reported. The lists are filled either
  // way.
  if (i < s.size() || i < t.size())
    LogErrorOnce("bones." + source.GetSceneObject().Name() + ">" + target.GetSceneObject().Name(),
                 fmt::format("CopyBones: skeletons '{}' and '{}' differ ({} and {} bones, first mismatch at '{}')",
                             source.GetSceneObject().Name(), target.GetSceneObject().Name(), s.size(), t.size(),
                             i < s.size() ? NameOf(s[i]) : NameOf(t[i])));
}

void CopyBones::DoCopy(const Bones& source, Bones& target) {
  if (target.size() < source.size())
    LogErrorOnce("bones.copy", fmt::format("CopyBones: {} target bones for {} source bones; copied the first {}",
                                             target.size(), source.size(), target.size()));
  // Stops at the shorter list, so neither is read past its end.
  const size_t n = std::min(source.size(), target.size());
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* s = source[i].Get();
    engine::Transform* t = target[i].Get();
    if (!s || !t) continue;
    // Local values place each bone relative to its own parent, so the two bodies may stand under
    // different parents.
    t->SetLocalPosition(s->LocalPosition());
    t->SetLocalRotation(s->LocalRotation());
    t->SetLocalScale(s->LocalScale());
  }
}

}  // namespace Orbex
