// The game rendered at 540 x 960 on an offscreen GL surface (software GL on a machine without a
// GPU): a synced fight frame of the real main scene, a reload, and the start of the game's own
// executable to its first interactive frame beside a bare GL context that draws with one shader.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/app/WindowLoop.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "game/ui/UISettings.h"

extern char** environ;

namespace {

using bench::kStep;

// The baseline's child: a GL context, one shader, one drawn and finished frame.
int BareGLStart() {
  std::string error;
  engine::WindowOptions wo;
  wo.hidden = true;
  auto window = engine::Window::Open(wo, &error);
  if (!window) return 1;
  const char* vs = "#version 330 core\nvoid main(){gl_Position=vec4(vec2(gl_VertexID&1,gl_VertexID>>1)*2.0-1.0,0,1);}";
  const char* fs = "#version 330 core\nout vec4 c;void main(){c=vec4(1,0.5,0,1);}";
  GLuint p = glCreateProgram();
  for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
  }
  glLinkProgram(p);
  GLuint vao;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glUseProgram(p);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  window->Present();
  glFinish();
  return 0;
}

int WriteShots(const char* dir);

// The level's offers (bonus level, rating) open with the scene; the player closes them before
// the fight can start, so a fight is drawn without them.
void CloseOffers(engine::Engine& e) {
  for (const char* popup : {"bonusLevelPopup", "ratePopup"})
    if (engine::SceneObject* o = e.FindObject(popup)) o->SetActive(false);
}

// The rating popup of the fight level waits behind the bonus offer and would show once that
// closes: this player has answered it at that level already.
void AnsweredRating() { PlayerSave::SetLatestRateLevel(bench::kFightLevel + 1); }

// Runs before the benchmark harness: the bench binary is its own baseline child, and with
// MB_BENCH_SHOTS=DIR it writes the benchmark's scenes as PNGs there instead (to compare looks).
const bool kIsChild = [] {
  if (std::getenv("MB_BENCH_BARE_GL")) std::exit(BareGLStart());
  if (const char* dir = std::getenv("MB_BENCH_SHOTS")) std::exit(WriteShots(dir));
  return false;
}();

// Wall time of one run of `argv` to its exit, in seconds; negative when it failed. `peakMB`, when
// given, takes the child's peak resident set.
double TimeProcess(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
                   double* peakMB = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore(extraEnv);
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& s : envStore) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  if (peakMB) *peakMB = double(use.ru_maxrss) / 1024.0;
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  double peak = 0;
  for (auto _ : state) {
    double mb = 0;
    double s = TimeProcess(args, env, &mb);
    if (s < 0) return state.SkipWithError(("failed: " + args[0]).c_str());
    state.SetIterationTime(s);
    peak = std::max(peak, mb);
  }
  state.counters["peak_MB"] = peak;
}

