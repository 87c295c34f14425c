// merge-battle-tools simulate over every shipped level, as a designer runs it: the real
// executable with `--jobs 1` and with `--jobs` of the cores this process may use (its affinity,
// as `taskset` sets it). The figure is the whole command's time.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

void RunSimulate(benchmark::State& state, const std::string& jobs) {
  const std::string cmd = std::string("'") + MB_TOOLS_EXE + "' simulate --json --content '" MB_CONTENT_DIR "'" + jobs;
  double levels = 0, seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return state.SkipWithError("cannot start merge-battle-tools");
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (pclose(p) != 0) return state.SkipWithError("simulate failed");
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(t);
    seconds += t;
    levels = nlohmann::json::parse(out)["summary"]["played"].get<double>();
  }
  state.counters["levels"] = levels;
  state.counters["jobs"] = std::stod(jobs.substr(jobs.rfind(' ') + 1));
  if (levels > 0) state.counters["ms_per_level"] = seconds * 1e3 / (levels * double(state.iterations()));
}

void BM_SimulateOneJob(benchmark::State& state) { RunSimulate(state, " --jobs 1"); }
BENCHMARK(BM_SimulateOneJob)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

void BM_SimulateAllCores(benchmark::State& state) { RunSimulate(state, " --jobs " + std::to_string(UsableCores())); }
BENCHMARK(BM_SimulateAllCores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
