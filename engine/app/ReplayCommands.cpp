// The script's commands that a recording is made of beyond input: what it was recorded with,
// the frame each input reached, the frame's delta, and the state it ended in.
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace engine::app {
namespace {

// recorded version V content C: a difference from this program is told once, not fatal (the
// replay may still show the problem).
void Recorded(ScriptRunner& r, const ScriptArgs& a) {
  if (a.size() % 2) throw ScriptError("expected: recorded version V content CHECKSUM");
  for (size_t i = 0; i < a.size(); i += 2) {
    const std::string& mine = a[i] == "version" ? r.version : a[i] == "content" ? r.contentChecksum : std::string();
    if (a[i] != "version" && a[i] != "content") throw ScriptError("recorded: unknown field '" + a[i] + "'");
    if (!mine.empty() && mine != a[i + 1])
      r.Warn(fmt::format("recorded with {} {}, this is {}: the replay may differ", a[i], a[i + 1], mine));
  }
}

// Applied before the program starts (the command line is read again with them); here nothing.
void Options(ScriptRunner&, const ScriptArgs&) {}

// The head ends here; the first scene is built after it.
void Boot(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 0, "boot");
  if (r.Line() != 0 && r.GetEngine().GetTime().frameCount > 0) throw ScriptError("boot may stand only once, before any frame");
}

void At(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "at FRAME");
  const long long want = ScriptRunner::ParseWhole(a[0], "FRAME");
  const long long now = r.GetEngine().GetTime().frameCount;
  if (want < now) throw ScriptError(fmt::format("frame {} is in the past (the game is at frame {})", want, now));
  if (want - now > ScriptRunner::kMaxFrames)
    throw ScriptError(fmt::format("frame {} is too far ahead (at most {} frames a line)", want, ScriptRunner::kMaxFrames));
  r.StepFrames(int(want - now));
}

void Dt(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "dt SECONDS");
  const double s = ScriptRunner::ParseNumber(a[0], "SECONDS");
  if (s < 0 || s > 10) throw ScriptError("SECONDS must be 0 to 10, got '" + a[0] + "'");
  r.SetFrameStep(std::stof(a[0]));  // the float the recording stepped, digit for digit
}

void Speed(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "speed N");
  const double n = ScriptRunner::ParseNumber(a[0], "N");
  if (n < 0 || n > 1000) throw ScriptError("N must be 0 (as fast as it can) to 1000, got '" + a[0] + "'");
  r.SetSpeed(n);
}

void Screenshot(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "screenshot FILE");
  if (!r.screenshot) throw ScriptError("no picture can be made in this run");
  std::string error;
  if (!r.screenshot(a[0], &error)) throw ScriptError("cannot write the screenshot " + a[0] + ": " + error);
}

// The first place where two values differ, as "key.sub[2]: expected A, got B".
std::string FirstDifference(const std::string& path, const nlohmann::json& want, const nlohmann::json& got) {
  if (want.is_object() && got.is_object()) {
    for (auto& [k, v] : want.items()) {
      if (!got.contains(k)) return fmt::format("{}.{}: expected {}, missing", path, k, v.dump());
      if (v != got[k]) return FirstDifference(path + "." + k, v, got[k]);
    }
    for (auto& [k, v] : got.items())
      if (!want.contains(k)) return fmt::format("{}.{}: not expected, got {}", path, k, v.dump());
  }
  if (want.is_array() && got.is_array() && want.size() == got.size())
    for (size_t i = 0; i < want.size(); ++i)
      if (want[i] != got[i]) return FirstDifference(fmt::format("{}[{}]", path, i), want[i], got[i]);
  auto shown = [](const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
  return fmt::format("{}: expected {}, got {}", path, shown(want), shown(got));
}

void Expect(ScriptRunner& r, const ScriptArgs& a) {
  if (a.size() != 1) throw ScriptError("expected: expect KEY VALUE");
  const std::string& line = a[0];
  const size_t space = line.find_first_of(" \t");
  if (space == std::string::npos) throw ScriptError("expected: expect KEY VALUE");
  const std::string key = line.substr(0, space);
  nlohmann::json want = nlohmann::json::parse(line.substr(space + 1), nullptr, false);
  if (want.is_discarded()) throw ScriptError("VALUE of '" + key + "' is not a JSON value");
  if (!r.HasDumpField(key)) throw ScriptError("no dump field '" + key + "'");
  // Both sides as the dump prints them, so numbers compare as the recording wrote them.
  const nlohmann::json got = nlohmann::json::parse(r.FieldValue(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (got != want) throw ExpectError("differs from the recording: " + FirstDifference(key, want, got));
}

const ScriptCommand kCommands[] = {
    {"recorded", "recorded version V content CHECKSUM", "what the recording was made with (a difference warns)",
     Recorded, ScriptCommand::Kind::Setup},
    {"options", "options --OPTION [VALUE] ...", "command-line options of the recorded run (before boot)", Options,
     ScriptCommand::Kind::Setup},
    {"boot", "boot", "the lines above run before the first scene is built", Boot, ScriptCommand::Kind::Setup},
    {"at", "at FRAME", "step until FRAME frames have run; input after it reaches the next frame", At,
     ScriptCommand::Kind::Passive},
    {"dt", "dt SECONDS", "the delta of every frame stepped from here", Dt, ScriptCommand::Kind::Passive},
    {"speed", "speed N", "a shown replay runs N times faster than recorded (0: as fast as it can)", Speed,
     ScriptCommand::Kind::Passive},
    {"screenshot", "screenshot FILE", "write a PNG of the current frame and go on", Screenshot,
     ScriptCommand::Kind::Passive},
    {"expect", "expect KEY VALUE", "stop with exit code 3 unless the dump field KEY is the JSON VALUE", Expect,
     ScriptCommand::Kind::Passive, false, true},
};

}  // namespace

std::span<const ScriptCommand> ReplayCommands() { return kCommands; }

}  // namespace engine::app
