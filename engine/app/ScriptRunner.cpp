#include "engine/app/ScriptRunner.h"

#include <malloc.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Utf8.h"
#include "engine/core/Screen.h"
#include "engine/platform/Connectivity.h"

namespace engine::app {

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

void NeedArgs(const std::vector<std::string>& a, size_t n, const char* usage) {
  if (a.size() != n) throw ScriptError(std::string("expected: ") + usage);
}

// Commands that give no input: they may run before the scene has started.
bool NeedsStartedScene(const std::string& command) {
  static const char* const passive[] = {"set", "dump", "wait", "frames", "scene", "online"};
  for (const char* p : passive)
    if (command == p) return false;
  return true;
}

// A whole number of script words: no sign tricks, no wrap.
long long ParseWhole(const std::string& s, const char* what) {
  long long v = 0;
  size_t used = 0;
  try {
    v = std::stoll(s, &used);
  } catch (const std::out_of_range&) {
    throw ScriptError(std::string(what) + " is out of range, got '" + s + "'");
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a whole number, got '" + s + "'");
  }
  if (used != s.size()) throw ScriptError(std::string(what) + " must be a whole number, got '" + s + "'");
  return v;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), log_(std::make_unique<LogCapture>()) {
  AddBuiltins();
  AddDumpField("scene", [this] {
    auto* s = engine_.Scenes().ActiveScene();
    return s ? nlohmann::json(s->Name()) : nlohmann::json(nullptr);
  });
  AddDumpField("frame", [this] { return nlohmann::json(engine_.GetTime().frameCount); });
  AddDumpField("time", [this] { return nlohmann::json(std::round(engine_.GetTime().time * 1000) / 1000); });
  // Bytes of the live heap (glibc's count), for soak tests.
  AddDumpField("heap", [] {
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

void ScriptRunner::AddCommand(const std::string& name, Command command, std::string usage) {
  commands_[name] = Entry{std::move(command), std::move(usage)};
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
  if (v < INT_MIN || v > INT_MAX) throw ScriptError(std::string(what) + " is out of range, got '" + s + "'");
  return int(v);
}

double ScriptRunner::ParseNumber(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a number, got '" + s + "'");
  }
}

void ScriptRunner::StepFrames(int frames) {
  for (int i = 0; i < frames && !engine_.QuitRequested(); ++i) {
    engine_.Step(frameStep_);
    stepped_ = true;
    if (afterFrame) afterFrame();
  }
}

void ScriptRunner::StepSeconds(double seconds) {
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
  logShown_ = entries.size();
  j["log"] = lines;
  return j;
}

void ScriptRunner::AddBuiltins() {
  auto pointer = [](const std::vector<std::string>& a) {
    auto coordinate = [](const std::string& word, const char* what) {
      const double v = ParseNumber(word, what);
      if (std::abs(v) > 1e6) throw ScriptError(std::string(what) + " is out of range, got '" + word + "'");
      return float(v);
    };
    const float x = coordinate(a[0], "X");  // X first: a wrong X is blamed before Y
    return glm::vec2(x, coordinate(a[1], "Y"));
  };
  AddCommand("wait", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 1, "wait SECONDS");
    double s = ParseNumber(a[0], "SECONDS");
    if (s < 0) throw ScriptError("SECONDS must not be negative");
    if (s / r.FrameStep() > kMaxFrames)
      throw ScriptError("SECONDS is out of range (at most " + std::to_string(int(kMaxFrames * r.FrameStep())) +
                        "), got '" + a[0] + "'");
    r.StepSeconds(s);
  }, "wait SECONDS");
  AddCommand("frames", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 1, "frames N");
    const long long n = ParseWhole(a[0], "N");
    if (n < 0) throw ScriptError("N must not be negative");
    if (n > kMaxFrames) throw ScriptError("N is out of range (at most " + std::to_string(kMaxFrames) + "), got '" + a[0] + "'");
    r.StepFrames(int(n));
  }, "frames N");
  AddCommand("key", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 1, "key NAME");
    if (!Input::IsKeyName(a[0])) throw ScriptError("NAME is not a key name, got '" + a[0] + "'");
    auto& in = r.GetEngine().GetInput();
    in.QueueKey(a[0], true);
    r.StepFrames(1);
    in.QueueKey(a[0], false);
    r.StepFrames(1);
  }, "key NAME");
  AddCommand("move", [pointer](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 2, "move X Y");
    r.GetEngine().GetInput().QueuePointerMove(pointer(a));
    r.StepFrames(1);
  }, "move X Y");
  AddCommand("press", [pointer](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 2, "press X Y");
    auto& in = r.GetEngine().GetInput();
    in.QueuePointerMove(pointer(a));
    in.QueueButton(0, true);
    r.StepFrames(1);
  }, "press X Y");
  AddCommand("release", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 0, "release");
    r.GetEngine().GetInput().QueueButton(0, false);
    r.StepFrames(1);
  }, "release");
  AddCommand("tap", [pointer](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 2, "tap X Y");
    auto& in = r.GetEngine().GetInput();
    in.QueuePointerMove(pointer(a));
    in.QueueButton(0, true);
    r.StepFrames(1);
    in.QueueButton(0, false);
    r.StepFrames(1);
  }, "tap X Y");
  AddCommand("set", [](ScriptRunner& r, const auto& words) {
    // A key with spaces is quoted: set "Sound On" 0.
    std::vector<std::string> a = words;
    if (!a.empty() && a[0].starts_with('"')) {
      size_t last = 0;
      while (last < a.size() && !(a[last].size() > (last == 0 ? 1u : 0u) && a[last].ends_with('"'))) ++last;
      if (last == a.size()) throw ScriptError("KEY: a quoted key needs its closing '\"'");
      std::string key = a[0];
      for (size_t i = 1; i <= last; ++i) key += " " + a[i];
      key = key.substr(1, key.size() - 2);
      if (key.empty()) throw ScriptError("KEY must not be empty");
      a.erase(a.begin() + 1, a.begin() + long(last) + 1);
      a[0] = key;
    }
    if (a.size() < 2) throw ScriptError("expected: set KEY VALUE");
    std::string value = a[1];
    for (size_t i = 2; i < a.size(); ++i) value += " " + a[i];
    auto& store = r.GetEngine().Store();
    // A key keeps the type it already has; new whole numbers are stored as integers, anything
    // else as text; "str:" forces text.
    auto existing = store.Values().find(a[0]);
    if (existing != store.Values().end() && std::holds_alternative<std::string>(existing->second) &&
        value.rfind("str:", 0) != 0) {
      store.SetString(a[0], value);
      store.Save();
      return;
    }
    if (existing != store.Values().end() && std::holds_alternative<int>(existing->second) &&
        value.rfind("str:", 0) != 0) {
      store.SetInt(a[0], ParseInt(value, "VALUE"));
      store.Save();
      return;
    }
    if (value.rfind("str:", 0) == 0) {
      store.SetString(a[0], value.substr(4));
    } else {
      try {
        size_t used = 0;
        long long v = std::stoll(value, &used);
        if (used == value.size() && v >= INT32_MIN && v <= INT32_MAX) store.SetInt(a[0], int(v));
        else store.SetString(a[0], value);
      } catch (const std::exception&) {
        store.SetString(a[0], value);
      }
    }
    store.Save();
  }, "set KEY VALUE (a KEY with spaces in double quotes)");
  AddCommand("scene", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 1, "scene NAME");
    auto& sm = r.GetEngine().Scenes();
    if (sm.BuildIndexOf(a[0]) < 0) throw ScriptError("no scene named '" + a[0] + "' in the build list");
    sm.LoadScene(a[0]);
    r.StepFrames(1);
  }, "scene NAME");
  AddCommand("online", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 1, "online on|off");
    if (a[0] != "on" && a[0] != "off") throw ScriptError("expected: online on|off");
    Connectivity::SetOverride(a[0] == "on");
    r.StepFrames(1);
  }, "online on|off");
  AddCommand("dump", [](ScriptRunner& r, const auto& a) {
    NeedArgs(a, 0, "dump");
    r.out_ << r.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  }, "dump");
}

void ScriptRunner::RunLine(const std::string& raw) {
  std::string line = raw.substr(0, raw.find('#'));
  auto words = Split(line);
  if (words.empty()) return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) throw ScriptError("unknown command '" + words[0] + "'");
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (NeedsStartedScene(words[0])) WaitForStartedScene();
  it->second.command(*this, args);
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName, std::ostream& err) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (engine_.QuitRequested()) break;
    try {
      RunLine(line);
    } catch (const ScriptError& e) {
      err << ToValidUtf8(sourceName + ":" + std::to_string(number) + ": " + e.what()) << std::endl;
      return 2;
    }
  }
  return 0;
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
  std::ifstream f(path);
  if (!f) {
    err << path << ": cannot read the script" << std::endl;
    return 2;
  }
  std::stringstream buf;
  buf << f.rdbuf();
  return RunText(buf.str(), path, err);
}

}  // namespace engine::app
