// Stop signals end a run with the store saved, even while a frame never ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace {
namespace fs = std::filesystem;

// Writes a value the store has not committed, tells the test, then never returns from its frame.
struct Stuck : engine::Behaviour {
  // Set after AddComponent returns, so it can be used from the first update on but not while the
  // component is being constructed.
  fs::path marker;
  void OnUpdate() override {
    engine::Engine::Current().Store().SetString("stuck", "kept");
    // Written after the value is set, so a test that sees the file knows the store already holds
    // it. The temporary stream closes at the end of the statement.
    std::ofstream(marker) << "in the frame";
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
};

// Runs the application in a child that gets stuck in its first frame.
pid_t LaunchStuck(const fs::path& dir) {
  const fs::path marker = dir / "marker";
  const pid_t child = fork();
  if (child == 0) {
    engine::app::Application app("stuck", "a frame that never ends");
    app.onSetup = [&](engine::Engine& e, std::string&) {
      e.Scenes().AddToBuildList("Stuck", [marker](engine::Scene& s) {
        engine::Engine::Current().CreateObjectIn(s, "stuck")->AddComponent<Stuck>()->marker = marker;
      });
      return true;
    };
    // Needs a name of its own because argv keeps a pointer into it for as long as Run lasts.
    const std::string save = (dir / "save").string();
    const char* argv[] = {"stuck", "--headless", "--frames", "5", "--save-dir", save.c_str(), nullptr};
    // _exit ends the child here, without the exit handlers and buffered output it inherited from
    // the test process.
    _exit(app.Run(6, const_cast<char**>(argv)));
  }
  return child;
}

// Polls for about 20 seconds (2000 waits of 10 ms), then kills and reaps the child. The -1
// returned in that case does not count as a normal exit under WIFEXITED.
int WaitFor(pid_t child) {
  int status = -1;
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST(StopSignal, EveryStopSignalSavesAndQuitsWhileAFrameNeverEnds) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  std::vector<std::pair<fs::path, pid_t>> runs;
  for (int sig : signals) {
    const fs::path dir = fs::temp_directory_path() / ("mb-stuck-" + std::to_string(getpid()) + "-" + std::to_string(sig));
    fs::remove_all(dir);
    fs::create_directories(dir);
    runs.emplace_back(dir, LaunchStuck(dir));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    // Signalling before the marker exists could catch the child still starting up, with no value
    // to save.
    for (int t = 0; t < 2000 && !fs::exists(runs[i].first / "marker"); ++t)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(runs[i].second, signals[i]);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& [dir, child] = runs[i];
    const int status = WaitFor(child);
    // A child that died of the signal itself fails here; it has to catch the signal and exit with
    // code 0.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signals[i] << ": status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signals[i];
    // Opened once the child has been reaped, so it shows what really reached the disk.
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(dir / "save" / "prefs.db"));
    EXPECT_EQ(store.GetString("stuck"), "kept") << "signal " << signals[i];
    store.Close();
    fs::remove_all(dir);
  }
}

}  // namespace
