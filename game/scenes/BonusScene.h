#pragma once
// Builds the bonus scene: the draw bonus mode over the current bonus level's map, the enemy line,
// the level HUD with its back-to-home button, and the drawing hint of the first bonus level.
#include <cstddef>
#include <vector>

#include "game/scenes/SceneStage.h"

namespace engine {
class Scene;
}
class LevelBonusData;

void BuildBonusScene(engine::Scene& scene);

// Where the bonus scene's camera stands and looks.
SceneStage BonusStage();
// The slots of a bonus map at or behind the bonus camera's near plane: no player sees or draws
// them (the board sits at the world origin, so slot positions are world positions).
std::vector<size_t> SlotsBehindTheBonusCamera(const LevelBonusData& map);
