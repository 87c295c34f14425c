/*
 * Gives each test its own Engine and short calls that create a named object, add a collider and
 * hand it back for further setup. Record attaches a recorder that appends contact hooks to the
 * shared log, and StepFixed advances the engine so that contacts can be found. Tests then read the
 * log through Count or compare it whole. Entries identify objects by name alone, so two objects
 * sharing a name cannot be told apart there.
 */
#pragma once
// Shared scene-building helpers for the physics tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes every contact hook it receives as "<own object>:<hook>:<other object>".
struct ContactRecorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::vector<Collision> collisions;
  void Note(const char* hook, Collider& other) {
    if (log) log->push_back(GetSceneObject().Name() + ":" + hook + ":" + other.GetSceneObject().Name());
  }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    // The log line holds only names, so the collision is copied here for tests that look at its
    // contacts and bodies once the step is over.
    collisions.push_back(c);
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
};

struct PhysicsTest : ::testing::Test {
  std::vector<std::string> log;  // declared first: hooks still write to it while the engine shuts down
  Engine engine;

  SceneObject* Object(const std::string& name, glm::vec3 pos, int layer = 0) {
    SceneObject* o = engine.CreateObject(name);
    o->GetTransform().SetPosition(pos);
    o->SetLayer(layer);
    return o;
  }
  BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1), int layer = 0) {
    auto* b = Object(name, pos, layer)->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  SphereCollider* Sphere(const std::string& name, glm::vec3 pos, float radius = 0.5f, int layer = 0) {
    auto* s = Object(name, pos, layer)->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  ContactRecorder* Record(Component* c) {
    auto* r = c->GetSceneObject().AddComponent<ContactRecorder>();
    r->log = &log;
    return r;
  }
  // Steps whole fixed steps of game time.
  void StepFixed(int steps = 1) {
    // Each pass advances exactly one fixedDeltaTime; at 1/50 s, StepFixed(150) is three seconds.
    for (int i = 0; i < steps; ++i) engine.Step(engine.GetTime().fixedDeltaTime);
  }
  // Matches whole entries, so a misspelt name or hook counts as 0 and would let a check for zero
  // pass.
  size_t Count(const std::string& entry) const { return size_t(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace physics_test
