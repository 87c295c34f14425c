// The game rendered at 540 x 960 on an offscreen GL surface (software GL on a machine without a
// GPU): a synced fight frame of the real main scene, a reload, and the start of the game's own
// executable to its first interactive frame beside a bare GL context that draws with one shader.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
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

// Wall time of one run of `argv` to its exit, in seconds; negative when it failed.
double TimeProcess(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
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
  waitpid(pid, &status, 0);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  for (auto _ : state) {
    double s = TimeProcess(args, env);
    if (s < 0) return state.SkipWithError(("failed: " + args[0]).c_str());
    state.SetIterationTime(s);
  }
}

// Baseline: a process that opens a GL context and draws one frame with one shader.
void BM_BareGLStart(benchmark::State& state) {
  TimeRuns(state, {"/proc/self/exe"}, {"MB_BENCH_BARE_GL=1", "SDL_VIDEODRIVER=offscreen"});
}
BENCHMARK(BM_BareGLStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's executable from its start to its first frame of Main, rendered, on a fresh save.
void BM_StartToInteractive(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("mb-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  TimeRuns(state, {MB_GAME_EXE, "--frames", "1", "--fresh", "--offline", "--save-dir", dir.string()},
           {"SDL_VIDEODRIVER=offscreen"});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToInteractive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same start straight into Main (`--scene Main`) to its first rendered frame.
void BM_StartToMain(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("mb-bench-main-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  TimeRuns(state,
           {MB_GAME_EXE, "--scene", "Main", "--frames", "1", "--fresh", "--offline", "--save-dir", dir.string()},
           {"SDL_VIDEODRIVER=offscreen"});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToMain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
  int64_t frames = 0;
  bench::MeasureFightFrames(state, r.e, 15, [&] {
    double t0 = ProcessCpuSeconds();
    r.Frame();
    cpu += ProcessCpuSeconds() - t0;
    ++frames;
  });
  bench::afterLoadMain = nullptr;
  state.counters["all_threads_ms"] = frames ? cpu / double(frames) * 1e3 : 0;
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
  for (auto _ : state) {
    r.e.Scenes().LoadSceneNow(game::kMainScene);
    r.Frame();
    uploads += r.e.System<engine::RenderSystem>().LastStats().meshUploads;
    textures += r.e.System<engine::RenderSystem>().LastStats().textureUploads;
  }
  state.counters["mesh_uploads"] = double(uploads) / double(state.iterations());
  state.counters["texture_uploads"] = double(textures) / double(state.iterations());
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

}  // namespace
