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

#include "engine/app/ScriptCommand.h"
#include "engine/core/Log.h"

namespace engine {
class Engine;
}

namespace engine::app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An `expect` line that the state does not meet: the replay went another way.
class ExpectError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// Exit codes of a script run: a bad line, and a state that differs from an `expect` line.
constexpr int kScriptFailed = 2;
constexpr int kExpectFailed = 3;

class ScriptRunner {
 public:
  // Arguments after the command name; throw ScriptError with a message for a bad argument.
  using Command = std::function<void(ScriptRunner&, const std::vector<std::string>& args)>;
  using DumpField = std::function<nlohmann::json()>;

  ScriptRunner(Engine& engine, std::ostream& out);
  ~ScriptRunner();

  void AddCommand(const std::string& name, Command command, std::string usage = "",
                  ScriptCommand::Kind kind = ScriptCommand::Kind::Input);
  // A group's table; a later command of the same name replaces the earlier one.
  void AddCommands(std::span<const ScriptCommand> table);
  // Later fields with the same key replace earlier ones.
  void AddDumpField(const std::string& key, DumpField field);

  // Runs a whole script. Returns 0, or prints "FILE:LINE: message" to `err` and returns 2
  // (3 for an `expect` line the state does not meet).
  int RunFile(const std::string& path, std::ostream& err);
  int RunText(const std::string& text, const std::string& sourceName, std::ostream& err);
  void RunLine(const std::string& line);

  // A script in two halves: the lines before its `boot` line (setup commands only: options,
  // the starting save, what it was recorded with) run before the first scene is built, the rest
  // after. A script without `boot` has no head. Load returns false with "FILE: ..." for an
  // unreadable file.
  bool Load(const std::string& path, std::ostream& err);
  void LoadText(const std::string& text, const std::string& sourceName);
  int RunHead(std::ostream& err);
  int RunRest(std::ostream& err);
  // The words of the `options` lines before a script's `boot`, with the line each stands on.
  static std::vector<std::pair<int, std::vector<std::string>>> HeadOptions(const std::string& text);
  // Whether a line of the script is the command `name` (for a run that must render pictures).
  bool Uses(const std::string& name) const;

  // What this program is, for the `recorded` line's check (a difference is one warning).
  std::string version;
  std::string contentChecksum;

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
  // Called before every stepped frame with its delta (a recording reads the frame's input).
  std::function<void(float dt)> beforeFrame;
  // Called after every stepped frame (the window presents, for instance).
  std::function<void()> afterFrame;
  // Called before a command that acts on the game directly, not through queued input (a
  // click by name, a store write, a scene load), with its line: a recording keeps the line.
  std::function<void(const std::string& line)> onDirectCommand;
  // A `screen` line changed the screen's size (a window follows it).
  std::function<void(int width, int height)> onScreenSize;
  // Writes a PNG of the frame last rendered; empty when pictures cannot be made here.
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  // `speed N`: how many times faster than its recorded time a shown replay runs (0: as fast
  // as it can, the default). Headless runs never wait.
  double Speed() const { return speed_; }
  void SetSpeed(double speed) { speed_ = speed; }
  // The value of one dump field, or null for a key no field has.
  nlohmann::json FieldValue(const std::string& key);
  bool HasDumpField(const std::string& key) const;
  // Where warnings of the running script go, "FILE:LINE: warning: ..." (the error stream).
  void Warn(const std::string& message);
  int Line() const { return line_; }

  // The usage lines of every command, one a line, by name.
  std::string Help() const;
  std::ostream& Out() { return out_; }

  static int ParseInt(const std::string& s, const char* what);
  // A whole number: no sign tricks, no wrap.
  static long long ParseWhole(const std::string& s, const char* what);
  static double ParseNumber(const std::string& s, const char* what);

 private:

  Engine& engine_;
  std::ostream& out_;
  float frameStep_ = 1.f / 60.f;
  struct Entry {
    Command command;
    std::string usage;
    std::string what;
    ScriptCommand::Kind kind = ScriptCommand::Kind::Input;
    bool direct = false;
    bool wholeLine = false;
  };
  std::map<std::string, Entry> commands_;
  std::vector<std::string> lines_;
  std::string source_;
  int bootLine_ = 0;  // 1-based line of `boot`, 0 for none
  int line_ = 0;      // the line running
  std::ostream* err_ = nullptr;
  double speed_ = 0;
  int RunLines(int from, int to, bool head, std::ostream& err);
  std::vector<std::pair<std::string, DumpField>> dumpFields_;
  std::unique_ptr<LogCapture> log_;
  size_t logShown_ = 0;
  bool stepped_ = false;
};

}  // namespace engine::app
