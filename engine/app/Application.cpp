#include "engine/app/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/FpsOverlay.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/SessionLog.h"
#include "engine/app/WindowLoop.h"
#include "engine/app/WindowSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Utf8.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Connectivity.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine::app {
namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig) { stopSignal = sig; }

// SIGTERM and SIGINT end the run as closing the window does: the loop stops, the store is saved.
void CatchStopSignals() {
  stopSignal = 0;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

// True when a file can be made in the folder; a link planted at the probe's name is not followed.
bool CanWriteIn(const fs::path& dir) {
  const fs::path probe = dir / ".write-test";
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
    ::unlink(probe.c_str());  // a stale probe or a link: removes the name only
  }
  return false;
}

}  // namespace

Application::Application(std::string name, std::string description)
    : name_(std::move(name)), cli_(std::move(description), name_) {
  options_.saveDir = DefaultSaveDir(name_);
  cli_.add_flag("--headless", options_.headless, "Run with no window and no sound device");
  cli_.add_flag("--window", options_.window, "With --script: show the window anyway");
  cli_.add_option("--frames", options_.frames, "Stop after N frames")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) return "N must be a whole number 0 or more, got '" + v + "'";
            return {};
          },
          "N"));
  // Errors of the command line are one short line.
  cli_.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + " (see --help)\n"; });
  cli_.add_option("--save-dir", options_.saveDir, "Folder of the save (default: " + options_.saveDir.string() + ")");
  cli_.add_flag("--fresh", options_.fresh, "Start from an empty save");
  cli_.add_option("--seed", options_.seed, "Seed of the random source");
  cli_.add_option("--script", options_.script, "Drive the game from a script; prints dumps as JSON lines")
      ->check(CLI::ExistingFile);
  cli_.add_option("--screenshot", options_.screenshot, "Write a PNG of the last frame (at the end of --frames or --script)");
  cli_.add_option("--scene", options_.scene, "Start in this scene");
  cli_.add_option("--width", options_.width, "Window width in pixels")->check(CLI::Range(64, 8192));
  cli_.add_option("--height", options_.height, "Window height in pixels")->check(CLI::Range(64, 8192));
  cli_.add_flag("--fps", options_.showFps, "Show the frame-rate overlay");
  cli_.add_flag("--offline", options_.offline, "Behave as if there were no network");
  cli_.add_flag_callback("--fullscreen", [this] { options_.fullscreen = true; }, "Start in full screen (F11 or Alt+Enter switch)");
  cli_.add_flag_callback("--windowed", [this] { options_.fullscreen = false; }, "Start in a window");
  cli_.add_flag_callback("--no-pause-on-focus-loss", [this] { options_.pauseOnFocusLoss = false; },
                         "Keep running when the window loses the focus (it still pauses when minimised)");
}

void Application::SetVersion(const std::string& version) { cli_.set_version_flag("--version", name_ + " " + version); }

Application::~Application() = default;

fs::path Application::DefaultSaveDir(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / appName;
  return fs::current_path() / ("." + appName);
}

int Application::Run(int argc, char** argv) {
  try {
    cli_.parse(argc, argv);
    options_.sizeGiven = cli_.count("--width") > 0 || cli_.count("--height") > 0;
  } catch (const CLI::ParseError& e) {
    return cli_.exit(e);
  }
  return RunEngine();
}

