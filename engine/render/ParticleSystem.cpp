/*
 * Spawns, ages and moves the particles of one effect on the CPU. Play rewinds the cycle clock;
 * each Simulate call first advances the particles already alive, then emits what the bursts and
 * the steady rate owe for that step, so a new particle first moves on the following call. Both
 * kinds of emission go through Emit, which applies maxParticles, and SpawnOne, which draws the
 * start values from the system's own random source. SizeOf, ColorOf and WorldPositionOf derive
 * what is shown and leave the particle unchanged.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
  LiveList<ParticleSystem>::Add(this);
  if (Engine* e = Engine::CurrentOrNull()) e->System<ParticleSimulation>();
  if (playOnEnable) Play(false);
}

void ParticleSystem::OnDisable() { LiveList<ParticleSystem>::Remove(this); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitting_ = true;
    // Particles left from an earlier play stay alive; just the clock, the fraction owed to the
    // rate and the burst cursor start over.
    p->time_ = 0;
    p->emitCarry_ = 0;
    p->nextBurst_ = 0;
    // Bursts at time 0 leave at once, so a puff played this frame is visible this frame. Unseen,
    // nothing is emitted: nothing would ever age or clear those particles.
    if (Presenting()) p->Simulate(0);
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitting_ = false;
    if (clear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* p : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true))
    if (p->emitting_ || !p->particles_.empty()) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  // At the limit the rest of the request is dropped, not queued: with 495 alive and a limit of
  // 500, Emit(10) adds 5.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  Particle p;
  glm::vec3 dir(0, 1, 0), pos(0);
  switch (shape) {
    case ParticleShape::Point: {
      dir = glm::vec3(0, 1, 0);
      break;
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
      // Uniform direction on the sphere (upper half for hemisphere).
      float z = random_.Range(-1.f, 1.f), a = random_.Range(0.f, 6.2831853f);
      // z becomes the height along Y. Bands of equal height on a sphere have equal area, so an
      // even z and an even angle cover it evenly; r is the ring's radius at that height.
      float r = std::sqrt(std::max(0.f, 1 - z * z));
      dir = glm::vec3(r * std::cos(a), z, r * std::sin(a));
      if (shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
      pos = dir * shapeRadius * random_.Value();
      break;
    }
    case ParticleShape::Cone: {
      float spread = coneAngle * math::kDeg2Rad;
      // The square root moves samples outward, so they do not crowd around the axis. A draw of
      // 0.25 gives half the spread: 12.5 degrees for a coneAngle of 25.
      float theta = spread * std::sqrt(random_.Value()), a = random_.Range(0.f, 6.2831853f);
      dir = glm::vec3(std::sin(theta) * std::cos(a), std::cos(theta), std::sin(theta) * std::sin(a));
      // The start point reuses the angle of the direction, so particles fly away from the axis and
      // do not cross it.
      float rr = shapeRadius * std::sqrt(random_.Value());
      pos = glm::vec3(rr * std::cos(a), 0, rr * std::sin(a));
      break;
    }
    case ParticleShape::Box: {
      pos = glm::vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) * boxSize;
      dir = glm::vec3(0, 1, 0);
      break;
    }
  }
  // The order of the random draws is part of the result: moving or adding one changes what a given
  // seed produces.
  float speed = random_.Range(startSpeed.x, startSpeed.y);
  if (worldSpace) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(pos);
    p.velocity = t.TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // Kept above zero, so a particle is not already dead at age 0 when the range is zero or
  // negative.
  p.lifetime = std::max(1e-3f, random_.Range(lifetime.x, lifetime.y));
  p.startSize = random_.Range(startSize.x, startSize.y);
  p.rotation = random_.Range(startRotation.x, startRotation.y);
  p.angularVelocity = random_.Range(angularSpeed.x, angularSpeed.y);
  p.startColor = math::Lerp(startColorA, startColorB, random_.Value());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Age and move the live particles; the dead are swapped out (order does not matter).
  float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes this slot and i stays put, so the moved one is still aged in this
      // pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Position uses the velocity just updated. With a drag of 2 and a step of 0.1 s, keep is 0.8;
    // its floor of 0 stops a long step from reversing the motion.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
  if (!emitting_) return;
  float end = time_ + dt;
  // Bursts due in (time_, end], or at exactly 0 on the first step.
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
    // The cursor moves forward only, so bursts must be sorted by time; one set later than duration
    // is passed over without emitting.
    if (bursts[nextBurst_].time <= duration) Emit(bursts[nextBurst_].count);
    ++nextBurst_;
  }
  if (emissionRate > 0) {
    float emitUntil = std::min(end, duration);
    float span = std::max(0.f, emitUntil - time_);
    // At 30 per second and a step of 0.05 s, 1.5 particles are owed: 1 leaves and 0.5 is carried,
    // so the next step emits 2.
    emitCarry_ += span * emissionRate;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    Emit(n);
  }
  time_ = end;
  if (time_ >= duration) {
    if (loop) {
      // Keeps the overshoot: a duration of 1 reached at 1.05 restarts at 0.05. The lower bound
      // keeps a zero duration from turning the clock into NaN.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      nextBurst_ = 0;
      // Bursts inside the wrapped remainder are due now.
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Emit(bursts[nextBurst_++].count);
    } else {
      emitting_ = false;
    }
  }
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = p.Life01();
  float s = p.startSize * math::LerpUnclamped(1.f, sizeOverLifeEnd, t);
  // The swell multiplies the change over life. With the default settings a particle at 15% of its
  // life has finished growing but stands at 0.85 of startSize.
  if (growIn > 0 && t < growIn) s *= math::SmoothStep(0, 1, t / growIn);
  return s;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return p.startColor * math::Lerp(glm::vec4(1), colorOverLifeEnd, p.Life01());
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return worldSpace ? p.position : GetTransform().TransformPoint(p.position);
}

}  // namespace engine
