#pragma once
// A temporary folder per test and a real-time stepping helper for the sdk stand-ins.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"

namespace sdktest {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("mb-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// Steps `seconds` of real time in 0.1 s frames with game time frozen (as under a full-screen ad).
inline void StepReal(engine::Engine& e, double seconds, float gameDelta = 0.f) {
  for (double t = 0; t < seconds - 1e-6; t += 0.1) e.Step(engine::FrameDelta{gameDelta, 0.1f});
}

}  // namespace sdktest
