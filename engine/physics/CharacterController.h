#pragma once
// An upright capsule moved by Move(delta): blocked by and sliding along solid colliders (never
// by triggers). It is also a collider, so rays, triggers and dynamic bodies see it. Move applies
// no gravity of its own; the caller adds it when it wants it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/CapsuleCollider.h"

namespace engine {

namespace physics_detail {
// A solid collider a Move could meet, as it stood then.
struct MoveBlocker {
  const void* object;
  std::array<float, 18> pose;  // world origin, basis and broadphase box
};
}  // namespace physics_detail

// Which sides touched something during the last Move; bits may combine.
enum CollisionFlags : uint32_t {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  float radius = 0.5f;      // local units
  float height = 2.f;       // total, local units
  float skinWidth = 0.01f;  // world units kept between the capsule and what blocks it
  float slopeLimit = 45.f;  // degrees; flatter surfaces count as ground (CollisionBelow)
  float minMoveDistance = 0.f;  // world units; shorter moves are ignored

  // Moves by `delta` (world units) as far as solid colliders allow, sliding along them.
  CollisionFlags Move(const glm::vec3& delta);
  bool IsGrounded() const { return grounded_; }
  CollisionFlags Flags() const { return flags_; }
  // World units per second of the last Move (its distance over the fixed or frame delta).
  glm::vec3 Velocity() const { return velocity_; }

 protected:
  ShapeParams Params() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

 private:
  bool Upright() const override { return true; }

  // What the last Move's result depended on, so a repeat of it (a unit pressed against what
  // blocks it, every frame) is answered without sweeping. Compared bit for bit.
  using Blocker = physics_detail::MoveBlocker;
  struct MoveMemo {
    bool valid = false;
    const void* world = nullptr;
    const void* shape = nullptr;
    std::array<float, 14> in{};  // start, delta, skin, slope, own box
    std::array<float, 6> reach{};  // box around everything the Move queried
    std::vector<Blocker> blockers;  // solid colliders whose box meets `reach`, by address
    glm::vec3 end{0};
    uint32_t flags = 0;
  };
  MoveMemo memo_;
  std::vector<Blocker> scratch_;

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionNone;
  glm::vec3 velocity_{0};
};

}  // namespace engine
