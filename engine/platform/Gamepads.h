#pragma once
// Game controllers through SDL: opened as they are plugged in and closed as they go, their
// buttons and sticks turned into the engine's pad events (one pad however many are connected),
// and the first one handed to Haptics to rumble. The window takes every other SDL event, so the
// loop polls this first each turn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class Engine;

class Gamepads {
 public:
  // Starts SDL's controller subsystem for `engine` (which must outlive this). Controllers already
  // plugged in arrive as hot-plugs at the first Poll.
  explicit Gamepads(Engine& engine);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // False (and Error() says why) when SDL cannot read controllers; Poll then does nothing.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  // Takes SDL's controller events and queues them as pad input in the engine. With `deliver`
  // false (the game in the background) controllers are still followed but nothing is queued; the
  // next delivering poll queues only how they stand then, not what happened meanwhile.
  void Poll(bool deliver = true);
  int Count() const { return int(pads_.size()); }

  // Stick readings under this share of full travel are rest; the rest is stretched to 0..1, so a
  // stick leaves the dead zone smoothly.
  float stickDeadZone = 0.24f;
  float triggerDeadZone = 0.08f;
  // A trigger presses its button past `triggerPress` and lets go under `triggerRelease`.
  float triggerPress = 0.5f, triggerRelease = 0.35f;

  // A raw reading (-1..1) with the dead zone taken out, kept to two decimals so that a resting
  // hand's jitter does not become a stream of events.
  static float ShapeAxis(float raw, float deadZone);

 private:
  static constexpr size_t kButtons = size_t(PadButton::Count);
  static constexpr size_t kAxes = size_t(PadAxis::Count);
  struct Pad {
    void* controller = nullptr;  // SDL_GameController*
    int32_t id = -1;             // SDL's instance id
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
  };

  void Add(int deviceIndex);
  void Remove(int32_t id);
  Pad* Find(int32_t id);
  // Queues what changed in the merged pad since the last call.
  void Publish();
  void AttachHaptics();

  Engine& engine_;
  bool ok_ = false;
  std::string error_;
  std::vector<Pad> pads_;
  // The merged pad as queued so far.
  int queuedCount_ = 0;
  std::array<bool, kButtons> held_{};
  std::array<float, kAxes> axes_{};
  void* rumbling_ = nullptr;  // the controller Haptics holds
};

}  // namespace engine
