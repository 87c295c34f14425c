/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * the parent chain. A change of a local value or of the parent marks the subtree dirty and bumps
 * its versions; the world matrix is rebuilt only when LocalToWorld is next read. World setters
 * convert into the parent's space and end in the local setters, which skip unchanged values.
 * Sibling order is the order of the parent's child list, or of the scene's root list for an object
 * without a parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts a transform as a child of itself, which is how SetParent also refuses to make it its own
// parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Takes one name per round and goes down to the first child that has it, without trying a later
// sibling of the same name if the rest of the path fails. "a/b" looks for a here, then b under a.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (c->GetSceneObject().Name() == part) {
        next = c;
        break;
      }
    cur = next;
    // The npos case needs its own branch: npos + 1 wraps to 0, and substr(0) would give the same
    // path again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // cur is still this only when the path was empty, which counts as not found.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (auto* c : children_) {
    if (c->GetSceneObject().Name() == name) return c;
    if (auto* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
  }
  if (auto* scene = GetSceneObject().GetScene()) {
    auto& roots = scene->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), &GetSceneObject());
    return int(it - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so index is the final position: moving A to 2 in A B C D gives B
    // C A D. Too large an index puts the item last.
    int i = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + i, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (auto* scene = GetSceneObject().GetScene()) {
    move(scene->roots_, &GetSceneObject());
  }
}

void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + GetSceneObject().Name() + "' cannot become a child of its own descendant '" +
               parent->GetSceneObject().Name() + "'");
    return;
  }
  // World values must be read before relinking; afterwards they would be computed through the new
  // parent.
  glm::vec3 wp = Position();
  glm::quat wr = Rotation();
  glm::vec3 ws = LossyScale();
  SceneObject& self = GetSceneObject();

  if (parent_) {
    parent_->RemoveChild(this);
  } else if (self.scene_) {
    self.scene_->RemoveRoot(&self);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    Scene* target = parent->GetSceneObject().GetScene();
    if (target && target != self.scene_ && Engine::CurrentOrNull())
      Engine::Current().MoveToScene(&self, *target);
  } else if (self.scene_) {
    self.scene_->AddRoot(&self);
  }

  if (keepWorld) {
    glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
    // Divides the parent's scale out per axis: world 6 under a parent of 2 gives local 3. A parent
    // axis of 0 gives 0 instead of a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    // Needed even though two setters follow: the scale was written directly, and the setters
    // return early if the local value happens to be unchanged, although the parent is a new one.
    MarkDirty();
    SetRotation(wr);
    SetPosition(wp);
  } else {
    MarkDirty();
  }
  // The new ancestors may differ in active state, so the subtree can become active or inactive
  // here.
  if (auto* e = Engine::CurrentOrNull()) e->RefreshTree(self);
}

glm::vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation_); }

// Writing the value already held changes nothing: no subtree marked, no version moved (animation
// writes every bone every frame, most of them unchanged).
void Transform::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalized before the comparison, so a scaled copy of the held rotation is seen as no change.
  glm::quat n = glm::normalize(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

// Multiplies the local rotations, parent on the left, instead of extracting a rotation from the
// world matrix, where scale is mixed in.
glm::quat Transform::Rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return glm::normalize(q);
}

glm::vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }

// A per-axis product that ignores rotations between the levels, so it is only approximate when a
// rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes a local x of 2.
  SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(p, 1)) : p);
}

void Transform::SetRotation(const glm::quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetRotation(q);
  SetPosition(p);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  glm::vec3 d = worldTarget - Position();
  // A target at this position gives no direction to face, so the rotation stays as it is.
  if (glm::length(d) < math::kEpsilon) return;
  SetRotation(math::LookRotation(d, up));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the transform's own axes, not its parent's.
  SetLocalRotation(localRotation_ * math::Euler(localEulerDegrees));
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Scales first, then rotates, then translates. The parent call below refreshes dirty ancestors
    // first and returns at once from a clean one.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

uint64_t Transform::Version() const {
  // Marks the ancestors as seen too, so that their next change is passed down to here. It can stop
  // at the first seen one, whose ancestors are already seen.
  for (const Transform* t = this; t && !t->versionSeen_; t = t->parent_) t->versionSeen_ = true;
  return version_;
}

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  versionSeen_ = false;
  for (auto* c : children_) c->MarkDescendantDirty();
}

void Transform::MarkDescendantDirty() {
  // If a parent moves twice with no read between, a child at version 5 goes to 6 and stays there.
  // Once Version() has returned 6, the next move makes it 7.
  if (dirty_ && !versionSeen_) return;  // marked before and unseen since, all the way down
  MarkDirty();
}

}  // namespace engine
