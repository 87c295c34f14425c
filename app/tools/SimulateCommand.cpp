/*
 * Plays levels with the balance bot, or reads back a saved run, and reports the result as text,
 * JSON or an HTML page. The action first fills one BalanceBot::Report, or two when the buy-only
 * bot is wanted beside the full one, and then prints. Playing goes through RunJobs, which with
 * several jobs gives each thread a Worker and hands out levels from a shared counter; Progress has
 * no lock and is stepped by the calling thread alone. ReportJson and ReportFromJson must agree on
 * their keys, as --from-json reads what --json wrote. Level numbers are 0-based inside and shown
 * from 1.
 */
#include <fmt/format.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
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

// Keys read with at() are required and throw when absent; the last four have defaults, so a
// document without them still loads. The level goes back from the shown number to the index, 1 to
// 0.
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
    // Rebuilt from the won flags; the summary's own list of lost levels is not read. The number of
    // environments cannot be derived this way, so it does come from the summary.
    if (!r.levels.back().won) r.notWinnable.push_back(r.levels.back().level);
  }
  r.environments = j.at("summary").value("environments", 0);
  return r;
}

// One engine a worker, made once (content, scenes, interface pictures) and reset for every level:
// its store emptied, the level seeded and Main reloaded on a zero clock, so a level plays the
// same whichever worker plays it and whatever it played before.
class Worker {
 public:
  bool Start(const std::string& dir) {
    if (!LoadToolContent(dir, engine_, "simulate")) return false;
    game::SetUpGame(engine_);
    engine_.Boot(0);
    return true;
  }
  BalanceBot::LevelReport Play(int level, const BalanceBot::Options& o) {
    engine::Engine::Scope current(engine_);
    BalanceBot::PrepareStore(engine_);
    // The economy is worked out from the level index, not carried over from the last level played,
    // which lets RunJobs hand out levels in any order.
    BalanceBot::Economy eco = BalanceBot::EconomyBefore(level);
    return BalanceBot::PlayLevel(engine_, level, eco, o);
  }

 private:
  engine::Engine engine_;
};

class Progress {
 public:
  Progress(int total, bool shown) : total_(total), shown_(shown) { Draw(); }
  void Step() {
    ++done_;
    Draw();
  }
  // Goes back to the first column and erases to the end of the line, so what is printed next does
  // not mix with the bar.
  void Clear() {
    if (shown_) std::cout << "\r\033[K" << std::flush;
  }

 private:
  void Draw() {
    if (!shown_) return;
    constexpr int kWidth = 30;
    // Integer division rounds down: 5 of 20 levels give 5 * 30 / 20 = 7 marks and 23 blanks. Zero
    // levels count as a full bar, which avoids dividing by zero.
    const int filled = total_ ? done_ * kWidth / total_ : kWidth;
    std::cout << "\r[" << std::string(static_cast<size_t>(filled), '#')
              << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << done_ << "/" << total_ << " levels"
              << std::flush;
  }
  int total_, done_ = 0;
  bool shown_;
};

// The cores this process may run on (its affinity mask, as `taskset` sets it), at least one.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // With a mask of four cores on a larger machine this gives 4. The fallback needs its own
  // minimum, since hardware_concurrency may return 0.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Every job is a thread with an engine of its own (engines share nothing); each takes the next
// level not yet taken. The results come back in any order; the caller sorts them.
bool RunJobs(const std::string& dir, const std::vector<int>& levels, int jobs, const BalanceBot::Options& o,
             Progress& progress, std::vector<BalanceBot::LevelReport>& out) {
  if (jobs <= 1) {
    Worker w;
    if (!w.Start(dir)) return false;
    for (int level : levels) {
      out.push_back(w.Play(level, o));
      progress.Step();
    }
    return true;
  }
  // Guards done, running and failed; next is atomic, so threads take levels without the lock.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<BalanceBot::LevelReport> done;
  std::atomic<size_t> next{0};
  // Starts at the full count before any thread exists, so the wait below cannot end early because
  // some threads have not begun.
  int running = jobs;
  bool failed = false;
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j)
    threads.emplace_back([&] {
      Worker w;
      const bool ok = w.Start(dir);
      // ok is tested first, so a worker that failed to start takes no level and leaves them to the
      // others. next++ gives an index to one thread only; running past the end is what stops the
      // loop.
      for (size_t i; ok && (i = next++) < levels.size();) {
        BalanceBot::LevelReport r = w.Play(levels[i], o);
        std::lock_guard lock(mutex);
        done.push_back(std::move(r));
        changed.notify_one();
      }
      // Reached after a failed start as well: without the decrement the calling thread would wait
      // forever.
      std::lock_guard lock(mutex);
      failed = failed || !ok;
      --running;
      changed.notify_one();
    });
  {
    std::unique_lock lock(mutex);
    for (size_t shown = 0;;) {
      // The predicate is checked before sleeping, so a notification sent earlier is not lost, and
      // one wake-up may cover several reports.
      changed.wait(lock, [&] { return done.size() > shown || running == 0; });
      for (; shown < done.size(); ++shown) progress.Step();
      if (running == 0) break;
    }
  }
  // The threads hold references to the locals above, so they have to end before this function
  // returns; after that, done is read without the lock.
  for (auto& t : threads) t.join();
  out.insert(out.end(), done.begin(), done.end());
  // A worker that could not start fails the run even if the others played all the levels.
  return !failed && done.size() == levels.size();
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
    // notWinnable holds 0-based indices, so index 4 is printed as level 5.
    for (int32_t l : r.notWinnable) std::cout << " " << l + 1;
  }
  std::cout << "\n";
}

