#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/tools/ToolCommand.h"
#include "engine/core/Engine.h"
#include "game/GameApp.h"
#include "game/data/GameDatabase.h"
#include "game/tools/BalanceBot.h"
#include "game/tools/BalanceReportPage.h"

namespace tools {

namespace {

using json = nlohmann::json;

struct SimulateOptions {
  std::string levels;  // "A-B", empty: every level
  int tries = 3;
  int jobs = 0;  // 0: one a core
  bool json = false;
  bool buyOnly = false;
  std::string html;      // the report page to write, empty: none
  std::string fromJson;  // a saved --json output to report on instead of playing
};

json ToJson(const BalanceBot::LevelReport& l) {
  return json{{"level", l.level + 1},          {"won", l.won},
              {"tries", l.tries},              {"fightSeconds", l.fightSeconds},
              {"goldBefore", l.goldBefore},    {"goldAfter", l.goldAfter},
              {"unspent", l.unspent},          {"environment", l.environment},
              {"board", l.board},              {"enemy", l.enemy}};
}

BalanceBot::LevelReport FromJson(const json& j) {
  BalanceBot::LevelReport l;
  l.level = j.at("level").get<int>() - 1;
  l.won = j.at("won");
  l.tries = j.at("tries");
  l.fightSeconds = j.at("fightSeconds");
  l.goldBefore = j.at("goldBefore");
  l.goldAfter = j.at("goldAfter");
  l.unspent = j.value("unspent", 0.0);
  l.environment = j.value("environment", 0);
  l.board = j.value("board", "");
  l.enemy = j.value("enemy", "");
  return l;
}

json ReportJson(const BalanceBot::Report& r) {
  json levels = json::array();
  for (const auto& l : r.levels) levels.push_back(ToJson(l));
  std::vector<int> lost;
  double seconds = 0;
  for (const auto& l : r.levels) {
    seconds += l.fightSeconds;
    if (!l.won) lost.push_back(l.level + 1);
  }
  const BalanceBot::Summary s = r.Summarize();
  std::string text = r.DescribeSummary();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return {{"levels", levels},
          {"summary",
           {{"played", r.levels.size()},
            {"won", r.levels.size() - lost.size()},
            {"lost", lost},
            {"fightSeconds", seconds},
            {"firstTenFirstTry", s.firstTenFirstTry},
            {"firstTen", s.firstTen},
            {"fromElevenRetried", s.fromElevenRetried},
            {"fromEleven", s.fromEleven},
            {"maxTries", s.maxTries},
            {"shortestFight", s.shortestFight},
            {"longestFight", s.longestFight},
            {"environmentsReached", s.environmentsReached},
            {"environments", s.environments},
            {"meanUnspent", s.meanUnspent},
            {"text", text}}}};
}

// The inverse of ReportJson; throws json::exception on a document of another shape.
BalanceBot::Report ReportFromJson(const json& j) {
  BalanceBot::Report r;
  for (const json& l : j.at("levels")) {
    r.levels.push_back(FromJson(l));
    if (!r.levels.back().won) r.notWinnable.push_back(r.levels.back().level);
  }
  r.environments = j.at("summary").value("environments", 0);
  return r;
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

void PrintLevels(const BalanceBot::Report& r) {
  for (const auto& l : r.levels)
    std::cout << fmt::format("level {:>3}: {} after {} {}, fight {:6.2f} s, gold {:>14} -> {:<14} unspent {:>3.0f}%\n",
                             l.level + 1, l.won ? "won " : "lost", l.tries, l.tries == 1 ? "try  " : "tries",
                             l.fightSeconds, l.goldBefore, l.goldAfter, 100 * l.unspent);
}

void PrintTotals(const BalanceBot::Report& r, const char* who) {
  double seconds = 0;
  for (const auto& l : r.levels) seconds += l.fightSeconds;
  std::cout << fmt::format("{}{} levels played, {} won, {} lost; {:.1f} game seconds of fighting", who,
                           r.levels.size(), r.levels.size() - r.notWinnable.size(), r.notWinnable.size(), seconds);
  if (!r.notWinnable.empty()) {
    std::cout << "; lost:";
    for (int32_t l : r.notWinnable) std::cout << " " << l + 1;
  }
  std::cout << "\n";
}

// The page can only be written at the end of a run of minutes: a folder that cannot take it is
// refused before playing.
bool PageFolderWritable(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(file).parent_path();
  return access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

}  // namespace

ToolAction SetupSimulate(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  auto opt = std::make_shared<SimulateOptions>();
  auto* levels = sub.add_option("--levels", opt->levels, "Shown level numbers A-B (or one number); default every level");
  auto* tries = sub.add_option("--tries", opt->tries, "Fights a level may take before it counts as lost")
                    ->check(CLI::Range(1, 100))
                    ->default_val(3);
  auto* jobs = sub.add_option("--jobs", opt->jobs, "Levels played at once (default: one a core)")->check(CLI::Range(1, 256));
  sub.add_flag("--json", opt->json, "Print the reports as one JSON document");
  auto* buyOnly = sub.add_flag("--buy-only", opt->buyOnly, "Play the bot that only buys (no merges, no formation)");
  sub.add_option("--html", opt->html,
                 "Write the balance report page (one HTML file); without --buy-only the bot that only buys\n"
                 "is played too and drawn beside the full bot")
      ->type_name("FILE");
  sub.add_option("--from-json", opt->fromJson, "Report on a saved --json output instead of playing")
      ->type_name("FILE")
      ->excludes(levels)
      ->excludes(tries)
      ->excludes(jobs)
      ->excludes(buyOnly);
  sub.footer("Each level starts from the economy of a player who won every earlier level at the first try,\n"
             "so the results do not depend on --jobs. Fight length is in game seconds.");
  return [dir, opt] {
    const auto fault = [](const std::string& what) {
      std::cerr << "merge-battle-tools simulate: " << what << "\n";
      return 1;
    };
    if (!opt->html.empty() && !PageFolderWritable(opt->html))
      return fault(fmt::format("--html: {}: cannot be written: {}", opt->html, std::strerror(errno)));

    BalanceBot::Report main, other;  // `other`: the bot that only buys beside the full bot
    bool mainBuysOnly = opt->buyOnly, withOther = false;
    int maxTries = opt->tries;
    if (!opt->fromJson.empty()) {
      std::ifstream in(opt->fromJson);
      if (!in) return fault(fmt::format("--from-json: {}: cannot be read", opt->fromJson));
      try {
        const json doc = json::parse(in);
        main = ReportFromJson(doc);
        mainBuysOnly = doc.value("bot", "full") == "buy-only";
        maxTries = doc.value("tries", 0);
        if (doc.contains("buyOnly")) {
          other = ReportFromJson(doc.at("buyOnly"));
          withOther = true;
        }
      } catch (const json::exception& e) {
        return fault(fmt::format("--from-json: {}: not a simulate report: {}", opt->fromJson, e.what()));
      }
    } else {
      int first = 0, last = 0, environments = 0;
      {
        engine::Engine probe;
        if (!LoadToolContent(*dir, probe, "simulate")) return 1;
        const GameDatabase* db = probe.Assets().First<GameDatabase>();
        const int count = static_cast<int>(db->glds.size());
        environments = static_cast<int>(db->environments.size());
        std::string why;
        if (opt->levels.empty()) {
          last = count - 1;
        } else if (!ParseLevelRange(opt->levels, count, first, last, why)) {
          return fault("--levels: " + why);
        }
      }
      std::vector<int> levels;
      for (int l = first; l <= last; ++l) levels.push_back(l);
      BalanceBot::Options o;
      o.maxTries = opt->tries;
      o.mergeAndArrange = !opt->buyOnly;
      int jobs = opt->jobs > 0 ? opt->jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      jobs = std::min(jobs, static_cast<int>(levels.size()));
      withOther = !opt->html.empty() && !opt->buyOnly;

      const int runs = withOther ? 2 : 1;
      Progress progress(static_cast<int>(levels.size()) * runs, !opt->json && isatty(STDOUT_FILENO));
      for (int run = 0; run < runs; ++run) {
        BalanceBot::Report& r = run == 0 ? main : other;
        if (run == 1) o.mergeAndArrange = false;
        if (!RunJobs(*dir, levels, jobs, o, progress, r.levels)) {
          progress.Clear();
          return fault("a job stopped before playing all its levels");
        }
        std::sort(r.levels.begin(), r.levels.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
        for (const auto& l : r.levels)
          if (!l.won) r.notWinnable.push_back(l.level);
        r.environments = environments;
      }
      progress.Clear();
    }

    if (opt->json) {
      json doc = ReportJson(main);
      doc["bot"] = mainBuysOnly ? "buy-only" : "full";
      doc["tries"] = maxTries;
      if (withOther) doc["buyOnly"] = ReportJson(other);
      std::cout << doc.dump(1) << "\n";
    } else {
      PrintLevels(main);
      PrintTotals(main, mainBuysOnly ? "the bot that only buys: " : "");
      std::cout << main.DescribeSummary();
      if (withOther) PrintTotals(other, "the bot that only buys: ");
    }
    if (!opt->html.empty()) {
      BalanceReportPage::Input page;
      page.full = mainBuysOnly ? nullptr : &main;
      page.buyOnly = mainBuysOnly ? &main : withOther ? &other : nullptr;
      page.maxTries = maxTries;
      page.source = opt->fromJson.empty() ? *dir : opt->fromJson;
      std::string error;
      if (!BalanceReportPage::Write(opt->html, BalanceReportPage::Html(page), &error)) return fault("--html: " + error);
      if (!opt->json) std::cout << "report page written to " << opt->html << "\n";
    }
    return 0;
  };
}

}  // namespace tools
