#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/GameApp.h"
#include "game/data/GameDatabase.h"
#include "game/tools/BalanceBot.h"

namespace tools {

namespace {

using json = nlohmann::json;

struct SimulateOptions {
  std::string levels;  // "A-B", empty: every level
  int tries = 3;
  int jobs = 0;  // 0: one a core
  bool json = false;
};

json ToJson(const BalanceBot::LevelReport& l) {
  return json{{"level", l.level + 1},       {"won", l.won},           {"tries", l.tries},
              {"fightSeconds", l.fightSeconds}, {"goldBefore", l.goldBefore}, {"goldAfter", l.goldAfter},
              {"board", l.board},           {"enemy", l.enemy}};
}

BalanceBot::LevelReport FromJson(const json& j) {
  BalanceBot::LevelReport l;
  l.level = j.at("level").get<int>() - 1;
  l.won = j.at("won");
  l.tries = j.at("tries");
  l.fightSeconds = j.at("fightSeconds");
  l.goldBefore = j.at("goldBefore");
  l.goldAfter = j.at("goldAfter");
  l.board = j.at("board");
  l.enemy = j.at("enemy");
  return l;
}

// Each level gets an engine of its own, so its fight never depends on what was played before
// (caches warmed, clocks advanced), and starts from the economy it would have reached.
template <class Emit>
bool PlayLevels(const std::string& dir, const std::vector<int>& levels, const BalanceBot::Options& o, Emit emit) {
  for (int level : levels) {
    engine::Engine e;
    if (!LoadToolContent(dir, e, "simulate")) return false;
    game::SetUpGame(e);
    e.Boot(0);
    BalanceBot::PrepareStore(e);
    BalanceBot::Economy eco = BalanceBot::EconomyBefore(level);
    emit(BalanceBot::PlayLevel(e, level, eco, o));
  }
  return true;
}

class Progress {
 public:
  Progress(int total, bool shown) : total_(total), shown_(shown) { Draw(); }
  void Step() {
    ++done_;
    Draw();
  }
  void Clear() {
    if (shown_) std::cout << "\r\033[K" << std::flush;
  }

 private:
  void Draw() {
    if (!shown_) return;
    constexpr int kWidth = 30;
    const int filled = total_ ? done_ * kWidth / total_ : kWidth;
    std::cout << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << done_ << "/" << total_ << " levels"
              << std::flush;
  }
  int total_, done_ = 0;
  bool shown_;
};

// The engine is single-threaded (one handle table and live lists a process), so the jobs are
// processes: each forks with no engine made yet and plays every jobs-th level.
bool RunJobs(const std::string& dir, const std::vector<int>& levels, int jobs, const BalanceBot::Options& o,
             Progress& progress, std::vector<BalanceBot::LevelReport>& out) {
  if (jobs <= 1)
    return PlayLevels(dir, levels, o, [&](const BalanceBot::LevelReport& l) {
      out.push_back(l);
      progress.Step();
    });
  std::cout << std::flush;
  std::vector<pid_t> pids;
  std::vector<int> fds;
  for (int j = 0; j < jobs; ++j) {
    int p[2];
    if (pipe(p) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(p[0]);
      std::vector<int> mine;
      for (size_t i = static_cast<size_t>(j); i < levels.size(); i += static_cast<size_t>(jobs)) mine.push_back(levels[i]);
      FILE* pipeOut = fdopen(p[1], "w");
      const bool ok = PlayLevels(dir, mine, o, [&](const BalanceBot::LevelReport& l) {
        std::fputs((ToJson(l).dump() + "\n").c_str(), pipeOut);
        std::fflush(pipeOut);
      });
      std::fclose(pipeOut);
      _exit(ok ? 0 : 1);
    }
    close(p[1]);
    pids.push_back(pid);
    fds.push_back(p[0]);
  }
  std::vector<std::string> pending(fds.size());
  for (size_t open = fds.size(); open > 0;) {
    std::vector<pollfd> polls;
    for (int fd : fds)
      if (fd >= 0) polls.push_back({fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) break;
    for (const pollfd& pf : polls) {
      if (!pf.revents) continue;
      const size_t k = static_cast<size_t>(std::find(fds.begin(), fds.end(), pf.fd) - fds.begin());
      char buf[4096];
      const ssize_t n = read(pf.fd, buf, sizeof buf);
      if (n <= 0) {
        close(pf.fd);
        fds[k] = -1;
        --open;
        continue;
      }
      pending[k].append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending[k].find('\n')) != std::string::npos;) {
        try {
          out.push_back(FromJson(json::parse(pending[k].substr(0, nl))));
        } catch (const json::exception&) {
          // A garbled report counts as missing: the run then fails below.
        }
        pending[k].erase(0, nl + 1);
        progress.Step();
      }
    }
  }
  bool ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok && out.size() == levels.size();
}

}  // namespace

