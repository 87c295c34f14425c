#include "engine/core/Input.h"

#include "engine/core/Engine.h"

namespace engine {

glm::vec2 Input::GetPointerPosition() { return Engine::Current().GetInput().PointerPosition(); }
bool Input::GetButtonDown(int b) { return Engine::Current().GetInput().ButtonDown(b); }
bool Input::GetButtonUp(int b) { return Engine::Current().GetInput().ButtonUp(b); }
bool Input::GetButton(int b) { return Engine::Current().GetInput().Button(b); }
bool Input::GetKeyDown(std::string_view k) { return Engine::Current().GetInput().KeyDown(k); }
bool Input::GetKeyUp(std::string_view k) { return Engine::Current().GetInput().KeyUp(k); }
bool Input::GetKey(std::string_view k) { return Engine::Current().GetInput().Key(k); }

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

void Input::BeginFrame() {
  for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  scroll_ = 0;
  glm::vec2 before = pointer_;
  for (auto& e : queue_) {
    switch (e.kind) {
      case QueuedEvent::Move: pointer_ = e.position; break;
      case QueuedEvent::Button:
        if (!Valid(e.button)) break;
        if (e.down && !held_[e.button]) down_[e.button] = true;
        if (!e.down && held_[e.button]) up_[e.button] = true;
        held_[e.button] = e.down;
        break;
      case QueuedEvent::Key:
        if (e.down && !keysHeld_.contains(e.text)) keysDown_.insert(e.text);
        if (!e.down && keysHeld_.contains(e.text)) keysUp_.insert(e.text);
        if (e.down) keysHeld_.insert(e.text); else keysHeld_.erase(e.text);
        break;
      case QueuedEvent::Text: text_ += e.text; break;
      case QueuedEvent::Scroll: scroll_ += e.amount; break;
    }
  }
  queue_.clear();
  pointerDelta_ = pointer_ - before;
}

}  // namespace engine

namespace engine {

bool Input::IsKeyName(std::string_view name) {
  if (name.size() == 1) return name[0] > ' ' && name[0] < 0x7f && !(name[0] >= 'A' && name[0] <= 'Z');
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
