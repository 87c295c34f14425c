// The script's pointer and key commands: input queued as the window would queue it.
#include <cmath>
#include <string>

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine::app {
namespace {

// The limit is tested on the double, before it is narrowed to float: 1000000 passes, 1000001 is
// refused, and `what` names the argument in the message.
float Coordinate(const std::string& word, const char* what) {
  const double v = ScriptRunner::ParseNumber(word, what);
  if (std::abs(v) > 1e6) throw ScriptError(std::string(what) + " is out of range, got '" + word + "'");
  return float(v);
}

// X first: a wrong X is blamed before Y.
glm::vec2 Point(const ScriptArgs& a, size_t from = 0) {
  // `from` is the index of X, and the caller must have checked that the word after it exists:
  // `pointer down 10 20` passes 1 and reads a[1] and a[2].
  const float x = Coordinate(a[from], "X");
  return {x, Coordinate(a[from + 1], "Y")};
}

// The name is checked before anything is queued, so a wrong one leaves the input untouched. Down
// and up go into separate frames, so the game runs one frame with the key held; the command
// advances the session by two frames.
void Key(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "key NAME");
  if (!Input::IsKeyName(a[0])) throw ScriptError("NAME is not a key name, got '" + a[0] + "'");
  auto& in = r.GetEngine().GetInput();
  in.QueueKey(a[0], true);
  r.StepFrames(1);
  in.QueueKey(a[0], false);
  r.StepFrames(1);
}

// Steps one frame so that the game has taken the new position before the next script line runs.
void Move(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 2, "move X Y");
  r.GetEngine().GetInput().QueuePointerMove(Point(a));
  r.StepFrames(1);
}

// The move is queued ahead of the button, so the press lands at X Y and not where the pointer was.
// The button stays down when the command returns; `move` lines can then drag until `release`.
void Press(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 2, "press X Y");
  auto& in = r.GetEngine().GetInput();
  in.QueuePointerMove(Point(a));
  in.QueueButton(0, true);
  r.StepFrames(1);
}

// Takes no position: the button goes up wherever the last move left the pointer.
void Release(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 0, "release");
  r.GetEngine().GetInput().QueueButton(0, false);
  r.StepFrames(1);
}

// The same two steps as `press` and `release`, with one frame between them, so the game sees the
// button held for a frame before it goes up at the same point.
void Tap(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 2, "tap X Y");
  auto& in = r.GetEngine().GetInput();
  in.QueuePointerMove(Point(a));
  in.QueueButton(0, true);
  r.StepFrames(1);
  in.QueueButton(0, false);
  r.StepFrames(1);
}

// Input as it reached the engine, queued for the next frame without stepping one: the lines a
// recording writes.
void Pointer(ScriptRunner& r, const ScriptArgs& a) {
  // The count is checked first because the lines below index up to a[2], and a[3] when there are
  // four words.
  if (a.size() != 3 && a.size() != 4) throw ScriptError("expected: pointer down|up|move X Y [BUTTON]");
  const std::string& what = a[0];
  if (what != "down" && what != "up" && what != "move") throw ScriptError("expected: pointer down|up|move X Y [BUTTON]");
  const glm::vec2 at = Point(a, 1);
  // Without a fourth word the button is 0, which passes the range check, so the message below
  // reads a[3] only when it exists.
  const int button = a.size() == 4 ? ScriptRunner::ParseInt(a[3], "BUTTON") : 0;
  if (button < 0 || button > 2) throw ScriptError("BUTTON must be 0, 1 or 2, got '" + a[3] + "'");
  auto& in = r.GetEngine().GetInput();
  if (what == "move") {
    // A move has no button, so a fourth word is an error here even when it is a valid button
    // number.
    if (a.size() == 4) throw ScriptError("expected: pointer move X Y");
    in.QueuePointerMove(at);
    return;
  }
  // The point is repeated on a button line, so `pointer down 10 20` presses there even with no
  // move line before it.
  in.QueuePointerMove(at);
  in.QueueButton(button, what == "down");
}

// Queues only one half of a keystroke and steps no frame; the script has to send the matching `up`
// itself, with a stepping command between if the key is to be held for a frame.
void Keyboard(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 2, "keyboard NAME down|up");
  if (!Input::IsKeyName(a[0])) throw ScriptError("NAME is not a key name, got '" + a[0] + "'");
  if (a[1] != "down" && a[1] != "up") throw ScriptError("expected: keyboard NAME down|up");
  r.GetEngine().GetInput().QueueKey(a[0], a[1] == "down");
}

// The amount is signed and may be fractional; it is bounded like a coordinate before it becomes a
// float.
void Scroll(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "scroll AMOUNT");
  const double v = ScriptRunner::ParseNumber(a[0], "AMOUNT");
  if (std::abs(v) > 1e6) throw ScriptError("AMOUNT is out of range, got '" + a[0] + "'");
  r.GetEngine().GetInput().QueueScroll(float(v));
}

