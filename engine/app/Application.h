#pragma once
// The program around the engine: command line, save folder, headless or windowed loop, the
// automation script and screenshots. The game plugs in through the hooks below and stays free
// of platform code.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"

namespace engine {
class Engine;
}

namespace engine::app {

class ScriptRunner;

struct AppOptions {
  bool headless = false;
  bool window = false;  // with --script: show the window anyway
  int frames = -1;      // stop after this many frames (-1: run until quit)
  std::filesystem::path saveDir;
  bool fresh = false;
  std::optional<uint64_t> seed;
  std::string script;
  std::string screenshot;
  std::string scene;  // start here instead of the first scene of the build list
  int width = 540, height = 960;
  bool showFps = false;
  bool offline = false;
  bool sizeGiven = false;             // --width or --height: the remembered window size is not used
  std::optional<bool> fullscreen;     // --fullscreen / --windowed: over the remembered state
  bool pauseOnFocusLoss = true;
};

class Application {
 public:
  Application(std::string name, std::string description);
  ~Application();

  CLI::App& Cli() { return cli_; }
  const AppOptions& Options() const { return options_; }

  // After the engine and the store are ready, before the first scene: register scenes, load
  // content. Return false with a one-line message to stop with a non-zero exit.
  std::function<bool(Engine&, std::string& error)> onSetup;
  // Adds the game's script commands and dump fields.
  std::function<void(ScriptRunner&, Engine&)> onScript;
  // Scenes reachable with --scene NAME beyond the build list (gallery, test scenes).
  std::map<std::string, SceneManager::Builder> extraScenes;
  // The scene to start in without --scene (empty: the first of the build list).
  std::string defaultScene;

  int Run(int argc, char** argv);
  // Adds --version, which prints "NAME VERSION".
  void SetVersion(const std::string& version);

  static std::filesystem::path DefaultSaveDir(const std::string& appName);

 private:
  int RunEngine();

  std::string name_;
  CLI::App cli_;
  AppOptions options_;
};

}  // namespace engine::app
