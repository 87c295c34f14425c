#pragma once
// A particle effect: bursts and a steady emission over a duration (optionally looping), each
// particle with a lifetime, speed, size and colour that change over its life under gravity.
// Play() and Stop() reach the child effects too (particle systems on descendant objects), so a
// puff made of several layers plays as one. Stop() ends emission only: live particles fade out.
//
// Simulated in the animate phase (8) of every frame on game time (or real time), with or without
// a renderer, so headless runs and tests see the same particles; drawn as camera-facing quads.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

// Where particles start and which way they leave.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
// How one particle is drawn.
enum class ParticleLook {
  Soft,    // round with a soft edge: puffs, smoke, sparkles
  Disc,    // round with a crisp edge: drops, coins
  Square,  // flat spinning square: confetti
};

// A number of particles emitted at once, at a time in the cycle.
struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

// One live particle (the simulation data tests and tools can read).
struct Particle {
  glm::vec3 position{0};  // world space (or local to the object with worldSpace off)
  glm::vec3 velocity{0};  // units per second
  float age = 0, lifetime = 1;  // seconds
  float startSize = 1;          // world units
  float rotation = 0;           // degrees, around the view axis
  float angularVelocity = 0;    // degrees per second
  glm::vec4 startColor{1};
  float Life01() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
 public:
  ~ParticleSystem() override;

  // Timing.
  float duration = 1;  // seconds of emission per cycle
  bool loop = false;
  bool playOnEnable = false;
  bool useRealTime = false;
  // Emission.
  float emissionRate = 0;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  // Start values, each picked uniformly between its two ends.
  glm::vec2 lifetime{0.6f, 1.0f};    // seconds
  glm::vec2 startSpeed{1.f, 3.f};    // units per second
  glm::vec2 startSize{0.2f, 0.4f};   // world units
  glm::vec2 startRotation{0, 360};   // degrees
  glm::vec2 angularSpeed{0, 0};      // degrees per second
  glm::vec4 startColorA{1}, startColorB{1};
  // Over life: size multiplier from 1 (birth) towards sizeOverLifeEnd (death), with a quick
  // swell at birth when growIn > 0; colour multiplied from white to colorOverLifeEnd.
  float sizeOverLifeEnd = 0.f;
  float growIn = 0.15f;               // fraction of life spent growing from 0 to full size
  glm::vec4 colorOverLifeEnd{1, 1, 1, 0};
  glm::vec3 gravity{0, 0, 0};         // units per second squared
  float drag = 0;                     // fraction of speed lost per second
  // Shape: where particles start and which way they fly.
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 0.2f;           // world units
  float coneAngle = 25;               // degrees from the object's +Y for Cone
  glm::vec3 boxSize{1};               // world units for Box
  bool worldSpace = true;             // particles stay where they were born when the object moves
  ParticleLook look = ParticleLook::Soft;

  void Play(bool withChildren = true);
  // Ends emission; live particles finish their lives. clear: remove them at once.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  void SetSeed(uint64_t seed) { random_.Seed(seed); }

  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive (children included).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float PlaybackTime() const { return time_; }
  // Size and colour of one particle now (over-life curves applied).
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;
  // World position of one particle (worldSpace off: through the object's transform).
  glm::vec3 WorldPositionOf(const Particle& p) const;

  // One simulation step (the engine calls it in phase 8).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawnOne();
  std::vector<ParticleSystem*> Family(bool withChildren);

  std::vector<Particle> particles_;
  Random random_{0x9a71c1e};
  bool emitting_ = false;
  float time_ = 0;          // seconds since Play in this cycle
  float emitCarry_ = 0;     // fractional particles owed to the rate
  size_t nextBurst_ = 0;
};

}  // namespace engine