ToolAction SetupSimulate(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  auto opt = std::make_shared<SimulateOptions>();
  sub.add_option("--levels", opt->levels, "Shown level numbers A-B (or one number); default every level");
  sub.add_option("--tries", opt->tries, "Fights a level may take before it counts as lost")
      ->check(CLI::Range(1, 100))
      ->default_val(3);
  sub.add_option("--jobs", opt->jobs, "Levels played at once (default: one a core)")->check(CLI::Range(1, 256));
  sub.add_flag("--json", opt->json, "Print the reports as one JSON document");
  sub.footer("Each level starts from the economy of a player who won every earlier level at the first try,\n"
             "so the results do not depend on --jobs. Fight length is in game seconds.");
  return [dir, opt] {
    int first = 0, last = 0;
    {
      engine::Engine probe;
      if (!LoadToolContent(*dir, probe, "simulate")) return 1;
      const int count = static_cast<int>(probe.Assets().First<GameDatabase>()->glds.size());
      std::string why;
      if (opt->levels.empty()) {
        last = count - 1;
      } else if (!ParseLevelRange(opt->levels, count, first, last, why)) {
        std::cerr << "merge-battle-tools simulate: --levels: " << why << "\n";
        return 1;
      }
    }
    std::vector<int> levels;
    for (int l = first; l <= last; ++l) levels.push_back(l);
    BalanceBot::Options o;
    o.maxTries = opt->tries;
    int jobs = opt->jobs > 0 ? opt->jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min(jobs, static_cast<int>(levels.size()));

    Progress progress(static_cast<int>(levels.size()), !opt->json && isatty(STDOUT_FILENO));
    std::vector<BalanceBot::LevelReport> reports;
    const bool ok = RunJobs(*dir, levels, jobs, o, progress, reports);
    progress.Clear();
    if (!ok) {
      std::cerr << "merge-battle-tools simulate: a job stopped before playing all its levels\n";
      return 1;
    }
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a.level < b.level; });

    int won = 0;
    double seconds = 0;
    std::vector<int> lost;
    for (const auto& l : reports) {
      won += l.won;
      seconds += l.fightSeconds;
      if (!l.won) lost.push_back(l.level + 1);
    }
    if (opt->json) {
      json doc{{"levels", json::array()}};
      for (const auto& l : reports) doc["levels"].push_back(ToJson(l));
      doc["summary"] = {{"played", reports.size()}, {"won", won}, {"lost", lost}, {"fightSeconds", seconds}};
      std::cout << doc.dump(1) << "\n";
      return 0;
    }
    for (const auto& l : reports)
      std::cout << fmt::format("level {:>3}: {} after {} {}, fight {:6.2f} s, gold {:>14} -> {}\n", l.level + 1,
                               l.won ? "won " : "lost", l.tries, l.tries == 1 ? "try  " : "tries", l.fightSeconds,
                               l.goldBefore, l.goldAfter);
    std::cout << fmt::format("{} levels played, {} won, {} lost; {:.1f} game seconds of fighting", reports.size(), won,
                             lost.size(), seconds);
    if (!lost.empty()) {
      std::cout << "; lost:";
      for (int l : lost) std::cout << " " << l;
    }
    std::cout << "\n";
    return 0;
  };
}

}  // namespace tools
