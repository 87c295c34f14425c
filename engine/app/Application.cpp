/*
 * Parses the command line, sets up one engine and drives it to its end. Run lets a script's header
 * add options and parses again, then RunEngine goes in a fixed order: save folder, stop signals,
 * crash report, store, setup hook, scenes, script runner, window, recorder, boot, and one of three
 * loops (script, window or plain steps). A stop signal sets a flag read between frames and wakes a
 * watchdog thread through a pipe, which ends the process if a frame hangs. The recording and the
 * screenshot are finished before the engine shuts down.
 */
#include "engine/app/Application.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/app/FpsOverlay.h"
#include "engine/app/ProblemReport.h"
#include "engine/app/Recorder.h"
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
#include "engine/platform/Gamepads.h"
#include "engine/platform/ProblemReporter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine::app {
namespace fs = std::filesystem;

namespace {

// A volatile sig_atomic_t is a type the language lets a signal handler write while other code
// reads it.
volatile std::sig_atomic_t stopSignal = 0;
// The handler's wake-up call to the stop watchdog (a pipe is safe to write from a handler).
int stopPipe[2] = {-1, -1};

void OnStopSignal(int sig) {
  // The write below may change errno, and the interrupted code may be just about to read it, so it
  // is put back at the end.
  const int saved = errno;
  stopSignal = sig;
  if (stopPipe[1] >= 0) {
    const char byte = 's';
    // The pipe does not block, so the handler cannot hang here. If the pipe is full the byte is
    // lost, which does no harm: the bytes already in it wake the watchdog.
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
  }
  errno = saved;
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

const char* SignalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "SIGTERM";
  }
}

// SIGTERM, SIGINT, SIGHUP and SIGQUIT end the run as closing the window does: the loop stops,
// the store is saved.
void CatchStopSignals() {
  stopSignal = 0;
  // The pipe is made once and kept for later runs in the same process. If it cannot be made, both
  // ends stay -1: the handler then only sets the flag, and no watchdog thread starts.
  if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe[0] = stopPipe[1] = -1;
  // Bytes left from an earlier run would make the new watchdog begin its grace period at once, so
  // they are read away. The read fails on an empty pipe instead of blocking, which ends the loop.
  char drain[64];
  while (stopPipe[0] >= 0 && ::read(stopPipe[0], drain, sizeof drain) > 0) {
  }
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // Installed after the pipe is made and drained, so a signal caught from here on leaves its byte
  // for the watchdog.
  for (int sig : kStopSignals) sigaction(sig, &sa, nullptr);
}

// The loops read the stop flag between frames. A frame that never ends would leave the signal
// unanswered, so this thread waits a grace period after a stop signal and, if the loop has not
// ended by then, saves the store itself and ends the process.
class StopWatchdog {
 public:
  static constexpr auto kGrace = std::chrono::seconds(3);

  StopWatchdog(PreferenceStore& store, std::string name) : store_(store), name_(std::move(name)) {
    if (stopPipe[0] >= 0) thread_ = std::thread([this] { Watch(); });
  }
  // Early returns of the run come through here too; destroying a thread that is still joinable
  // would terminate the process.
  ~StopWatchdog() { LoopEnded(); }
  StopWatchdog(const StopWatchdog&) = delete;
  StopWatchdog& operator=(const StopWatchdog&) = delete;

  // May be called more than once, since a joined thread is no longer joinable. The wait is
  // normally one poll slice, about 50 ms. If the watchdog is already past its last look at the
  // flag, it ends the process and this call does not return.
  void LoopEnded() {
    ended_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  // True when a signal byte arrived within `ms` milliseconds.
  static bool SignalWithin(int ms) {
    pollfd p{stopPipe[0], POLLIN, 0};
    // A timeout gives 0 and an interrupted poll gives -1; both count as no signal, and the
    // caller's loop simply polls again.
    if (::poll(&p, 1, ms) <= 0) return false;
    char byte;
    return ::read(stopPipe[0], &byte, 1) == 1;
  }

  void Watch() {
    // Polls in short slices rather than without limit, so that LoopEnded is noticed soon even when
    // no signal comes.
    while (!ended_)
      if (SignalWithin(50)) break;
    // A signal at 10 s sets the deadline at 13 s. If the loop ends normally meanwhile, the thread
    // leaves without saving.
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    while (!ended_ && std::chrono::steady_clock::now() < deadline)
      if (SignalWithin(50)) break;  // a second signal: no more grace
    if (ended_) return;
    // The main thread may still be inside its frame, so nothing is unwound: the store is saved
    // from this thread, and _exit then skips destructors and exit handlers that would pull objects
    // from under that frame.
    const bool saved = store_.SaveFromAnotherThread(std::chrono::seconds(2));
    const std::string line = name_ + ": stopped by " + SignalName(int(stopSignal)) + " while a frame was running; " +
                             (saved ? "the save is kept\n" : "the last changes could not be saved\n");
    // Written straight to the descriptor, because _exit flushes no stream buffers.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(saved ? 0 : 1);
  }

  PreferenceStore& store_;
  std::string name_;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

// True when a file can be made in the folder; a link planted at the probe's name is not followed.
bool CanWriteIn(const fs::path& dir) {
  const fs::path probe = dir / ".write-test";
  // The second try is for a name that was already taken: the first try removes it, and the
  // exclusive open can then succeed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    // Other errors, such as a missing permission or a read-only file system, cannot be cured by
    // removing the probe.
    if (errno != EEXIST) return false;
    ::unlink(probe.c_str());  // a stale probe or a link: removes the name only
  }
  return false;
}

}  // namespace

