#pragma once
// Events with one argument of a named kind, for fields that designers bind in templates.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {
class SceneObject;
class Collider;
struct Collision;
}  // namespace engine

class EventSceneObject : public engine::Event<engine::SceneObject*> {};
class EventFloat : public engine::Event<float> {};
class EventInt : public engine::Event<int> {};
class EventLong : public engine::Event<int64_t> {};
class EventBool : public engine::Event<bool> {};
class EventString : public engine::Event<const std::string&> {};
class EventVec2 : public engine::Event<glm::vec2> {};
class EventCollider : public engine::Event<engine::Collider&> {};      // the other collider of a trigger contact
class EventCollision : public engine::Event<const engine::Collision&> {};