int Application::RunEngine() {
  const bool scripted = !options_.script.empty();
  const bool headless = options_.headless || (scripted && !options_.window);

  // The save folder must be usable before anything runs; one we make is private to the user.
  std::error_code ec;
  if (!fs::exists(options_.saveDir, ec) && fs::create_directories(options_.saveDir, ec))
    fs::permissions(options_.saveDir, fs::perms::owner_all, ec);
  if (!fs::is_directory(options_.saveDir, ec)) {
    std::cerr << name_ << ": cannot use the save folder " << options_.saveDir << "; choose another with --save-dir\n";
    return 1;
  }
  if (!CanWriteIn(options_.saveDir)) {
    std::cerr << name_ << ": the save folder " << options_.saveDir << " is not writable; choose another with --save-dir\n";
    return 1;
  }

  fs::path storeFile = options_.saveDir / "prefs.db";
  if (options_.fresh) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      fs::path p = storeFile;
      p += suffix;
      fs::remove(p, ec);
    }
  }

  CatchStopSignals();
  Engine engine;
  // Opened while the console still shows the log, so a set-aside store is told in every mode.
  if (!engine.Store().Open(storeFile)) {
    std::cerr << name_ << ": cannot open the save " << storeFile << "\n";
    return 1;
  }
  if (scripted) Log::SetConsole(false);  // the dump carries the log lines
  if (options_.seed) Random::Global().Seed(*options_.seed);
  Screen::SetSize(options_.width, options_.height);

  if (onSetup) {
    std::string error;
    if (!onSetup(engine, error)) {
      std::cerr << name_ << ": " << ToValidUtf8(error) << "\n";
      return 1;
    }
  }
  for (auto& [sceneName, build] : extraScenes)
    if (engine.Scenes().BuildIndexOf(sceneName) < 0) engine.Scenes().AddToBuildList(sceneName, build);

  int first = 0;
  const std::string& start = options_.scene.empty() ? defaultScene : options_.scene;
  if (!start.empty()) {
    first = engine.Scenes().BuildIndexOf(start);
    if (first < 0) {
      std::cerr << name_ << ": no scene named '" << start << "'\n";
      return 1;
    }
  }
  if (engine.Scenes().BuildListSize() == 0) engine.Scenes().AddToBuildList("Empty", nullptr);

  std::unique_ptr<Window> window;
  SessionLog sessionLog;
  if (!headless) {
    std::string logError;
    if (!sessionLog.Open(SessionLog::DefaultDir(name_), name_, 5, &logError)) Log::Warning(logError);
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    // The window comes back where the player left it, unless the command line says otherwise.
    if (!scripted) wo.placement = LoadWindowPlacement(engine.Store());
    if (wo.placement && options_.sizeGiven) {
      wo.placement->width = options_.width;
      wo.placement->height = options_.height;
    }
    wo.fullscreen = options_.fullscreen;
    std::string error;
    window = Window::Open(wo, &error);
    if (!window) {
      std::cerr << name_ << ": " << error << "; run with --headless, or set SDL_VIDEODRIVER=offscreen\n";
      return 1;
    }
    window->Attach(engine);
    engine.System<AudioSystem>().OpenDevice();
  } else if (!options_.screenshot.empty()) {
    // Headless with a screenshot: render on an offscreen surface from the start, so pictures made
    // by rendering (icons) are real ones.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.hidden = true;
    std::string error;
    window = Window::Open(wo, &error);
    if (!window || !window->Attach(engine, &error)) {
      std::cerr << name_ << ": cannot render offscreen for the screenshot: " << error << "\n";
      return 1;
    }
  }
  if (options_.offline) Connectivity::SetOverride(false);
  // Nothing is seen: no bones posed but for clips with events, nothing that only shows.
  if (!window) engine.SetPresenting(false);

  engine.Boot(first);
  if (options_.showFps) FpsOverlay::Create(engine);

  int rc = 0;
  if (scripted) {
    ScriptRunner runner(engine, std::cout);
    if (onScript) onScript(runner, engine);
    runner.afterFrame = [&] {
      if (window && !headless) {
        window->PumpEvents(engine);
        window->Present();
      }
      if (stopSignal) engine.RequestQuit();
    };
    rc = runner.RunFile(options_.script, std::cerr);
  } else if (window && !headless) {
    LoopOptions lo;
    lo.pauseOnFocusLoss = options_.pauseOnFocusLoss;
    WindowLoop loop(engine, *window, lo);
    int placementSeen = window->PlacementVersion();
    while (!engine.QuitRequested() && !stopSignal) {
      if (options_.frames >= 0 && loop.Frames() >= options_.frames) break;
      if (!loop.Turn()) break;
      if (window->PlacementVersion() != placementSeen) {
        placementSeen = window->PlacementVersion();
        StoreWindowPlacement(engine.Store(), window->Placement());
      }
    }
    StoreWindowPlacement(engine.Store(), window->Placement());
  } else {
    int frames = options_.frames < 0 ? 1 : options_.frames;
    for (int i = 0; i < frames && !engine.QuitRequested() && !stopSignal; ++i) engine.Step(1.f / 60.f);
  }
  if (stopSignal) Log::Info(std::string("Stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") + "; the save is kept");

  if (rc == 0 && !stopSignal && !options_.screenshot.empty()) {
    std::string error;
    if (!CaptureScreenshot(engine, options_.screenshot, &error)) {
      std::cerr << name_ << ": cannot write the screenshot " << options_.screenshot << ": " << error << "\n";
      rc = 1;
    }
  }
  engine.Shutdown();
  return rc;
}

}  // namespace engine::app
