#pragma once
// The straight track of the intro run between two points, dressed with repeated copies of the
// first environment's scenery; gives the point at any distance along it.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "game/framework/Wiring.h"
#include "engine/core/Transform.h"

class Road : public engine::Behaviour {
 public:
  struct Sample {
    glm::vec3 Location{0};
    glm::quat Rotation{1, 0, 0, 0};
    Sample(glm::vec3 location, glm::quat rotation) : Location(location), Rotation(rotation) {}
  };

  float roadDist = 10;       // world units between road pieces
  int32_t numberOfRoad = 0;  // road pieces made at creation
  Required<engine::Transform> startPoint, endPoint;  // only their world positions count
  // World units either side of the road's middle kept clear of the pieces' props ("Prop.*"
  // children), which are laid out around a battlefield and would stand on the track; 0 keeps all.
  float laneHalfWidth = 0;
  // Props further than this from the middle are left out too (never seen from the road); 0 keeps all.
  float sceneryHalfWidth = 0;
  // Only this piece keeps its "Ground": a piece's ground reaches far past the piece, so the others
  // would only be drawn over it again. -1 keeps every one.
  int32_t groundPiece = -1;

  // World units from start to end, computed at creation (0 before, or with a point missing).
  float Length() const { return length_; }
  // Entry 0 of the database's environments; null without content.
  static const engine::ObjectTemplate* RoadTemplate();

  Sample GetSampleAtDistance(float dist) const;
  // Recomputes Length from the points; creation calls it, builders may too.
  void ComputeLength();

 protected:
  void OnCreate() override;

 private:
  float length_ = 0;
};
