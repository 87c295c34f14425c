/*
 * Runs an automation script against the engine, line by line. LoadText splits the text and finds
 * `boot`; RunHead and RunRest then run the lines on either side of it through RunLines, which
 * turns a thrown ScriptError into a printed message and an exit code. RunLine looks the first word
 * up in the command table and calls its function, which calls back into the runner to step frames,
 * parse arguments or read dump fields. A script must be loaded before either half runs, and a
 * caller that builds the first scene itself does so between the two.
 */
#include "engine/app/ScriptRunner.h"

#include <malloc.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"

namespace engine::app {

namespace {

// Splits at runs of whitespace, so there are no empty words and the '\r' of a CRLF line vanishes.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

}  // namespace

void NeedArgs(const ScriptArgs& a, size_t n, const char* usage) {
  if (a.size() != n) throw ScriptError(std::string("expected: ") + usage);
}

long long ScriptRunner::ParseWhole(const std::string& s, const char* what) {
  long long v = 0;
  size_t used = 0;
  try {
    v = std::stoll(s, &used);
  } catch (const std::out_of_range&) {
    throw ScriptError(std::string(what) + " is out of range, got '" + s + "'");
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a whole number, got '" + s + "'");
  }
  // stoll stops quietly at the first character it cannot use: "12.5" gives 12 with 2 of 4
  // characters used, and is refused here.
  if (used != s.size()) throw ScriptError(std::string(what) + " must be a whole number, got '" + s + "'");
  return v;
}

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), log_(std::make_unique<LogCapture>()) {
  for (auto table : {PointerCommands(), SceneCommands(), StoreCommands(), DumpCommands(), ReplayCommands()}) AddCommands(table);
  // The fields capture `this` and are read when a dump or an `expect` asks, so they show the state
  // of that moment.
  AddDumpField("scene", [this] {
    auto* s = engine_.Scenes().ActiveScene();
    return s ? nlohmann::json(s->Name()) : nlohmann::json(nullptr);
  });
  AddDumpField("frame", [this] { return nlohmann::json(engine_.GetTime().frameCount); });
  // Rounded to milliseconds: 1.23456 is dumped as 1.235.
  AddDumpField("time", [this] { return nlohmann::json(std::round(engine_.GetTime().time * 1000) / 1000); });
  // Bytes of the live heap (glibc's count), for soak tests.
  AddDumpField("heap", [] {
    // glibc counts blocks it got by mmap apart from the rest, so large allocations show up only in
    // hblkhd.
    const struct mallinfo2 m = mallinfo2();
    return nlohmann::json(uint64_t(m.uordblks + m.hblkhd));
  });
  AddDumpField("store", [this] {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : engine_.Store().Values()) {
      if (auto* i = std::get_if<int>(&v)) j[k] = *i;
      else j[k] = std::get<std::string>(v);
    }
    return j;
  });
}

ScriptRunner::~ScriptRunner() = default;

// Commands added this way have no description and are neither direct nor wholeLine; those flags
// can be set only through a table.
void ScriptRunner::AddCommand(const std::string& name, Command command, std::string usage, ScriptCommand::Kind kind) {
  commands_[name] = Entry{std::move(command), std::move(usage), "", kind};
}

void ScriptRunner::AddCommands(std::span<const ScriptCommand> table) {
  for (const ScriptCommand& c : table) commands_[c.name] = Entry{c.run, c.usage, c.what, c.kind, c.direct, c.wholeLine};
}

std::string ScriptRunner::Help() const {
  std::string out;
  for (const auto& [name, entry] : commands_) {
    std::string line = entry.usage.empty() ? name : entry.usage;
    // Descriptions line up at column 30: "wait SECONDS" has 12 characters and gets 18 blanks. A
    // usage of 30 or more gets one.
    if (!entry.what.empty()) line += std::string(line.size() < 30 ? 30 - line.size() : 1, ' ') + entry.what;
    out += line + "\n";
  }
  return out;
}

void ScriptRunner::AddDumpField(const std::string& key, DumpField field) {
  for (auto& [k, f] : dumpFields_)
    if (k == key) {
      f = std::move(field);
      return;
    }
  dumpFields_.emplace_back(key, std::move(field));
}

