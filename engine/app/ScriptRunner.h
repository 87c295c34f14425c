#pragma once
// The automation script: one command per line, '#' starts a comment. Commands step the engine
// with a fixed frame (1/60 s by default) so a script gives the same result on every run.
// The engine knows the generic commands; the game adds its own and its dump fields.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class Engine;
}

namespace engine::app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptRunner {
 public:
  // Arguments after the command name; throw ScriptError with a message for a bad argument.
  using Command = std::function<void(ScriptRunner&, const std::vector<std::string>& args)>;
  using DumpField = std::function<nlohmann::json()>;

  ScriptRunner(Engine& engine, std::ostream& out);
  ~ScriptRunner();

  void AddCommand(const std::string& name, Command command, std::string usage = "");
  // Later fields with the same key replace earlier ones.
  void AddDumpField(const std::string& key, DumpField field);

  // Runs a whole script. Returns 0, or prints "FILE:LINE: message" to `err` and returns 2.
  int RunFile(const std::string& path, std::ostream& err);
  int RunText(const std::string& text, const std::string& sourceName, std::ostream& err);
  void RunLine(const std::string& line);

  // Helpers for commands.
  void StepFrames(int frames);
  void StepSeconds(double seconds);
  // Steps until the scene has had its first frame and no load is pending, so input given right
  // after a start or a scene change reaches a scene that listens.
  void WaitForStartedScene();
  bool SceneStarted() const;
  // The most frames one command may step (an hour at 60 frames a second).
  static constexpr long long kMaxFrames = 216000;
  float FrameStep() const { return frameStep_; }
  void SetFrameStep(float seconds) { frameStep_ = seconds; }
  Engine& GetEngine() { return engine_; }
  nlohmann::json Dump();
  // Called after every stepped frame (the window presents, for instance).
  std::function<void()> afterFrame;

  static int ParseInt(const std::string& s, const char* what);
  static double ParseNumber(const std::string& s, const char* what);

 private:
  void AddBuiltins();

  Engine& engine_;
  std::ostream& out_;
  float frameStep_ = 1.f / 60.f;
  struct Entry {
    Command command;
    std::string usage;
  };
  std::map<std::string, Entry> commands_;
  std::vector<std::pair<std::string, DumpField>> dumpFields_;
  std::unique_ptr<LogCapture> log_;
  size_t logShown_ = 0;
  bool stepped_ = false;
};

}  // namespace engine::app
