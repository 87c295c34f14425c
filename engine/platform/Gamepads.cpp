#include "engine/platform/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

// SDL's buttons and axes come in the order of the engine's (A .. DpadRight; LeftX .. RightTrigger).
static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

SDL_GameController* Controller(void* c) { return static_cast<SDL_GameController*>(c); }

bool IsTrigger(size_t axis) {
  return axis == size_t(PadAxis::LeftTrigger) || axis == size_t(PadAxis::RightTrigger);
}

}  // namespace

float Gamepads::ShapeAxis(float raw, float deadZone) {
  if (std::isnan(raw)) return 0;
  const float a = std::min(1.f, std::abs(raw));
  if (a <= deadZone) return 0;
  const float stretched = (a - deadZone) / std::max(1e-3f, 1.f - deadZone);
  return std::copysign(std::round(stretched * 100.f) / 100.f, raw);
}

Gamepads::Gamepads(Engine& engine) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error_ = std::string("cannot read game controllers (") + SDL_GetError() + ")";
    return;
  }
  ok_ = true;
}

Gamepads::~Gamepads() {
  if (!ok_) return;
  if (rumbling_) {
    Engine::Scope scope(engine_);
    Haptics::AttachController(nullptr);
  }
  for (Pad& p : pads_) SDL_GameControllerClose(Controller(p.controller));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepads::Pad* Gamepads::Find(int32_t id) {
  for (Pad& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

void Gamepads::Add(int deviceIndex) {
  // A controller present at start-up may be announced twice.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("Game controller: cannot open it (") + SDL_GetError() + ")");
    return;
  }
  Pad p;
  p.controller = c;
  p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  pads_.push_back(p);
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
  AttachHaptics();
}

void Gamepads::Remove(int32_t id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  if (it == pads_.end()) return;
  void* gone = it->controller;
  pads_.erase(it);
  // Haptics lets go before the controller is closed under it.
  if (rumbling_ == gone) AttachHaptics();
  SDL_GameControllerClose(Controller(gone));
  Log::Info("Game controller disconnected");
}

void Gamepads::AttachHaptics() {
  void* first = pads_.empty() ? nullptr : pads_.front().controller;
  if (first == rumbling_) return;
  Engine::Scope scope(engine_);
  Haptics::AttachController(first);
  rumbling_ = first;
}

void Gamepads::Publish() {
  Input& in = engine_.GetInput();
  // A controller more is told before its input, one fewer after what it held is let go.
  if (Count() > queuedCount_) in.QueuePadsConnected(queuedCount_ = Count());
  std::array<float, kAxes> axes{};
  for (const Pad& p : pads_)
    for (size_t a = 0; a < kAxes; ++a)
      if (std::abs(p.axes[a]) > std::abs(axes[a])) axes[a] = p.axes[a];
  for (size_t a = 0; a < kAxes; ++a)
    if (axes[a] != axes_[a]) {
      axes_[a] = axes[a];
      in.QueuePadAxis(PadAxis(a), axes[a]);
    }
  std::array<bool, kButtons> held{};
  for (const Pad& p : pads_)
    for (size_t b = 0; b < kButtons; ++b) held[b] = held[b] || p.held[b];
  // Triggers are buttons too, with some play between press and release.
  const auto trigger = [&](PadAxis axis, PadButton button) {
    const bool was = held_[size_t(button)];
    held[size_t(button)] = axes[size_t(axis)] >= (was ? triggerRelease : triggerPress);
  };
  trigger(PadAxis::LeftTrigger, PadButton::LeftTrigger);
  trigger(PadAxis::RightTrigger, PadButton::RightTrigger);
  for (size_t b = 0; b < kButtons; ++b)
    if (held[b] != held_[b]) {
      held_[b] = held[b];
      in.QueuePadButton(PadButton(b), held[b]);
    }
  if (Count() < queuedCount_) in.QueuePadsConnected(queuedCount_ = Count());
}

void Gamepads::Poll(bool deliver) {
  if (!ok_) return;
  SDL_PumpEvents();
  SDL_Event events[64];
  int n = 0;
  while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0) {
    for (int i = 0; i < n; ++i) {
      const SDL_Event& e = events[i];
      switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          if (Pad* p = Find(e.cbutton.which); p && e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
            p->held[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (deliver) Publish();  // each change on its own, so a quick tap stays a press and a release
          }
          break;
        case SDL_CONTROLLERAXISMOTION:
          if (Pad* p = Find(e.caxis.which); p && e.caxis.axis < kAxes) {
            const float raw = float(e.caxis.value) / 32767.f;
            const size_t a = e.caxis.axis;
            const float shaped = ShapeAxis(raw, IsTrigger(a) ? triggerDeadZone : stickDeadZone);
            // The engine's sticks point up for +y; SDL's point down.
            p->axes[a] = (a == size_t(PadAxis::LeftY) || a == size_t(PadAxis::RightY)) ? -shaped : shaped;
            if (IsTrigger(a)) {
              p->axes[a] = std::max(0.f, p->axes[a]);
              if (deliver) Publish();  // a trigger is a button too: a quick pull must not be lost
            }
          }
          break;
        default: break;
      }
    }
  }
  if (deliver) Publish();  // the sticks as they stand now
  // The raw joystick side of the same devices is never read: drop it rather than let it pile up.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERAXISMOTION - 1);
  SDL_FlushEvents(SDL_CONTROLLERDEVICEREMAPPED + 1, SDL_FINGERDOWN - 1);
}

}  // namespace engine
