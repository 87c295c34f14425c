/*
 * Collects pointer, keyboard and controller events in a queue and turns them into per-frame input
 * state. The Queue methods only append; BeginFrame then replays the queue in arrival order,
 * updating what is held, which presses and releases happened in this frame, and which device was
 * used last. State therefore stays constant between two BeginFrame calls. The static getters read
 * it from the current engine, and the name functions convert between controller or key names and
 * values.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"

namespace engine {

glm::vec2 Input::GetPointerPosition() { return Engine::Current().GetInput().PointerPosition(); }
bool Input::GetButtonDown(int b) { return Engine::Current().GetInput().ButtonDown(b); }
bool Input::GetButtonUp(int b) { return Engine::Current().GetInput().ButtonUp(b); }
bool Input::GetButton(int b) { return Engine::Current().GetInput().Button(b); }
bool Input::GetKeyDown(std::string_view k) { return Engine::Current().GetInput().KeyDown(k); }
bool Input::GetKeyUp(std::string_view k) { return Engine::Current().GetInput().KeyUp(k); }
bool Input::GetKey(std::string_view k) { return Engine::Current().GetInput().Key(k); }
bool Input::GetPadButtonDown(PadButton b) { return Engine::Current().GetInput().PadButtonDown(b); }
InputDevice Input::GetLastDevice() { return Engine::Current().GetInput().LastDevice(); }

namespace {
// Indexed by the enum value, so the order must follow PadButton. The asserts below check only the
// number of names, not their order. The trigger names occur in both tables, which is why buttons
// and axes have separate lookups.
constexpr const char* kPadButtonNames[] = {"a",          "b",           "x",            "y",         "back",
                                           "guide",      "start",       "leftstick",    "rightstick", "leftshoulder",
                                           "rightshoulder", "dpup",     "dpdown",       "dpleft",    "dpright",
                                           "lefttrigger", "righttrigger"};
constexpr const char* kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kPadButtonNames) == size_t(PadButton::Count));
static_assert(std::size(kPadAxisNames) == size_t(PadAxis::Count));
}  // namespace

const char* ToString(PadButton b) {
  return int(b) >= 0 && b < PadButton::Count ? kPadButtonNames[size_t(b)] : "none";
}
const char* ToString(PadAxis a) { return int(a) >= 0 && a < PadAxis::Count ? kPadAxisNames[size_t(a)] : "none"; }

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadButtonNames); ++i)
    if (name == kPadButtonNames[i]) return PadButton(i);
  return std::nullopt;
}

std::optional<PadAxis> PadAxisNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kPadAxisNames); ++i)
    if (name == kPadAxisNames[i]) return PadAxis(i);
  return std::nullopt;
}

// True while a button is held or an axis is off zero. No dead zone is applied here, so even an
// axis at 0.01 counts.
bool Input::PadPushed() const {
  for (bool h : padHeld_)
    if (h) return true;
  for (float a : padAxes_)
    if (a != 0) return true;
  return false;
}

void Input::QueuePadButton(PadButton button, bool down) {
  if (!PadValid(button)) return;
  QueuedEvent e{QueuedEvent::PadButton};
  e.button = int(button);
  e.down = down;
  queue_.push_back(e);
}

void Input::QueuePadAxis(PadAxis axis, float value) {
  if (int(axis) < 0 || axis >= PadAxis::Count) return;
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  QueuedEvent e{QueuedEvent::PadAxis};
  e.button = int(axis);
  // Sticks keep -1 to 1 and triggers 0 to 1, so 1.3 becomes 1 and a trigger's -0.2 becomes 0. NaN
  // has to be caught first because clamp would pass it through, and it would then compare unequal
  // to 0 and count as a push.
  e.amount = value != value ? 0.f : std::clamp(value, trigger ? 0.f : -1.f, 1.f);  // NaN reads as rest
  queue_.push_back(e);
}

void Input::QueuePadsConnected(int count) {
  QueuedEvent e{QueuedEvent::PadCount};
  e.button = std::max(0, count);
  queue_.push_back(e);
}

void Input::QueuePointerMove(glm::vec2 position) {
  queue_.push_back({QueuedEvent::Move, position});
}

void Input::QueueButton(int button, bool down) {
  QueuedEvent e{QueuedEvent::Button};
  e.button = button;
  e.down = down;
  queue_.push_back(e);
}

void Input::QueueKey(std::string key, bool down) {
  QueuedEvent e{QueuedEvent::Key};
  e.text = std::move(key);
  e.down = down;
  queue_.push_back(e);
}

void Input::QueueText(std::string utf8) {
  QueuedEvent e{QueuedEvent::Text};
  e.text = std::move(utf8);
  queue_.push_back(e);
}

void Input::QueueScroll(float amount) {
  QueuedEvent e{QueuedEvent::Scroll};
  e.amount = amount;
  queue_.push_back(e);
}

// Edges, text and scroll last one frame and are cleared first; held buttons, held keys, axes and
// the pointer position carry over. The queue is emptied at the end so that no event is applied
// twice.
void Input::BeginFrame() {
  for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
  padDown_.fill(false);
  padUp_.fill(false);
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  scroll_ = 0;
  glm::vec2 before = pointer_;
  for (auto& e : queue_) {
    switch (e.kind) {
      case QueuedEvent::Move:
        pointer_ = e.position;
        lastDevice_ = InputDevice::Pointer;
        break;
      case QueuedEvent::Button:
        if (!Valid(e.button)) break;
        lastDevice_ = InputDevice::Pointer;
        // An edge needs a change of the held state, so a repeated press reports nothing new.
        // Because held_ is updated after each event, a press and release queued in the same frame
        // set both down_ and up_ and leave the button not held, and a quick click is not lost.
        if (e.down && !held_[e.button]) down_[e.button] = true;
        if (!e.down && held_[e.button]) up_[e.button] = true;
        held_[e.button] = e.down;
        break;
      case QueuedEvent::Key:
        lastDevice_ = InputDevice::Keyboard;
        // Keys are matched by their exact text, so a release must carry the same spelling as its
        // press. Auto-repeat presses find the key already held and add no new edge.
        if (e.down && !keysHeld_.contains(e.text)) keysDown_.insert(e.text);
        if (!e.down && keysHeld_.contains(e.text)) keysUp_.insert(e.text);
        if (e.down) keysHeld_.insert(e.text); else keysHeld_.erase(e.text);
        break;
      case QueuedEvent::Text:
        text_ += e.text;
        lastDevice_ = InputDevice::Keyboard;
        break;
      case QueuedEvent::Scroll:
        scroll_ += e.amount;
        lastDevice_ = InputDevice::Pointer;
        break;
      case QueuedEvent::PadButton: {
        if (!PadValid(engine::PadButton(e.button))) break;
        const size_t b = size_t(e.button);
        if (e.down && !padHeld_[b]) padDown_[b] = true;
        if (!e.down && padHeld_[b]) padUp_[b] = true;
        padHeld_[b] = e.down;
        lastDevice_ = InputDevice::Pad;
        break;
      }
      case QueuedEvent::PadAxis:
        if (e.button < 0 || e.button >= int(engine::PadAxis::Count)) break;
        padAxes_[size_t(e.button)] = e.amount;
        // A stick returning to 0 updates the axis but does not claim the last device, so letting
        // go of it cannot take over from a mouse or keyboard used since.
        if (e.amount != 0) lastDevice_ = InputDevice::Pad;
        break;
      case QueuedEvent::PadCount:
        padsConnected_ = e.button;
        if (padsConnected_ == 0) {
          // The last controller went: nothing it held stays held.
          for (size_t b = 0; b < kPadButtons; ++b) {
            // Reports the release as an ordinary up edge, so code waiting for one still sees it.
            // While at least one controller remains, the held state is left as it is.
            if (padHeld_[b]) padUp_[b] = true;
            padHeld_[b] = false;
          }
          padAxes_.fill(0);
        }
        break;
    }
  }
  queue_.clear();
  // The net movement of the frame, not the path: moves from x = 10 to 14 and back to 12 give 2.
  pointerDelta_ = pointer_ - before;
}

}  // namespace engine

namespace engine {

// Tells whether a name is one of the accepted key spellings. The comparison is exact and
// case-sensitive, so "space" passes while "Space" and an empty name do not.
bool Input::IsKeyName(std::string_view name) {
  // A single character must be visible ASCII and not a capital: "a" and "/" pass, "A" and a space
  // character fail. The space key goes by its word in the table.
  if (name.size() == 1) return name[0] > ' ' && name[0] < 0x7f && !(name[0] >= 'A' && name[0] <= 'Z');
  // Function keys run from f1 to f24; "f25" parses to 25 and fails the range. Names of this shape
  // return here without reaching the table, so a two- or three-letter name starting with f added
  // there would not be found.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 24;
  }
  static const char* const named[] = {
      "space", "return", "escape", "backspace", "tab", "delete", "insert", "home", "end", "pageup", "pagedown",
      "left", "right", "up", "down", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
      "right alt", "capslock", "keypad enter", "keypad +", "keypad -", "keypad *", "keypad /", "keypad .",
      "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6", "keypad 7",
      "keypad 8", "keypad 9", "pause", "printscreen", "menu", "left windows", "right windows", "numlock",
      "scrolllock", "enter"};
  for (const char* n : named)
    if (name == n) return true;
  return false;
}

}  // namespace engine