// Baseline: a process that opens a GL context and draws one frame with one shader; its peak
// resident set is the floor of the memory rows.
void BM_BareGLStart(benchmark::State& state) {
  TimeRuns(state, {"/proc/self/exe"}, {"MB_BENCH_BARE_GL=1", "SDL_VIDEODRIVER=offscreen"});
}
BENCHMARK(BM_BareGLStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A folder of the benchmark's own, removed when it ends.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("mb-bench-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

// The game's executable from its start to the first frame of `scene` (the loading screen when
// empty), rendered, on a fresh save. Warm: the program cache of an earlier start (made by an
// untimed run), as every start after the first has it; cold: an empty cache each run.
void StartToFirstFrame(benchmark::State& state, const std::string& scene, bool cold) {
  TempFolder save("save" + scene), cache("cache" + scene);
  std::vector<std::string> args = {MB_GAME_EXE, "--frames", "1", "--fresh", "--offline", "--save-dir", save.path.string()};
  if (!scene.empty()) args.insert(args.begin() + 1, {"--scene", scene});
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "XDG_CACHE_HOME=" + cache.path.string()};
  if (!cold && TimeProcess(args, env) < 0) return state.SkipWithError(("failed: " + args[0]).c_str());
  for (auto _ : state) {
    if (cold) {
      std::filesystem::remove_all(cache.path);
      std::filesystem::create_directories(cache.path);
    }
    double s = TimeProcess(args, env);
    if (s < 0) return state.SkipWithError(("failed: " + args[0]).c_str());
    state.SetIterationTime(s);
  }
}
void BM_StartToInteractive(benchmark::State& state) { StartToFirstFrame(state, "", false); }
BENCHMARK(BM_StartToInteractive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// The same start straight into Main (`--scene Main`) to its first rendered frame.
void BM_StartToMain(benchmark::State& state) { StartToFirstFrame(state, "Main", false); }
BENCHMARK(BM_StartToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// Both with no program cache: the first start after an install.
void BM_StartColdToInteractive(benchmark::State& state) { StartToFirstFrame(state, "", true); }
BENCHMARK(BM_StartColdToInteractive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_StartColdToMain(benchmark::State& state) { StartToFirstFrame(state, "Main", true); }
BENCHMARK(BM_StartColdToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Rendered {
  std::unique_ptr<engine::Window> window;
  engine::Engine e;
  std::string error;
  bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions wo;
    wo.hidden = true;
    window = engine::Window::Open(wo, &error);
    if (!window || !window->Attach(e, &error)) return false;
    if (!bench::SetUpGame(e, &error)) return false;
    AnsweredRating();
    return true;
  }
  // A frame as the player sees it: stepped, presented and finished by the GL.
  void Frame() {
    e.Step(kStep);
    window->Present();
    glFinish();
  }
};

// The main scene before the fight and a second into it, portrait and landscape, as the frames
// are drawn (the window's own sampling).
int WriteShots(const char* dir) {
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
    Rendered r;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions wo;
    wo.hidden = true;
    wo.width = size.x;
    wo.height = size.y;
    r.window = engine::Window::Open(wo, &r.error);
    if (!r.window || !r.window->Attach(r.e, &r.error) || !bench::SetUpGame(r.e, &r.error)) {
      std::fprintf(stderr, "%s\n", r.error.c_str());
      return 1;
    }
    AnsweredRating();
    auto& rs = r.e.System<engine::RenderSystem>();
    rs.screenshotSamples = rs.samples;
    std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    bench::afterLoadMain = CloseOffers;
    bench::LoadMain(r.e, bench::kFightLevel, 15);
    for (int i = 0; i < 30; ++i) r.Frame();
    if (!engine::CaptureScreenshot(r.e, std::string(dir) + "/main_" + tag + ".png", &r.error)) return 1;
    GPExecutor::Instance()->StartGame();
    for (int i = 0; i < 60; ++i) r.Frame();
    if (!engine::CaptureScreenshot(r.e, std::string(dir) + "/fight_" + tag + ".png", &r.error)) return 1;
    rs.imageSceneScale = engine::RenderScale::kLow;
    if (!engine::CaptureScreenshot(r.e, std::string(dir) + "/fight_low_" + tag + ".png", &r.error)) return 1;
  }
  return 0;
}

// From the loading screen to Main as a player starts the game (a fresh engine and window, the
// loading screen held for its minimum time on the fixed step): the loading screen's first frame,
// and the frame that hands over to Main (its build and first rendered, finished frame): the first
// interactive frame of Main.
void BM_LoadingToMain(benchmark::State& state) {
  double first = 0, handover = 0, woken = 0;
  int64_t heldFrames = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    Rendered r;
    if (!r.Open()) return state.SkipWithError(r.error.c_str());
    r.e.Store().SetInt("tut_first_fight", 1);
    // When Main is in (the loading screen gone, Main's hooks delivered), within the hand-over.
    Clock::time_point in{};
    r.e.Scenes().sceneLoaded.Add([&](engine::Scene& s, engine::LoadSceneMode) {
      if (s.BuildIndex() == game::kMainScene) in = Clock::now();
    });
    auto t0 = Clock::now();
    r.e.Scenes().LoadSceneNow(game::kPreloadScene);
    r.Frame();
    first += std::chrono::duration<double>(Clock::now() - t0).count();
    for (int f = 0; f < 60 * 30; ++f) {
      t0 = Clock::now();
      r.Frame();
      const engine::Scene* active = r.e.Scenes().ActiveScene();
      if (active && active->BuildIndex() == game::kMainScene) {
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        handover += s;
        woken += std::chrono::duration<double>(in - t0).count();
        state.SetIterationTime(s);
        break;
      }
      ++heldFrames;
    }
  }
  const double n = double(state.iterations());
  state.counters["loading_first_ms"] = first / n * 1e3;
  state.counters["handover_ms"] = handover / n * 1e3;
  state.counters["handover_in_ms"] = woken / n * 1e3;  // of it: to Main's hooks delivered
  state.counters["held_frames"] = double(heldFrames) / n;
}
BENCHMARK(BM_LoadingToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// The same handover taken apart: after the loading screen's warm-up frames, Main's first build in
// the engine (its pictures drawn, its meshes made) and its first rendered frame, each timed.
void BM_FirstMainBuild(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double build = 0, frame = 0, settled = 0;
  for (auto _ : state) {
    Rendered r;
    if (!r.Open()) return state.SkipWithError(r.error.c_str());
    r.e.Store().SetInt("tut_first_fight", 1);
    r.e.Scenes().LoadSceneNow(game::kPreloadScene);
    for (int i = 0; i < 20; ++i) r.Frame();
    const auto t0 = Clock::now();
    r.e.Scenes().LoadSceneNow(game::kMainScene);
    const auto t1 = Clock::now();
    r.Frame();
    const auto t2 = Clock::now();
    for (int i = 0; i < 3; ++i) r.Frame();
    const auto t3 = Clock::now();
    r.Frame();
    const auto t4 = Clock::now();
    build += std::chrono::duration<double>(t1 - t0).count();
    frame += std::chrono::duration<double>(t2 - t1).count();
    settled += std::chrono::duration<double>(t4 - t3).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double n = double(state.iterations()) / 1e3;
  state.counters["build_ms"] = build / n;
  state.counters["first_frame_ms"] = frame / n;
  state.counters["settled_frame_ms"] = settled / n;
}
BENCHMARK(BM_FirstMainBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A synced frame of a 15 v 15 fight with scenery and interface, the 3D scene at the render scale
// of `mode` (the benchmark's fixed steps keep Auto at full resolution).
void RenderedFightFrame(benchmark::State& state, engine::RenderScaleMode mode) {
  Rendered r;
  if (!r.Open()) return state.SkipWithError(r.error.c_str());
  // The settings panel applies the stored choice at every load of Main.
  r.e.Store().SetString(UISettings::kRenderScale, engine::RenderScaleModeName(mode));
  bench::afterLoadMain = CloseOffers;
  // The processor time of every thread (the rasteriser's too), not only this one's.
  double cpu = 0;
  int64_t frames = 0, uploads = 0;
  bench::MeasureFightFrames(state, r.e, 15, [&] {
    double t0 = ProcessCpuSeconds();
    r.Frame();
    cpu += ProcessCpuSeconds() - t0;
    uploads += r.e.System<engine::RenderSystem>().LastStats().meshUploads;
    ++frames;
  });
  bench::afterLoadMain = nullptr;
  state.counters["all_threads_ms"] = frames ? cpu / double(frames) * 1e3 : 0;
  // Meshes uploaded a frame (packed groups made again count too): a settled fight uploads nothing.
  state.counters["mesh_uploads"] = frames ? double(uploads) / double(frames) : 0;
  const engine::RenderStats& s = r.e.System<engine::RenderSystem>().LastStats();
  state.counters["draws"] = s.drawCalls;
  state.counters["meshes"] = s.meshesDrawn;
  state.counters["outlines"] = s.outlinesDrawn;
  state.counters["tris"] = s.triangles;
  state.counters["scene_height"] = s.sceneSize.y;
}
void BM_RenderedFightFrame(benchmark::State& state) { RenderedFightFrame(state, engine::RenderScaleMode::High); }
BENCHMARK(BM_RenderedFightFrame)->Unit(benchmark::kMillisecond)->Iterations(120);
void BM_RenderedFightFrameLow(benchmark::State& state) { RenderedFightFrame(state, engine::RenderScaleMode::Low); }
BENCHMARK(BM_RenderedFightFrameLow)->Unit(benchmark::kMillisecond)->Iterations(120);

// Main loaded again (the next level) through to its first rendered, finished frame.
void BM_RenderedReload(benchmark::State& state) {
  Rendered r;
  if (!r.Open()) return state.SkipWithError(r.error.c_str());
  bench::LoadMain(r.e, bench::kFightLevel, 15);
  for (int i = 0; i < 3; ++i) r.Frame();
  int uploads = 0, textures = 0;
  double build = 0, settled = 0, submitted = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    r.e.Scenes().LoadSceneNow(game::kMainScene);
    const auto t1 = Clock::now();
    r.e.Step(kStep);
    r.window->Present();
    submitted += std::chrono::duration<double>(Clock::now() - t0).count();
    glFinish();
    uploads += r.e.System<engine::RenderSystem>().LastStats().meshUploads;
    textures += r.e.System<engine::RenderSystem>().LastStats().textureUploads;
    // Off the clock: the scene's build alone, and a frame of the settled scene beside it.
    state.PauseTiming();
    build += std::chrono::duration<double>(t1 - t0).count();
    for (int i = 0; i < 2; ++i) r.Frame();
    const auto t2 = Clock::now();
    r.Frame();
    settled += std::chrono::duration<double>(Clock::now() - t2).count();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["mesh_uploads"] = double(uploads) / n;
  state.counters["texture_uploads"] = double(textures) / n;
  state.counters["build_ms"] = build / n * 1e3;
  state.counters["settled_frame_ms"] = settled / n * 1e3;
  // To the frame handed to the GL, as the window loop goes on (its rasterising not waited for).
  state.counters["submitted_ms"] = submitted / n * 1e3;
}
BENCHMARK(BM_RenderedReload)->Unit(benchmark::kMillisecond)->Iterations(10);

// Many reloads of Main, each drawn: the resident set after the first ten and after all of them
// (a long session must stay flat).
void BM_RenderedReloadSoak(benchmark::State& state) {
  Rendered r;
  if (!r.Open()) return state.SkipWithError(r.error.c_str());
  bench::LoadMain(r.e, bench::kFightLevel, 15);
  double early = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) {
      r.e.Scenes().LoadSceneNow(game::kMainScene);
      for (int f = 0; f < 3; ++f) r.Frame();
      if (i == 9) early = bench::ProcStatusMB("VmRSS:");
    }
  }
  state.counters["rss_after_10_MB"] = early;
  state.counters["rss_at_end_MB"] = bench::ProcStatusMB("VmRSS:");
  state.counters["peak_MB"] = bench::ProcStatusMB("VmHWM:");
}
BENCHMARK(BM_RenderedReloadSoak)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory of a rendered session: fights started one after another for `range(0)`
// frames; peak and final resident set.
void BM_RenderedSessionMemory(benchmark::State& state) {
  Rendered r;
  if (!r.Open()) return state.SkipWithError(r.error.c_str());
  for (auto _ : state) {
    GPMerge* mode = nullptr;
    for (int64_t f = 0; f < state.range(0); ++f) {
      if (!mode || mode->FightEnded()) {
        mode = bench::LoadMain(r.e, bench::kFightLevel, 15);
        GPExecutor::Instance()->StartGame();
      }
      r.e.Step(kStep);
      r.window->Present();  // unsynced, as the game's loop presents
    }
  }
  state.counters["peak_MB"] = bench::ProcStatusMB("VmHWM:");
  state.counters["rss_MB"] = bench::ProcStatusMB("VmRSS:");
  const engine::RenderStats& s = r.e.System<engine::RenderSystem>().LastStats();
  state.counters["gl_meshes_MB"] = double(s.meshBytes) / (1 << 20);
  state.counters["gl_textures_MB"] = double(s.textureBytes) / (1 << 20);
}
BENCHMARK(BM_RenderedSessionMemory)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

// A session as a player has it: fights one after another for MB_BENCH_SESSION_SECONDS of wall
// time (default ten minutes), stepped, paced and presented by the game's own window loop, in a
// shown window where the video driver has a display (Xvfb) or on an offscreen surface. The
// resident set and its peak at minute 1 (a tenth of a shorter session) and at the end.
void BM_Session(benchmark::State& state) {
  const char* secondsEnv = std::getenv("MB_BENCH_SESSION_SECONDS");
  const double seconds = secondsEnv ? std::max(1.0, std::atof(secondsEnv)) : 600.0;
  const double early = std::min(60.0, seconds / 10);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = !driver || std::string(driver) == "offscreen";
  Rendered r;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions wo;
  wo.hidden = offscreen;
  r.window = engine::Window::Open(wo, &r.error);
  if (!r.window || !r.window->Attach(r.e, &r.error) || !bench::SetUpGame(r.e, &r.error))
    return state.SkipWithError(r.error.c_str());
  double rssEarly = 0, peakEarly = 0;
  int64_t fights = 0, frames = 0;
  using Clock = std::chrono::steady_clock;
  // The game's own loop: its pacing, its presenting, what it does after a scene change.
  engine::app::LoopOptions lo;
  lo.pauseOnFocusLoss = false;  // a window under Xvfb may never get the focus
  engine::app::WindowLoop loop(r.e, *r.window, lo);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    GPMerge* mode = nullptr;
    for (;;) {
      const double at = std::chrono::duration<double>(Clock::now() - t0).count();
      if (at >= seconds) break;
      if (rssEarly == 0 && at >= early) {
        rssEarly = bench::ProcStatusMB("VmRSS:");
        peakEarly = bench::ProcStatusMB("VmHWM:");
      }
      if (!mode || mode->FightEnded()) {
        mode = bench::LoadMain(r.e, bench::kFightLevel, 15);
        GPExecutor::Instance()->StartGame();
        ++fights;
      }
      loop.Turn();
    }
    frames = loop.Frames();
  }
  state.counters["minutes"] = seconds / 60;
  state.counters["rss_early_MB"] = rssEarly;
  state.counters["peak_early_MB"] = peakEarly;
  state.counters["rss_end_MB"] = bench::ProcStatusMB("VmRSS:");
  state.counters["peak_end_MB"] = bench::ProcStatusMB("VmHWM:");
  state.counters["fps"] = double(frames) / seconds;
  state.counters["fights"] = double(fights);
}
BENCHMARK(BM_Session)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
