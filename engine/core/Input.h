#pragma once
// Pointer, keys and the game pad. Events (from the window, the pad driver, tests or the
// automation script) are queued and applied in the input phase of the next frame, so "pressed
// this frame" is exact. Pointer coordinates are pixels with the origin at the bottom left.
//
// The pad is one device however many controllers are connected: their buttons and axes arrive
// merged. Stick axes run -1..1 with +y up (dead zone already taken out), triggers 0..1, and each
// trigger is a button as well, pressed past half way.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PointerButton { Primary = 0, Secondary = 1 };

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger, Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Names as scripts and recordings write them ("a", "start", "dpleft", "lefttrigger", "leftx").
const char* ToString(PadButton button);
const char* ToString(PadAxis axis);
std::optional<PadButton> PadButtonNamed(std::string_view name);
std::optional<PadAxis> PadAxisNamed(std::string_view name);

// The kind of device the player touched last: what on-screen hints should speak of.
enum class InputDevice { None, Pointer, Keyboard, Pad };

class Input {
 public:
  // Queries for the current frame (static forms read the current engine).
  glm::vec2 PointerPosition() const { return pointer_; }
  glm::vec2 PointerDelta() const { return pointerDelta_; }
  bool ButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool ButtonUp(int button) const { return Valid(button) && up_[button]; }
  bool Button(int button) const { return Valid(button) && held_[button]; }
  // Key names are lower case: "a", "1", "space", "escape", "return", "left", "f1", ...
  bool KeyDown(std::string_view key) const { return keysDown_.contains(std::string(key)); }
  bool KeyUp(std::string_view key) const { return keysUp_.contains(std::string(key)); }
  bool Key(std::string_view key) const { return keysHeld_.contains(std::string(key)); }
  bool AnyKeyDown() const { return !keysDown_.empty(); }
  const std::string& TextTyped() const { return text_; }  // UTF-8 typed this frame
  float Scroll() const { return scroll_; }

  // The pad this frame.
  bool PadButtonDown(PadButton b) const { return PadValid(b) && padDown_[size_t(b)]; }
  bool PadButtonUp(PadButton b) const { return PadValid(b) && padUp_[size_t(b)]; }
  bool PadButtonHeld(PadButton b) const { return PadValid(b) && padHeld_[size_t(b)]; }
  // A pad button held or an axis off its rest (a held stick repeats, so it keeps frames coming).
  bool PadPushed() const;
  float PadAxisValue(PadAxis a) const { return int(a) >= 0 && a < PadAxis::Count ? padAxes_[size_t(a)] : 0.f; }
  // Controllers connected, as the pad driver last said.
  int PadsConnected() const { return padsConnected_; }
  // Pointer events (moves, buttons, wheel), keys and text, or the pad's buttons and pushed axes
  // (an axis back at rest is not a use).
  InputDevice LastDevice() const { return lastDevice_; }

  static glm::vec2 GetPointerPosition();
  static bool GetButtonDown(int button);
  static bool GetButtonUp(int button);
  static bool GetButton(int button);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetPadButtonDown(PadButton button);
  static InputDevice GetLastDevice();

  // Whether `name` is a key the window can report (lower case, as the queries above take it).
  static bool IsKeyName(std::string_view name);

  // Event injection, applied at the next input phase in order of arrival.
  void QueuePointerMove(glm::vec2 position);
  void QueueButton(int button, bool down);
  void QueueKey(std::string key, bool down);
  void QueueText(std::string utf8);
  void QueueScroll(float amount);
  void QueuePadButton(PadButton button, bool down);
  void QueuePadAxis(PadAxis axis, float value);  // clamped to the axis's range
  void QueuePadsConnected(int count);
  // Events queued for the next frame.
  size_t PendingEvents() const { return queue_.size(); }

  // Engine phase 2: applies queued events; clears the per-frame flags first.
  void BeginFrame();

  // One event waiting for the next input phase.
  struct QueuedEvent {
    enum Kind { Move, Button, Key, Text, Scroll, PadButton, PadAxis, PadCount } kind;
    glm::vec2 position{0};  // Move: pixels, origin bottom left
    int button = 0;         // Button: 0 primary, 1 secondary, 2 middle; PadButton, PadAxis: the
                            // enum's value; PadCount: controllers connected
    bool down = false;      // Button, Key, PadButton
    std::string text;       // Key: its name; Text: UTF-8
    float amount = 0;       // Scroll; PadAxis: its value
  };
  // The events the next frame will apply, in order of arrival (a recording reads them here,
  // where input from every device enters the engine).
  const std::vector<QueuedEvent>& Pending() const { return queue_; }

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  static bool PadValid(engine::PadButton b) { return int(b) >= 0 && b < engine::PadButton::Count; }
  static constexpr size_t kPadButtons = size_t(engine::PadButton::Count);
  std::vector<QueuedEvent> queue_;
  glm::vec2 pointer_{0};
  glm::vec2 pointerDelta_{0};
  bool down_[3]{}, up_[3]{}, held_[3]{};
  std::set<std::string> keysDown_, keysUp_, keysHeld_;
  std::string text_;
  float scroll_ = 0;
  std::array<bool, kPadButtons> padDown_{}, padUp_{}, padHeld_{};
  std::array<float, size_t(engine::PadAxis::Count)> padAxes_{};
  int padsConnected_ = 0;
  InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace engine
