// The script's commands that step time and change the scene or the world around it.
#include <string>

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Connectivity.h"

namespace engine::app {
namespace {

// The limit is counted in frames, not seconds, so the longest wait follows the current frame step:
// at 1/60 s, 216000 frames are about 3600 seconds, after `dt 0.5` they are 108000. It is checked
// here because StepSeconds narrows the count to int.
void Wait(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "wait SECONDS");
  double s = ScriptRunner::ParseNumber(a[0], "SECONDS");
  if (s < 0) throw ScriptError("SECONDS must not be negative");
  if (s / r.FrameStep() > ScriptRunner::kMaxFrames)
    throw ScriptError("SECONDS is out of range (at most " + std::to_string(int(ScriptRunner::kMaxFrames * r.FrameStep())) +
                      "), got '" + a[0] + "'");
  r.StepSeconds(s);
}

void Frames(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "frames N");
  const long long n = ScriptRunner::ParseWhole(a[0], "N");
  // Both bounds are tested on the long long, so the cast to int below cannot wrap. Zero passes and
  // steps nothing.
  if (n < 0) throw ScriptError("N must not be negative");
  if (n > ScriptRunner::kMaxFrames)
    throw ScriptError("N is out of range (at most " + std::to_string(ScriptRunner::kMaxFrames) + "), got '" + a[0] + "'");
  r.StepFrames(int(n));
}

void LoadScene(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "scene NAME");
  auto& sm = r.GetEngine().Scenes();
  // Checked before the load is asked for, so a misspelt name ends the script at its own line and
  // leaves the current scene alone.
  if (sm.BuildIndexOf(a[0]) < 0) throw ScriptError("no scene named '" + a[0] + "' in the build list");
  sm.LoadScene(a[0]);
  // The load is only pending until a frame builds it; with this step the next line, even one that
  // only reads, meets the new scene.
  r.StepFrames(1);
}

void Online(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "online on|off");
  if (a[0] != "on" && a[0] != "off") throw ScriptError("expected: online on|off");
  Connectivity::SetOverride(a[0] == "on");
  // Unlike `network`, this runs one frame, so the following line sees a game that has already
  // stepped with the new state.
  r.StepFrames(1);
}

// The world around the game as a recording saw it change; none of these steps a frame.
void ScreenSize(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 2, "screen WIDTH HEIGHT");
  const int w = ScriptRunner::ParseInt(a[0], "WIDTH");
  const int h = ScriptRunner::ParseInt(a[1], "HEIGHT");
  if (w < 1 || h < 1 || w > 16384 || h > 16384) throw ScriptError("WIDTH and HEIGHT must be 1 to 16384 pixels");
  // The size is set before the callback, so a handler that reads Screen finds the new values. The
  // callback may be empty.
  Screen::SetSize(w, h);
  if (r.onScreenSize) r.onScreenSize(w, h);
}

// Throws before the caller's setter runs, so a wrong word changes nothing.
bool OnOff(const ScriptArgs& a, const char* usage) {
  NeedArgs(a, 1, usage);
  if (a[0] != "on" && a[0] != "off") throw ScriptError(std::string("expected: ") + usage);
  return a[0] == "on";
}

void Focus(ScriptRunner& r, const ScriptArgs& a) { r.GetEngine().SetFocus(OnOff(a, "focus on|off")); }
void Pause(ScriptRunner& r, const ScriptArgs& a) { r.GetEngine().SetPaused(OnOff(a, "pause on|off")); }
void Network(ScriptRunner&, const ScriptArgs& a) { Connectivity::SetOverride(OnOff(a, "network on|off")); }

// Only Setup entries pass the check on lines before `boot`, so here `network` alone may stand
// there. `scene` is marked direct: its line goes to onDirectCommand before it runs.
const ScriptCommand kCommands[] = {
    {"screen", "screen WIDTH HEIGHT", "the window's size changes to this many pixels", ScreenSize, ScriptCommand::Kind::Passive},
    {"focus", "focus on|off", "the window gains or loses the focus", Focus, ScriptCommand::Kind::Passive},
    {"pause", "pause on|off", "the window is minimised or restored", Pause, ScriptCommand::Kind::Passive},
    {"network", "network on|off", "the network comes or goes (no frame stepped)", Network, ScriptCommand::Kind::Setup},
    {"wait", "wait SECONDS", "step frames until that much game time has passed", Wait, ScriptCommand::Kind::Passive},
    {"frames", "frames N", "step N frames", Frames, ScriptCommand::Kind::Passive},
    {"scene", "scene NAME", "load a scene by name", LoadScene, ScriptCommand::Kind::Passive, true},
    {"online", "online on|off", "override the network state", Online, ScriptCommand::Kind::Passive},
};

}  // namespace

std::span<const ScriptCommand> SceneCommands() { return kCommands; }

}  // namespace engine::app
