/*
 * Measures the track between two points, lays scenery copies along it at creation and turns a
 * distance into a world point. OnCreate computes the length first, so distances can be sampled
 * even without a template to dress the road.
 */
#include "game/intro/Road.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameDatabase.h"

const engine::ObjectTemplate* Road::RoadTemplate() {
  GameDatabase* db = GameDatabase::Instance();
  if (!db || db->environments.empty() || !db->environments[0]) return nullptr;
  return &db->environments[0]->objectTemplate;
}

void Road::ComputeLength() {
  length_ = (startPoint.Need(*this, "startPoint") && endPoint.Need(*this, "endPoint")) ? glm::distance(startPoint->Position(), endPoint->Position()) : 0.f;
}

void Road::OnCreate() {
  ComputeLength();
  const engine::ObjectTemplate* piece = RoadTemplate();
  if (!piece) return;
  auto& e = engine::Engine::Current();
  for (int32_t i = 0; i < numberOfRoad; ++i) {
    engine::SceneObject* o = e.Instantiate(*piece, &GetTransform());
    if (!o) continue;
    // Pieces run towards negative z from this object: with roadDist 10, piece 3 sits at z = -30.
    o->GetTransform().SetLocalPosition({0, 0, -roadDist * float(i)});
    for (engine::Transform* child : o->GetTransform().Children()) {
      engine::SceneObject& prop = child->GetSceneObject();
      if (groundPiece >= 0 && i != groundPiece && prop.Name() == "Ground") prop.SetActive(false);
      if (prop.Name().rfind("Prop.", 0) != 0) continue;
      const float x = std::abs(child->LocalPosition().x);
      // The side does not matter: with a lane of 4 and scenery of 20, props at x = -3 and x = 25
      // are hidden and x = -6 stays.
      if (x < laneHalfWidth || (sceneryHalfWidth > 0 && x > sceneryHalfWidth)) prop.SetActive(false);
    }
  }
}

// The points are read live but length_ is the last computed one, so moving a point calls for
// ComputeLength. Distances clamp to the ends: with length 20, 5 gives t = 0.25 and 30 the end
// point.
Road::Sample Road::GetSampleAtDistance(float dist) const {
  if (!startPoint || !endPoint) return Sample(GetTransform().Position(), glm::quat(1, 0, 0, 0));
  const glm::vec3 a = startPoint->Position(), b = endPoint->Position();
  // A road of no length is its start point everywhere.
  const float t = length_ > 0 ? std::clamp(dist / length_, 0.f, 1.f) : 0.f;
  return Sample(a + (b - a) * t, glm::quat(1, 0, 0, 0));
}
