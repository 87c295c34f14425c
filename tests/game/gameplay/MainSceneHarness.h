#pragma once
// The shipped content and the main scene on an engine, with a script runner carrying the game's
// commands: the executable's set-up without a window, for scenario tests.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/GameApp.h"
#include "game/ads/Advertisements.h"
#include "sdk/AdNetwork.h"
#include "game/automation/GameScriptCommands.h"
#include "game/data/ContentLoader.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MainScene.h"
#include "game/ui/UIManager.h"

struct MainSceneHarness {
  engine::Engine e;
  std::ostringstream out;
  std::unique_ptr<engine::app::ScriptRunner> runner;

  MainSceneHarness() {
    // The scripts run here test the level, not ads: answers come at once.
    e.System<sdk::AdNetwork>().Configure({.mode = sdk::AdMode::Off});
    std::string error;
    if (!game::LoadContent(MB_CONTENT_DIR, e, &error)) ADD_FAILURE() << error;
    game::SetUpGame(e);
    e.Boot(0);
    runner = std::make_unique<engine::app::ScriptRunner>(e, out);
    game::AddGameScriptCommands(*runner, e);
  }

  // Runs script text; the error text, empty on success.
  std::string Run(const std::string& text) {
    std::ostringstream err;
    return runner->RunText(text, "test.script", err) == 0 ? std::string() : err.str();
  }
  // Every dump printed so far.
  std::vector<nlohmann::json> Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
  }
};