int ScriptRunner::ParseInt(const std::string& s, const char* what) {
  const long long v = ParseWhole(s, what);
  // 3000000000 fits a long long but not an int, so it is refused rather than wrapped.
  if (v < INT_MIN || v > INT_MAX) throw ScriptError(std::string(what) + " is out of range, got '" + s + "'");
  return int(v);
}

double ScriptRunner::ParseNumber(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // stod also accepts "inf" and "nan", which no range check downstream should have to handle.
    // This throw lands in the catch below, so every bad number gets the same message.
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a number, got '" + s + "'");
  }
}

void ScriptRunner::StepFrames(int frames) {
  // A quit request ends the loop early, so fewer frames than asked may run. beforeFrame must come
  // ahead of Step, while the input the frame will apply is still there to be recorded.
  for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) {
    if (beforeFrame) beforeFrame(frameStep_);
    engine_.Step(frameStep_);
    stepped_ = true;
    if (afterFrame) afterFrame();
  }
}

void ScriptRunner::StepSeconds(double seconds) {
  // A started frame counts whole: 0.02 s at 1/60 is 1.2 frames and steps 2. The small subtraction
  // absorbs rounding, so a quotient of 60.0000004 gives 60, not 61.
  StepFrames(int(std::ceil(seconds / frameStep_ - 1e-6)));
}

bool ScriptRunner::SceneStarted() const {
  // A scene built in a frame starts in that frame; one built outside any frame (at boot) starts
  // in the next, and a pending load is built by the next.
  return stepped_ && !engine_.Scenes().HasPending();
}

void ScriptRunner::WaitForStartedScene() {
  // A few frames at most: a load that stays pending must not hang the script.
  for (int i = 0; i < 10 && !SceneStarted() && !engine_.QuitRequested(); ++i) StepFrames(1);
}

nlohmann::json ScriptRunner::Dump() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, f] : dumpFields_) j[k] = f();
  nlohmann::json lines = nlohmann::json::array();
  auto& entries = log_->Entries();
  for (size_t i = logShown_; i < entries.size(); ++i)
    lines.push_back(std::string(ToString(entries[i].level)) + ": " + entries[i].text);
  // Each dump holds only the log lines since the one before. FieldValue leaves this mark alone, so
  // an `expect` uses up no log lines.
  logShown_ = entries.size();
  j["log"] = lines;
  return j;
}

void ScriptRunner::RunLine(const std::string& raw) {
  std::string line = raw.substr(0, raw.find('#'));
  auto words = Split(line);
  if (words.empty()) return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) throw ScriptError("unknown command '" + words[0] + "'");
  std::vector<std::string> args(words.begin() + 1, words.end());
  // Taken from the raw line because '#' may be part of the value: `expect scene "A #2"` passes the
  // single argument `scene "A #2"`.
  if (it->second.wholeLine) {
    // The rest of the raw line, past the name and one run of blanks.
    const size_t name = raw.find(words[0]);
    size_t rest = raw.find_first_not_of(" \t", name + words[0].size());
    std::string tail = rest == std::string::npos ? "" : raw.substr(rest);
    while (!tail.empty() && (tail.back() == '\r' || tail.back() == ' ' || tail.back() == '\t')) tail.pop_back();
    args = tail.empty() ? std::vector<std::string>{} : std::vector<std::string>{tail};
  }
  // The wait may step frames, so it comes before the line is reported; a recording then places the
  // command after those frames.
  if (it->second.kind == ScriptCommand::Kind::Input) WaitForStartedScene();
  if (it->second.direct && onDirectCommand) {
    std::string joined = words[0];
    for (auto& w : args) joined += " " + w;
    onDirectCommand(joined);
  }
  it->second.command(*this, args);
}

void ScriptRunner::LoadText(const std::string& text, const std::string& sourceName) {
  source_ = sourceName;
  lines_.clear();
  bootLine_ = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    lines_.push_back(line);
    const auto words = Split(line.substr(0, line.find('#')));
    // Only the first `boot` counts, stored as a 1-based line number so that 0 can mean none.
    if (!bootLine_ && !words.empty() && words[0] == "boot") bootLine_ = int(lines_.size());
  }
}

