#pragma once
// Pointer and keys. Events (from the window, tests or the automation script) are queued and
// applied in the input phase of the next frame, so "pressed this frame" is exact.
// Pointer coordinates are pixels with the origin at the bottom left.
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PointerButton { Primary = 0, Secondary = 1 };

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

  static glm::vec2 GetPointerPosition();
  static bool GetButtonDown(int button);
  static bool GetButtonUp(int button);
  static bool GetButton(int button);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool GetKey(std::string_view key);

  // Whether `name` is a key the window can report (lower case, as the queries above take it).
  static bool IsKeyName(std::string_view name);

  // Event injection, applied at the next input phase in order of arrival.
  void QueuePointerMove(glm::vec2 position);
  void QueueButton(int button, bool down);
  void QueueKey(std::string key, bool down);
  void QueueText(std::string utf8);
  void QueueScroll(float amount);
  // Events queued for the next frame.
  size_t PendingEvents() const { return queue_.size(); }

  // Engine phase 2: applies queued events; clears the per-frame flags first.
  void BeginFrame();

  // One event waiting for the next input phase.
  struct QueuedEvent {
    enum Kind { Move, Button, Key, Text, Scroll } kind;
    glm::vec2 position{0};  // Move: pixels, origin bottom left
    int button = 0;         // Button: 0 primary, 1 secondary, 2 middle
    bool down = false;      // Button, Key
    std::string text;       // Key: its name; Text: UTF-8
    float amount = 0;       // Scroll
  };
  // The events the next frame will apply, in order of arrival (a recording reads them here,
  // where input from every device enters the engine).
  const std::vector<QueuedEvent>& Pending() const { return queue_; }

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  std::vector<QueuedEvent> queue_;
  glm::vec2 pointer_{0};
  glm::vec2 pointerDelta_{0};
  bool down_[3]{}, up_[3]{}, held_[3]{};
  std::set<std::string> keysDown_, keysUp_, keysHeld_;
  std::string text_;
  float scroll_ = 0;
};

}  // namespace engine
