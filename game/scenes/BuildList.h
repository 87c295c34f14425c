#pragma once
// The game's scenes in build-list order, and the hook through which scene builders are supplied.
#include <string>

#include "engine/core/SceneManager.h"

namespace game {

enum SceneIndex : int { kPreloadScene = 0, kMainScene = 1, kMenuScene = 2, kBonusScene = 3, kIntroScene = 4 };
inline constexpr const char* kSceneNames[] = {"Preload", "Main", "Menu", "Bonus", "Intro"};

// Adds the five scenes to the (empty) build list. Each builds through the builder set for its name
// (looked up when the scene loads), or a placeholder: one empty object named after the scene.
void RegisterScenes(engine::SceneManager& scenes);

// Supplies the builder of scene `name`; replaces an earlier one.
void SetSceneBuilder(const std::string& name, engine::SceneManager::Builder builder);

}  // namespace game