// The options are bound to the fields of options_, so parsing writes straight into them, and what
// is in a field beforehand is its default. That is why saveDir is filled first, which also lets
// the help text show it.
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
            // The whole word must be used up: 12x stops at the x and is refused, -5 parses but is
            // below 0, and a number too large for an int sets the error code.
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
  cli_.add_option("--record", options_.record,
                  "Record the session into FILE: an automation script that --script replays frame for frame");
  cli_.add_option("--dump-every", options_.dumpEvery, "In a window: print the script's dump line every N frames")
      ->check(CLI::Range(1, 1000000));
}

Application::~Application() = default;

fs::path Application::DefaultSaveDir(const std::string& appName) {
  // A variable that is set but empty counts as unset. With only HOME=/home/u, an app named demo
  // gets /home/u/.local/share/demo; with neither variable it gets .demo in the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / appName;
  return fs::current_path() / ("." + appName);
}

fs::path Application::DefaultCacheDir(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / appName;
  // With neither variable set the result is an empty path, not a fallback folder as for the save.
  return {};
}

int Application::Run(int argc, char** argv) {
  try {
    if (!version.empty()) cli_.set_version_flag("--version", name_ + " " + version);
    cli_.parse(argc, argv);
    // Noted before the script's options are merged in, so a size that comes from a script header
    // does not count as given by the user.
    options_.sizeGiven = cli_.count("--width") > 0 || cli_.count("--height") > 0;
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here as exceptions too; exit prints what belongs to them
    // and returns 0, or the error's own code.
    return cli_.exit(e);
  }
  if (!options_.script.empty() && !TakeScriptOptions(argc, argv)) return kScriptFailed;
  return RunEngine();
}

bool Application::TakeScriptOptions(int argc, char** argv) {
  std::ifstream f(options_.script);
  if (!f) return true;  // the run says so
  std::stringstream text;
  text << f.rdbuf();
  const auto head = ScriptRunner::HeadOptions(text.str());
  if (head.empty()) return true;
  // A script may set only these options and the ones the application lists itself, so it cannot,
  // for example, redirect the save folder unless that was listed.
  std::set<std::string> allowed{"--seed", "--width", "--height"};
  allowed.insert(recordedOptions.begin(), recordedOptions.end());
  std::vector<std::string> words(argv, argv + argc);
  int at = 0;
  auto fail = [&](const std::string& message) {
    std::cerr << ToValidUtf8(options_.script + ":" + std::to_string(at) + ": options: " + message) << "\n";
    return false;
  };
  for (auto& [line, opts] : head) {
    at = line;
    // Each round takes one option with its values. For --seed 7 --width 640 the first round covers
    // words 0 and 1, the second words 2 and 3. A word that starts with two dashes begins the next
    // option.
    for (size_t i = 0; i < opts.size();) {
      const std::string& name = opts[i];
      if (name.rfind("--", 0) != 0) return fail("expected an option, got '" + name + "'");
      size_t end = i + 1;
      while (end < opts.size() && opts[end].rfind("--", 0) != 0) ++end;
      if (!allowed.contains(name)) return fail("'" + name + "' cannot come from a script");
      // The count is from the first parse, so it tells whether the user typed the option. One that
      // was typed keeps its value, and the script's words for it are dropped.
      const CLI::Option* given = cli_.get_option_no_throw(name);
      // The command line wins over the recording.
      if (given && given->count() == 0) words.insert(words.end(), opts.begin() + long(i), opts.begin() + long(end));
      i = end;
    }
  }
  // The pointers lead into the strings of words, so they are collected only after the last
  // insertion; a later one could move the strings.
  std::vector<const char*> argvAgain;
  for (auto& w : words) argvAgain.push_back(w.c_str());
  try {
    // The whole command line is parsed again, not just the additions, because a new parse clears
    // the results of the one before.
    cli_.parse(int(argvAgain.size()), argvAgain.data());
  } catch (const CLI::ParseError& e) {
    return fail(e.what());
  }
  return true;
}