// The page can only be written at the end of a run of minutes: a folder that cannot take it is
// refused before playing.
bool PageFolderWritable(const std::string& file) {
  namespace fs = std::filesystem;
  // A bare file name has an empty parent, which stands for the current folder: report.html tests
  // the dot, out/report.html tests out.
  const fs::path dir = fs::path(file).parent_path();
  return access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

}  // namespace

ToolAction SetupSimulate(CLI::App& sub) {
  auto dir = AddContentOption(sub);
  auto opt = std::make_shared<SimulateOptions>();
  // The option pointers are kept so that --from-json can exclude them below: those settings steer
  // a run and have no effect on a saved one.
  auto* levels = sub.add_option("--levels", opt->levels, "Shown level numbers A-B (or one number); default every level");
  auto* tries = sub.add_option("--tries", opt->tries, "Fights a level may take before it counts as lost")
                    ->check(CLI::Range(1, 100))
                    ->default_val(3);
  auto* jobs = sub.add_option("--jobs", opt->jobs, "Levels played at once, each on a thread (default: one a core this process may use)")->check(CLI::Range(1, 256));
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
    // access has left its reason in errno, which strerror reads here, so no other call should be
    // put in between.
    if (!opt->html.empty() && !PageFolderWritable(opt->html))
      return fault(fmt::format("--html: {}: cannot be written: {}", opt->html, std::strerror(errno)));

    BalanceBot::Report main, other;  // `other`: the bot that only buys beside the full bot
    bool mainBuysOnly = opt->buyOnly, withOther = false;
    int maxTries = opt->tries;
    if (!opt->fromJson.empty()) {
      std::ifstream in(opt->fromJson);
      if (!in) return fault(fmt::format("--from-json: {}: cannot be read", opt->fromJson));
      // Parsing, missing keys and values of the wrong type all throw json::exception, so one
      // handler covers them. A document without bot counts as the full bot, and one without its
      // own tries gives 0.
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
        // The block ends this engine before the workers build theirs; the level range and the
        // environment count outlive it.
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
      int jobs = opt->jobs > 0 ? opt->jobs : UsableCores();
      // No more jobs than levels, as a surplus worker would load a whole engine and find nothing
      // to play: 3 levels on 8 cores use 3.
      jobs = std::min(jobs, static_cast<int>(levels.size()));
      withOther = !opt->html.empty() && !opt->buyOnly;

      const int runs = withOther ? 2 : 1;
      // Both runs share one bar, so 100 levels with two bots count to 200. It stays hidden when
      // stdout is not a terminal or carries JSON.
      Progress progress(static_cast<int>(levels.size()) * runs, !opt->json && isatty(STDOUT_FILENO));
      for (int run = 0; run < runs; ++run) {
        BalanceBot::Report& r = run == 0 ? main : other;
        if (run == 1) o.mergeAndArrange = false;
        if (!RunJobs(*dir, levels, jobs, o, progress, r.levels)) {
          progress.Clear();
          return fault("a job stopped before playing all its levels");
        }
        // Threads finish in any order; sorting first also leaves notWinnable ascending.
        std::sort(r.levels.begin(), r.levels.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
        for (const auto& l : r.levels)
          if (!l.won) r.notWinnable.push_back(l.level);
        r.environments = environments;
      }
      progress.Clear();
    }

    if (opt->json) {
      json doc = ReportJson(main);
      // bot, tries and buyOnly are the keys --from-json looks for, so renaming one here means
      // changing it there.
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
      // Null stands for a bot without a report; page points into main and other, which outlive it.
      page.buyOnly = mainBuysOnly ? &main : withOther ? &other : nullptr;
      page.maxTries = maxTries;
      page.source = opt->fromJson.empty() ? *dir : opt->fromJson;
      std::string error;
      if (!BalanceReportPage::Write(opt->html, BalanceReportPage::Html(page), &error)) return fault("--html: " + error);
      // Left out with --json, where stdout has to stay one JSON document.
      if (!opt->json) std::cout << "report page written to " << opt->html << "\n";
    }
    return 0;
  };
}

}  // namespace tools
