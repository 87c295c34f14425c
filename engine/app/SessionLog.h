#pragma once
// The log of a windowed session, written to a file as well as the console: NAME.log is this
// session, NAME.1.log the one before and so on; the oldest beyond `keep` sessions is removed.
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine::app {

class SessionLog {
 public:
  SessionLog() = default;
  ~SessionLog();
  SessionLog(const SessionLog&) = delete;
  SessionLog& operator=(const SessionLog&) = delete;

  // Shifts the older logs, opens a new one (the folder made private when it is new). False and
  // a one-line reason when the folder or the file cannot be used.
  bool Open(const std::filesystem::path& dir, const std::string& name, int keep, std::string* error);
  const std::filesystem::path& File() const { return file_; }

  // $XDG_STATE_HOME/NAME, else ~/.local/state/NAME.
  static std::filesystem::path DefaultDir(const std::string& appName);

 private:
  std::FILE* out_ = nullptr;
  int sink_ = 0;
  std::filesystem::path file_;
};

}  // namespace engine::app
