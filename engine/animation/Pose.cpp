/*
 * Finds entries by scanning the first used_ slots; the slots after them are left over from earlier
 * refills and wait for reuse.
 */
#include "engine/animation/Pose.h"

#include "engine/core/MathUtil.h"

namespace engine {

BonePose& Pose::Get(std::string_view path) {
  for (size_t i = 0; i < used_; ++i)
    if (entries_[i].path == path) return entries_[i].bone;
  if (used_ == entries_.size()) entries_.emplace_back();
  // When paths arrive in the same order as last time, each slot meets its old path and keeps its
  // string and user pointer.
  Entry& e = entries_[used_++];
  if (e.path != path) {
    e.path.assign(path);
    e.user = nullptr;
  }
  // Clears the mask and values of the previous refill.
  e.bone = BonePose{};
  return e.bone;
}

const BonePose* Pose::Find(std::string_view path) const {
  for (size_t i = 0; i < used_; ++i)
    if (entries_[i].path == path) return &entries_[i].bone;
  return nullptr;
}

void Pose::SetPosition(std::string_view path, const glm::vec3& p) {
  BonePose& b = Get(path);
  b.position = p;
  b.mask |= BonePose::kPosition;
}
void Pose::SetRotation(std::string_view path, const glm::quat& q) {
  BonePose& b = Get(path);
  b.rotation = q;
  b.mask |= BonePose::kRotation;
}
void Pose::SetEuler(std::string_view path, const glm::vec3& degrees) { SetRotation(path, math::Euler(degrees)); }
void Pose::SetScale(std::string_view path, const glm::vec3& s) {
  BonePose& b = Get(path);
  b.scale = s;
  b.mask |= BonePose::kScale;
}

}  // namespace engine
