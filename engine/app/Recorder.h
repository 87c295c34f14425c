#pragma once
// A recording of a session as an automation script that `--script` replays frame for frame:
// a head (what it was recorded with, the options that shape the run, the starting save as
// `set` lines, `boot`), then every frame's delta when it changes and every input that reached
// the engine, each after `at FRAME`, and at the end `expect` lines from the final state.
// Every line is written to the file as it happens, so a crash or a kill keeps all frames run.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::app {

struct RecordingHead {
  std::string version;                // the program's version
  std::string content;                // the content folder's checksum
  std::vector<std::string> options;   // command-line words that shape the run ("--seed", "7", ...)
  std::vector<std::string> setup;     // further setup lines of the program (before the save)
};

class Recorder {
 public:
  // Replaces `file` (made 0600) and writes the head from the store as it is now. Null and a
  // one-line error when the file cannot be written.
  static std::unique_ptr<Recorder> Open(const std::filesystem::path& file, Engine& engine, const RecordingHead& head,
                                        std::string* error);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Before every frame, with its delta: what changed around the game (screen size, focus,
  // minimised, network) and the input the frame will apply.
  void BeforeFrame(float dt);
  // A script command that acted on the game directly (a click by name, a store write).
  void Direct(const std::string& line);
  // The frame the session ended at, then `expect KEY VALUE` for every field given.
  void Finish(const std::vector<std::pair<std::string, nlohmann::json>>& fields);

  const std::filesystem::path& File() const { return file_; }
  // Lines written so far (for the bug report's count).
  long long Lines() const { return lines_; }

 private:
  Recorder(Engine& engine, std::filesystem::path file, int fd);
  void Stamp(std::string& out);
  void Write(const std::string& text);

  Engine& engine_;
  std::filesystem::path file_;
  int fd_ = -1;
  long long lines_ = 0;
  long long stamped_ = -1;  // the frame of the last `at` line written
  float dt_ = -1;           // the frame delta last written
  int width_ = 0, height_ = 0;
  bool focused_ = true, paused_ = false, online_ = true;
  bool followSystem_ = false;  // the network is read from the system once a second
  int sinceRead_ = 0;          // frames since that reading
  bool finished_ = false;
};

}  // namespace engine::app
