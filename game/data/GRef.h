#pragma once
// Holds the game database from a scene, so the data-asset lookup always finds it loaded.
#include "engine/core/Behaviour.h"

class GameDatabase;

class GRef : public engine::Behaviour {
 public:
  GameDatabase* gameDB = nullptr;  // inspector-set; owned by the asset registry
};