bool ScriptRunner::Load(const std::string& path, std::ostream& err) {
  std::ifstream f(path);
  if (!f) {
    err << path << ": cannot read the script" << std::endl;
    return false;
  }
  std::stringstream buf;
  buf << f.rdbuf();
  LoadText(buf.str(), path);
  return true;
}

// Runs the 0-based lines from `from` up to but not including `to`. A quit request ends the run
// with 0, as if the script had finished.
int ScriptRunner::RunLines(int from, int to, bool head, std::ostream& err) {
  err_ = &err;
  for (int i = from; i < to; ++i) {
    line_ = i + 1;
    if (engine_.QuitRequested()) break;
    try {
      if (head) {
        const auto words = Split(lines_[size_t(i)].substr(0, lines_[size_t(i)].find('#')));
        if (words.empty()) continue;
        auto it = commands_.find(words[0]);
        // An unknown name passes this test on purpose of order: RunLine then reports it as
        // unknown.
        if (it != commands_.end() && it->second.kind != ScriptCommand::Kind::Setup)
          throw ScriptError("'" + words[0] + "' cannot come before boot (only setup commands: options, set, recorded)");
      }
      RunLine(lines_[size_t(i)]);
    } catch (const ScriptError& e) {
      err << ToValidUtf8(source_ + ":" + std::to_string(line_) + ": " + e.what()) << std::endl;
      err_ = nullptr;
      // ExpectError derives from ScriptError, so both arrive here and the cast picks 3 or 2.
      return dynamic_cast<const ExpectError*>(&e) ? kExpectFailed : kScriptFailed;
    }
  }
  err_ = nullptr;
  return 0;
}

int ScriptRunner::RunHead(std::ostream& err) { return bootLine_ ? RunLines(0, bootLine_ - 1, true, err) : 0; }

int ScriptRunner::RunRest(std::ostream& err) { return RunLines(bootLine_, int(lines_.size()), false, err); }

// Static and without side effects, so the options can be read before there is a runner. What was
// collected counts only once `boot` is reached.
std::vector<std::pair<int, std::vector<std::string>>> ScriptRunner::HeadOptions(const std::string& text) {
  std::vector<std::pair<int, std::vector<std::string>>> out;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto words = Split(line.substr(0, line.find('#')));
    if (words.empty()) continue;
    if (words[0] == "boot") return out;
    if (words[0] == "options") out.emplace_back(number, std::vector<std::string>(words.begin() + 1, words.end()));
  }
  return {};  // no boot line: no head
}

bool ScriptRunner::Uses(const std::string& name) const {
  for (auto& l : lines_) {
    auto words = Split(l.substr(0, l.find('#')));
    if (!words.empty() && words[0] == name) return true;
  }
  return false;
}

// A field may itself be null, as "scene" is with no active scene; HasDumpField tells that from an
// unknown key.
nlohmann::json ScriptRunner::FieldValue(const std::string& key) {
  for (auto& [k, f] : dumpFields_)
    if (k == key) return f();
  return nullptr;
}

bool ScriptRunner::HasDumpField(const std::string& key) const {
  for (auto& [k, f] : dumpFields_)
    if (k == key) return true;
  return false;
}

void ScriptRunner::Warn(const std::string& message) {
  // err_ is set while RunLines is running; outside it warnings go to cerr.
  std::ostream& to = err_ ? *err_ : std::cerr;
  to << ToValidUtf8(source_ + ":" + std::to_string(line_) + ": warning: " + message) << std::endl;
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName, std::ostream& err) {
  LoadText(text, sourceName);
  const int rc = RunHead(err);
  // A failed head returns its code and the rest is not run.
  return rc ? rc : RunRest(err);
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
  if (!Load(path, err)) return kScriptFailed;
  const int rc = RunHead(err);
  return rc ? rc : RunRest(err);
}

}  // namespace engine::app
