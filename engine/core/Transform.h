#pragma once
// Position, rotation and scale in a parent/child hierarchy. Angles are in degrees at this
// interface; rotations are quaternions. World values are cached and refreshed on demand.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  Transform* Root();
  bool IsChildOf(const Transform* ancestor) const;
  // Direct child by name, or a path "a/b/c".
  Transform* Find(std::string_view path) const;
  // First descendant with this name, depth first.
  Transform* FindDeep(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // keepWorld: keep the world position/rotation/scale (else keep the local values).
  void SetParent(Transform* parent, bool keepWorld = true);

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const glm::vec3& localEulerDegrees);

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
  }

  // Bumped whenever this transform's world matrix may have changed (for caches elsewhere).
  uint64_t Version() const;

 private:
  friend class SceneObject;
  friend class Engine;
  void MarkDirty();
  void MarkDescendantDirty();
  void RemoveChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable glm::mat4 world_{1};
  mutable bool dirty_ = true;
  // Version() read since the last bump. A dirty, unseen transform has a subtree that is all
  // dirty and unseen (a seen one has seen ancestors), so marking it again can stop there: no one
  // could tell a second bump from the first.
  mutable bool versionSeen_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine
