/*
 * Builds each effect by adding particle systems and filling in their fields, then returns the main
 * system to the caller. The one-shot effects get their timing from OneShot and wait to be played;
 * Trail loops instead. Apart from Confetti, an effect lives on a new child made by Layer, and a
 * second layer hangs under the first, so both follow the object they were made for.
 */
#include "game/art/EffectLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ToonPalette.h"

namespace {
// Each call creates a further child without looking for one of the same name, so asking twice for
// an effect leaves two of them.
engine::ParticleSystem* Layer(engine::SceneObject& parent, const char* name) {
  auto* o = engine::CreateObject(name, &parent.GetTransform());
  return o->AddComponent<engine::ParticleSystem>();
}
// Makes a system emit once: with a rate of 0, the burst at time 0 is its only source. `duration`
// is not how long the effect stays visible: PlacedSmoke passes 0.4 s, yet its particles live up to
// 0.6 s, so removing the object after 0.4 s would cut the smoke short.
void OneShot(engine::ParticleSystem& p, float duration, int burst) {
  p.duration = duration;
  p.loop = false;
  // Leaves the start to whoever holds the returned pointer.
  p.playOnEnable = false;
  p.emissionRate = 0;
  p.bursts = {{0.f, burst}};
}
}  // namespace

engine::ParticleSystem* EffectLibrary::PlacedSmoke(engine::SceneObject& at) {
  auto* p = Layer(at, "PlacedSmoke");
  OneShot(*p, 0.4f, 12);
  p->shape = engine::ParticleShape::Hemisphere;
  p->shapeRadius = 0.35f;
  p->lifetime = {0.35f, 0.6f};
  p->startSpeed = {0.6f, 1.4f};
  p->startSize = {0.25f, 0.45f};
  p->startColorA = {0.95f, 0.93f, 0.88f, 0.9f};
  p->startColorB = {0.8f, 0.78f, 0.75f, 0.8f};
  p->sizeOverLifeEnd = 1.4f;
  p->drag = 2.5f;
  return p;
}

engine::ParticleSystem* EffectLibrary::Appear(engine::SceneObject& at, glm::vec4 color) {
  auto* p = Layer(at, "AppearVFX");
  OneShot(*p, 0.6f, 18);
  p->shape = engine::ParticleShape::Cone;
  p->coneAngle = 20;
  p->shapeRadius = 0.4f;
  p->lifetime = {0.5f, 0.9f};
  p->startSpeed = {1.5f, 3.f};
  p->startSize = {0.08f, 0.16f};
  p->startColorA = color;
  p->startColorB = {1, 1, 1, 1};
  p->gravity = {0, -2.f, 0};
  // Parented to the sparkles, not to `at`. Ten particles leave one point at nearly the same speed
  // and so spread as a ring; without drag the fastest would get 2.5 * 0.4 = 1 unit away.
  auto* ring = Layer(p->GetSceneObject(), "Ring");
  OneShot(*ring, 0.3f, 10);
  ring->shape = engine::ParticleShape::Point;
  ring->lifetime = {0.3f, 0.4f};
  ring->startSpeed = {2.f, 2.5f};
  ring->startSize = {0.3f, 0.4f};
  ring->startColorA = ring->startColorB = {1, 1, 1, 0.7f};
  ring->drag = 4;
  return p;
}

engine::ParticleSystem* EffectLibrary::MergeBurst(engine::SceneObject& at) {
  auto* p = Layer(at, "MergeVFX");
  OneShot(*p, 0.8f, 30);
  p->shape = engine::ParticleShape::Sphere;
  p->shapeRadius = 0.3f;
  p->lifetime = {0.5f, 1.0f};
  p->startSpeed = {2.f, 4.5f};
  p->startSize = {0.1f, 0.22f};
  p->startColorA = ToonPalette::kGold;
  p->startColorB = {1, 1, 0.85f, 1};
  p->gravity = {0, -5.f, 0};
  p->drag = 1.5f;
  p->look = engine::ParticleLook::Disc;
  auto* flash = Layer(p->GetSceneObject(), "Flash");
  // A single particle with no speed and with equal ends in its lifetime and size ranges: the flash
  // looks the same each time and stands still for 0.25 s.
  OneShot(*flash, 0.2f, 1);
  flash->shape = engine::ParticleShape::Point;
  flash->lifetime = {0.25f, 0.25f};
  flash->startSpeed = {0, 0};
  flash->startSize = {1.6f, 1.6f};
  flash->startColorA = flash->startColorB = {1, 0.95f, 0.7f, 0.8f};
  return p;
}

engine::ParticleSystem* EffectLibrary::Trail(engine::SceneObject& at, glm::vec4 color) {
  auto* p = Layer(at, "Trail");
  // OneShot is not used because the trail has to keep emitting. At 40 particles a second living
  // 0.2 to 0.35 s, about 8 to 14 are alive at a time.
  p->duration = 1;
  p->loop = true;
  p->emissionRate = 40;
  p->shape = engine::ParticleShape::Point;
  p->lifetime = {0.2f, 0.35f};
  p->startSpeed = {0, 0.2f};
  p->startSize = {0.1f, 0.16f};
  p->startColorA = color;
  p->startColorB = {1, 1, 1, 0.8f};
  p->growIn = 0;
  return p;
}

engine::ParticleSystem* EffectLibrary::Impact(engine::SceneObject& at, glm::vec4 color) {
  auto* p = Layer(at, "Impact");
  OneShot(*p, 0.3f, 14);
  p->shape = engine::ParticleShape::Sphere;
  p->shapeRadius = 0.1f;
  p->lifetime = {0.2f, 0.45f};
  p->startSpeed = {2.f, 4.f};
  p->startSize = {0.08f, 0.16f};
  p->startColorA = color;
  p->startColorB = {1, 1, 1, 1};
  // Without drag the fastest particle would fly 4 * 0.45 = 1.8 units; this holds the impact close
  // to the point hit.
  p->drag = 3;
  return p;
}

engine::ParticleSystem* EffectLibrary::HitSparks(engine::SceneObject& at) {
  auto* p = Layer(at, "HitSparks");
  OneShot(*p, 0.2f, 10);
  p->shape = engine::ParticleShape::Sphere;
  p->shapeRadius = 0.15f;
  p->lifetime = {0.2f, 0.35f};
  p->startSpeed = {2.5f, 4.5f};
  p->startSize = {0.1f, 0.18f};
  p->startColorA = {1, 0.95f, 0.6f, 1};
  p->startColorB = {1, 0.6f, 0.2f, 1};
  p->gravity = {0, -6.f, 0};
  p->drag = 2;
  p->look = engine::ParticleLook::Disc;  // crisp bright chips, readable on snow and sand alike
  return p;
}

engine::ParticleSystem* EffectLibrary::DeathPuff(engine::SceneObject& at, glm::vec4 color) {
  auto* p = Layer(at, "DeathPuff");
  OneShot(*p, 0.5f, 16);
  p->shape = engine::ParticleShape::Hemisphere;
  p->shapeRadius = 0.45f;
  p->lifetime = {0.5f, 0.9f};
  p->startSpeed = {0.8f, 1.8f};
  p->startSize = {0.3f, 0.55f};
  // The smoke stays grey whatever the team; `color` reaches only the Bits layer below.
  p->startColorA = {0.45f, 0.43f, 0.48f, 0.85f};
  p->startColorB = {0.7f, 0.68f, 0.72f, 0.7f};
  p->sizeOverLifeEnd = 1.6f;
  p->drag = 2;
  // A few bits in the team's colour, so the fallen side reads at a glance.
  auto* bits = Layer(p->GetSceneObject(), "Bits");
  OneShot(*bits, 0.3f, 8);
  bits->shape = engine::ParticleShape::Sphere;
  bits->shapeRadius = 0.2f;
  bits->lifetime = {0.4f, 0.7f};
  bits->startSpeed = {2.f, 3.5f};
  bits->startSize = {0.08f, 0.14f};
  bits->startColorA = bits->startColorB = color;
  bits->gravity = {0, -7.f, 0};
  return p;
}

engine::ParticleSystem* EffectLibrary::Confetti(engine::SceneObject& at) {
  auto* p = at.AddComponent<engine::ParticleSystem>();
  p->duration = 0.2f;
  p->bursts = {{0, 120}, {0.35f, 80}};
  // The two bursts add up to 200 particles, half of this cap.
  p->maxParticles = 400;
  p->lifetime = {2.2f, 3.2f};
  p->startSpeed = {5, 10};
  p->startSize = {0.16f, 0.28f};
  p->angularSpeed = {-360, 360};
  p->startColorA = {1, 0.3f, 0.35f, 1};
  p->startColorB = {0.3f, 0.7f, 1, 1};
  p->sizeOverLifeEnd = 0.8f;
  p->colorOverLifeEnd = {1, 1, 1, 0.2f};
  p->gravity = {0, -7, 0};
  p->drag = 0.8f;
  p->shape = engine::ParticleShape::Cone;
  p->coneAngle = 35;
  p->look = engine::ParticleLook::Square;
  // Keeps the confetti falling while game time is slowed or stopped.
  p->useRealTime = true;
  return p;
}