// Typed text as hexadecimal UTF-8 bytes, so any character survives the line.
void Text(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "text HEX");
  const std::string& hex = a[0];
  // This check is what lets the loop below call std::stoi without its throwing: each pair is known
  // to be two hexadecimal digits. `c3a` fails for its odd length, `c3g9` for the g.
  if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw ScriptError("HEX must be pairs of hexadecimal digits, got '" + hex + "'");
  std::string bytes;
  // `c3a9` becomes the two bytes C3 and A9, the UTF-8 form of one accented letter. The bytes are
  // passed on without a check that they form valid UTF-8.
  for (size_t i = 0; i < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  r.GetEngine().GetInput().QueueText(bytes);
}

// The pad's events as they reached the engine, queued for the next frame: the lines a recording
// writes.
void Pad(ScriptRunner& r, const ScriptArgs& a) {
  const char* const kUsage = "expected: pad button NAME down|up, pad axis NAME VALUE or pad count N";
  if (a.empty()) throw ScriptError(kUsage);
  auto& in = r.GetEngine().GetInput();
  if (a[0] == "button") {
    NeedArgs(a, 3, "pad button NAME down|up");
    const auto b = PadButtonNamed(a[1]);
    if (!b) throw ScriptError("NAME is not a pad button, got '" + a[1] + "'");
    if (a[2] != "down" && a[2] != "up") throw ScriptError("expected: pad button NAME down|up");
    in.QueuePadButton(*b, a[2] == "down");
  } else if (a[0] == "axis") {
    NeedArgs(a, 3, "pad axis NAME VALUE");
    const auto axis = PadAxisNamed(a[1]);
    if (!axis) throw ScriptError("NAME is not a pad axis, got '" + a[1] + "'");
    const double v = ScriptRunner::ParseNumber(a[2], "VALUE");
    // Triggers rest at 0 and have no negative side, while stick axes go both ways: -0.5 is
    // accepted for `leftx` and refused for `lefttrigger`.
    const bool trigger = *axis == PadAxis::LeftTrigger || *axis == PadAxis::RightTrigger;
    if (v > 1 || v < (trigger ? 0 : -1))
      throw ScriptError(std::string("VALUE must lie in ") + (trigger ? "0..1" : "-1..1") + ", got '" + a[2] + "'");
    in.QueuePadAxis(*axis, float(v));
  } else if (a[0] == "count") {
    NeedArgs(a, 2, "pad count N");
    const int n = ScriptRunner::ParseInt(a[1], "N");
    if (n < 0 || n > 16) throw ScriptError("N must be 0 to 16, got '" + a[1] + "'");
    in.QueuePadsConnected(n);
  } else {
    throw ScriptError(kUsage);
  }
}

// A pad button pressed and released, a frame each (a controller counts as connected).
void PadTap(ScriptRunner& r, const ScriptArgs& a) {
  NeedArgs(a, 1, "padtap NAME");
  const auto b = PadButtonNamed(a[0]);
  if (!b) throw ScriptError("NAME is not a pad button, got '" + a[0] + "'");
  auto& in = r.GetEngine().GetInput();
  // Queued before the button so the connection comes first in the same frame. A pad count that is
  // already above zero is left as it is.
  if (in.PadsConnected() == 0) in.QueuePadsConnected(1);
  in.QueuePadButton(*b, true);
  r.StepFrames(1);
  in.QueuePadButton(*b, false);
  r.StepFrames(1);
}

// The entries marked Passive only queue input, so several of them can fall into one frame. The
// others step frames themselves and leave the kind at its default; a new command that calls
// StepFrames belongs with those.
const ScriptCommand kCommands[] = {
    {"pointer", "pointer down|up|move X Y [BUTTON]", "queue one pointer event for the next frame", Pointer,
     ScriptCommand::Kind::Passive},
    {"keyboard", "keyboard NAME down|up", "queue one key event for the next frame", Keyboard, ScriptCommand::Kind::Passive},
    {"scroll", "scroll AMOUNT", "queue a wheel scroll for the next frame", Scroll, ScriptCommand::Kind::Passive},
    {"text", "text HEX", "queue typed text (UTF-8 bytes in hexadecimal) for the next frame", Text,
     ScriptCommand::Kind::Passive},
    {"pad", "pad button NAME down|up | pad axis NAME VALUE | pad count N",
     "queue one game pad event for the next frame (buttons a b x y back guide start leftstick rightstick "
     "leftshoulder rightshoulder dpup dpdown dpleft dpright lefttrigger righttrigger; axes leftx lefty rightx "
     "righty -1..1, +y up, lefttrigger righttrigger 0..1; count: controllers connected)",
     Pad, ScriptCommand::Kind::Passive},
    {"key", "key NAME", "press and release a key", Key},
    {"padtap", "padtap NAME", "press and release a game pad button", PadTap},
    {"move", "move X Y", "move the pointer (pixels, origin bottom left)", Move},
    {"press", "press X Y", "move the pointer there and press", Press},
    {"release", "release", "release the pointer", Release},
    {"tap", "tap X Y", "press and release there", Tap},
};

}  // namespace

// The span refers to the static table above, so it stays valid for the whole run.
std::span<const ScriptCommand> PointerCommands() { return kCommands; }

}  // namespace engine::app