// Seed and size are written even when nobody gave them, so a replay does not depend on defaults.
// The application's own options are added only if they were used, each as its name followed by its
// values.
std::vector<std::string> Application::RecordingOptions() const {
  std::vector<std::string> out{"--seed", std::to_string(options_.seed.value_or(Random::kDefaultSeed)),
                               "--width", std::to_string(options_.width), "--height", std::to_string(options_.height)};
  for (const std::string& name : recordedOptions) {
    const CLI::Option* opt = cli_.get_option_no_throw(name);
    if (!opt || opt->count() == 0) continue;
    out.push_back(name);
    if (opt->get_expected_max() != 0)  // a flag is its name alone
      for (const std::string& value : opt->results()) out.push_back(value);
  }
  return out;
}

int Application::RunEngine() {
  const bool scripted = !options_.script.empty();
  // A script runs without a window unless --window is given, and --headless wins over --window.
  const bool headless = options_.headless || (scripted && !options_.window);

  // The save folder must be usable before anything runs; one we make is private to the user.
  std::error_code ec;
  // Permissions are narrowed only on a folder created here; one that already existed keeps its
  // own. Errors are passed over at this point because the check that follows decides whether the
  // folder is usable.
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
    // The database's side files go with it, since an old journal or log left beside a new file
    // could be applied to it. Removing a file that does not exist is not an error.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      fs::path p = storeFile;
      p += suffix;
      fs::remove(p, ec);
    }
  }

  // Has to come before the watchdog is built, as its constructor starts a thread only if the pipe
  // exists.
  CatchStopSignals();
  // Before the engine, so any crash goes into a report.
  ProblemReport report(options_.saveDir);
  report.CatchCrashes();
  Engine engine;
  // The engine's own log from its first line (log sinks belong to the engine).
  if (std::string why; !report.StartLog(&why)) std::cerr << name_ << ": " << ToValidUtf8(why) << "\n";
  struct StopLog {
    ProblemReport& report;
    ~StopLog() { report.StopLog(); }  // while the engine whose log it is still lives
  } stopLog{report};
  // Opened while the console still shows the log, so a set-aside store is told in every mode.
  if (!engine.Store().Open(storeFile)) {
    std::cerr << name_ << ": cannot open the save " << storeFile << "\n";
    return 1;
  }
  // Declared after the engine, so on each way out it is joined before the store it refers to is
  // destroyed.
  StopWatchdog watchdog(engine.Store(), name_);
  if (scripted) Log::SetConsole(false);  // the dump carries the log lines
  // Seeded before the setup hook, so random values drawn there repeat as well.
  if (options_.seed) Random::Global().Seed(*options_.seed);
  Screen::SetSize(options_.width, options_.height);

  if (onSetup) {
    std::string error;
    if (!onSetup(engine, error)) {
      std::cerr << name_ << ": " << ToValidUtf8(error) << "\n";
      return 1;
    }
  }
  // A scene that the setup hook has already listed under the same name is kept, and the extra one
  // is skipped.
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
  // Boot needs a scene at index 0, so an empty list gets a placeholder without a build function.
  if (engine.Scenes().BuildListSize() == 0) engine.Scenes().AddToBuildList("Empty", nullptr);

  // The script runner exists before the first scene: a script's head runs before boot, and a
  // recording takes its final state from the runner's dump fields.
  std::unique_ptr<ScriptRunner> runner;
  if (scripted || !options_.record.empty()) {
    runner = std::make_unique<ScriptRunner>(engine, scriptOut ? *scriptOut : std::cout);
    runner->version = version;
    if (contentChecksum) runner->contentChecksum = contentChecksum();
    if (onScript) onScript(*runner, engine);
    // Loading comes before the window opens, so a script that does not load ends the run without
    // one flashing up. The test for screenshots below also needs the loaded script.
    if (scripted && !runner->Load(options_.script, std::cerr)) return kScriptFailed;
  }
  const bool pictures = !options_.screenshot.empty() || (scripted && runner->Uses("screenshot"));

  std::unique_ptr<Window> window;
  SessionLog sessionLog;
  engine.System<RenderSystem>().programCacheDir = DefaultCacheDir(name_);
  if (!headless) {
    std::string logError;
    if (!sessionLog.Open(SessionLog::DefaultDir(name_), name_, 5, &logError)) Log::Warning(logError);
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    // The window comes back where the player left it, unless the command line says otherwise.
    if (!scripted) wo.placement = LoadWindowPlacement(engine.Store());
    // The remembered position stays and only the size is replaced. Giving one side is enough: with
    // --width 800 and a stored 1600x900, the height also comes from the options, not from the 900.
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
  } else if (pictures) {
    // Headless with a screenshot: render on an offscreen surface from the start, so pictures made
    // by rendering (icons) are real ones.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    // The window exists only to give the renderer a surface. The run stays headless, so the plain
    // or script loop drives it and no session recording is started.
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

  int rc = 0;
  if (scripted) rc = runner->RunHead(std::cerr);
  std::unique_ptr<Recorder> recorder;
  if (rc == 0 && !options_.record.empty()) {
    RecordingHead head{version, runner->contentChecksum, RecordingOptions(),
                       recordSetup ? recordSetup(engine) : std::vector<std::string>{}};
    std::string error;
    recorder = Recorder::Open(options_.record, engine, head, &error);
    if (!recorder) {
      std::cerr << name_ << ": " << ToValidUtf8(error) << "\n";
      return 1;
    }
    runner->onDirectCommand = [&recorder](const std::string& line) { recorder->Direct(line); };
    runner->beforeFrame = [&recorder](float dt) { recorder->BeforeFrame(dt); };
  }
  // A failed script head ends the run here, before any scene is booted.
  if (rc != 0) {
    engine.Shutdown();
    return rc;
  }

  // What a report holds: the recording (a window session always records, into the reports
  // folder, unless --record names a file), or the script that drove the run.
  if (!recorder && !scripted && window && !headless) {
    std::string error;
    RecordingHead head{version, runner ? runner->contentChecksum : "", RecordingOptions(),
                       recordSetup ? recordSetup(engine) : std::vector<std::string>{}};
    // This runner loads no script. It is made for its dump fields, which --dump-every prints and
    // the end of the recording reads, and for the content checksum, which goes into the head as
    // well.
    if (!runner) {
      runner = std::make_unique<ScriptRunner>(engine, std::cout);
      head.content = runner->contentChecksum = contentChecksum ? contentChecksum() : "";
      if (onScript) onScript(*runner, engine);
    }
    recorder = Recorder::Open(report.Folder() / "session.script", engine, head, &error);
    // Only a warning, unlike a failed --record: the user did not ask for this recording, so the
    // session goes on without it.
    if (!recorder) std::cerr << name_ << ": " << ToValidUtf8(error) << "\n";
  }
  if (recorder) report.SetRecording(recorder->File());
  else if (scripted) report.SetRecording(options_.script);
  {
    std::string about = name_ + " " + (version.empty() ? "(no version)" : version) + "\noptions:";
    for (auto& w : RecordingOptions()) about += " " + w;
    about += "\ncontent: " + (runner && !runner->contentChecksum.empty() ? runner->contentChecksum : "unknown") + "\n";
    report.SetAbout(about);
  }
  // The answer holds the place of the report on success and the reason on failure, and the return
  // value tells which.
  auto writeReport = [&](const std::string& why, std::string& answer) {
    const bool ok = report.Write(why, answer);
    if (ok) Log::Info("Problem report written: " + answer);
    std::cerr << name_ << ": " << (ok ? "a problem report is in " : "no problem report: ") << ToValidUtf8(answer) << "\n";
    return ok;
  };
  engine.System<ProblemReporter>().SetWriter(writeReport);
  // F8 writes a report from anywhere in the game.
  auto afterStep = [&] {
    // Each of the three loops calls this once after a step, so the key works in scripted and
    // headless runs too.
    if (engine.GetInput().KeyDown("f8")) {
      std::string answer;
      writeReport("F8 pressed", answer);
    }
  };

  // The recorder and the report writer are in place by now, so they cover the first scene from its
  // start.
  engine.Boot(first);
  if (options_.showFps) FpsOverlay::Create(engine);

  if (scripted) {
    if (window)
      runner->screenshot = [&engine](const std::string& file, std::string* error) {
        return CaptureScreenshot(engine, file, error);
      };
    // A shown replay with `speed N` keeps N times its recorded pace.
    const auto started = std::chrono::steady_clock::now();
    const double startReal = engine.GetTime().realTime;
    runner->afterFrame = [&] {
      if (window && !headless) {
        window->PumpEvents(engine);
        window->Present();
        if (runner->Speed() > 0) {
          // At speed 2, a frame 6 s into the recorded time is due 3 s after the start. Sleeping
          // until a fixed point rather than for a length keeps small delays from adding up, and a
          // late frame does not sleep at all.
          const double due = (engine.GetTime().realTime - startReal) / runner->Speed();
          std::this_thread::sleep_until(started + std::chrono::duration<double>(due));
        }
      }
      afterStep();
      if (afterScriptFrame) afterScriptFrame(*runner);
      // The runner does not know of the flag, so the stop is passed on as a quit request to the
      // engine.
      if (stopSignal) engine.RequestQuit();
    };
    if (window && !headless) runner->onScreenSize = [&window](int w, int h) { window->Resize(w, h); };
    rc = runner->RunRest(std::cerr);
  } else if (window && !headless) {
    LoopOptions lo;
    lo.pauseOnFocusLoss = options_.pauseOnFocusLoss;
    WindowLoop loop(engine, *window, lo);
    // Controllers play a windowed session (hot-plugged any time); a replay takes only its script.
    Gamepads pads(engine);
    // Missing controller support is not fatal; the session goes on with the other inputs.
    if (!pads.Ok()) Log::Warning(pads.Error());
    // In the background (minimised, unfocused) they are followed, not heard.
    loop.beforeEvents = [&pads, &loop] { pads.Poll(!loop.InBackground()); };
    if (recorder) loop.beforeStep = [&recorder](float dt) { recorder->BeforeFrame(dt); };
    loop.afterStep = [&] {
      afterStep();
      // With N = 60 a line comes at frames 60, 120 and so on. Invalid UTF-8 in a field is
      // replaced, because the default handling would throw in the middle of the session.
      if (runner && options_.dumpEvery > 0 && engine.GetTime().frameCount % options_.dumpEvery == 0)
        std::cout << runner->Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    };
    int placementSeen = window->PlacementVersion();
    while (!engine.QuitRequested() && !stopSignal) {
      // Tested before the turn, so --frames 0 runs none. A negative value means no limit.
      if (options_.frames >= 0 && loop.Frames() >= options_.frames) break;
      if (!loop.Turn()) break;
      // The version number tells whether the placement changed, so the store is not written on
      // each turn. Storing it during the session also means that a save made by the watchdog
      // contains it.
      if (window->PlacementVersion() != placementSeen) {
        placementSeen = window->PlacementVersion();
        StoreWindowPlacement(engine.Store(), window->Placement());
      }
    }
    StoreWindowPlacement(engine.Store(), window->Placement());
  } else {
    // Without a frame limit this loop takes a single step. Steps have a fixed length, so --frames
    // 120 advances the game by 2 s however long the machine needs.
    int frames = options_.frames < 0 ? 1 : options_.frames;
    for (int i = 0; i < frames && !engine.QuitRequested() && !stopSignal; ++i) {
      if (recorder) recorder->BeforeFrame(1.f / 60.f);
      engine.Step(1.f / 60.f);
      afterStep();
    }
  }
  if (recorder) {
    std::vector<std::pair<std::string, nlohmann::json>> fields;
    // Each path that opens a recorder has made a runner first, so the runner can be used here
    // without a test.
    for (const std::string& key : recordedFields)
      if (runner->HasDumpField(key)) fields.emplace_back(key, runner->FieldValue(key));
    // Window placement belongs to the player's screen, not to the game, and would make a replay's
    // final state differ. Erasing returns the next element, so the iterator steps forward only
    // when nothing was erased.
    for (auto& [key, value] : fields)
      if (key == "store" && value.is_object())
        for (auto it = value.begin(); it != value.end();) it = IsWindowPlacementKey(it.key()) ? value.erase(it) : std::next(it);
    recorder->Finish(fields);
  }
  // From here on a stop signal can no longer cut the process short, so the screenshot and the
  // shutdown may take longer than the grace period.
  watchdog.LoopEnded();
  if (stopSignal) Log::Info(std::string("Stopped by ") + SignalName(int(stopSignal)) + "; the save is kept");

  // Taken before Shutdown, while the scene can still be drawn, and left out when the run failed or
  // was stopped by a signal.
  if (rc == 0 && !stopSignal && !options_.screenshot.empty()) {
    std::string error;
    if (!CaptureScreenshot(engine, options_.screenshot, &error)) {
      std::cerr << name_ << ": cannot write the screenshot " << options_.screenshot << ": " << error << "\n";
      rc = 1;
    }
  }
  engine.Shutdown();
  // The writer refers to locals of this function and has to be removed before they go. It stays
  // through Shutdown, so a problem there can still be reported.
  engine.System<ProblemReporter>().SetWriter(nullptr);
  return rc;
}

}  // namespace engine::app
