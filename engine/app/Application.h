#pragma once
// The program around the engine: command line, save folder, headless or windowed loop, the
// automation script and screenshots. The game plugs in through the hooks below and stays free
// of platform code.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
  std::string record;  // write a recording of the session here
  int dumpEvery = 0;   // a window session prints a dump line every this many frames (0: none)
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

  // Recordings and replays. The program's version and its content folder's checksum go into a
  // recording's head; a replay made by another is told in one warning line.
  std::string version;
  std::function<std::string()> contentChecksum;
  // Options a recording keeps and a replay takes from it (when its command line lacks them).
  // The seed and the window size are always kept.
  std::vector<std::string> recordedOptions{"--offline", "--scene"};
  // Setup lines of the game for a recording's head (they run before boot in a replay).
  std::function<std::vector<std::string>(Engine&)> recordSetup;
  // Where a script's dumps go (default: stdout), and a call after every frame a script steps
  // (a replay tool takes its pictures there).
  std::ostream* scriptOut = nullptr;
  std::function<void(ScriptRunner&)> afterScriptFrame;
  // Dump fields a recording expects at its end.
  std::vector<std::string> recordedFields{"frame", "time", "scene", "store"};

  int Run(int argc, char** argv);

  static std::filesystem::path DefaultSaveDir(const std::string& appName);
  // $XDG_CACHE_HOME/NAME, else ~/.cache/NAME: what may be thrown away (linked GL programs); empty
  // when neither is set.
  static std::filesystem::path DefaultCacheDir(const std::string& appName);

 private:
  int RunEngine();
  // A replay's recorded options join the command line; false with the message printed.
  bool TakeScriptOptions(int argc, char** argv);
  std::vector<std::string> RecordingOptions() const;

  std::string name_;
  CLI::App cli_;
  AppOptions options_;
};

}  // namespace engine::app
