#pragma once
// The share of the window's resolution the 3D scene is drawn at; the interface is always drawn at
// full resolution over it. High and Low are fixed; Auto follows the frame time: it steps down
// while frames miss their budget and back up once they have kept it for a while, waiting longer
// before each new try at a scale that already failed.
#include <string>
#include <string_view>

namespace engine {

enum class RenderScaleMode { Auto, High, Low };

// "Auto", "High", "Low"; Parse gives false for anything else.
const char* RenderScaleModeName(RenderScaleMode mode);
bool ParseRenderScaleMode(std::string_view text, RenderScaleMode& out);

class RenderScale {
 public:
  static constexpr float kHigh = 1.f;
  static constexpr float kLow = 0.6f;
  static constexpr float kAutoMin = 0.5f;
  static constexpr float kStep = 0.125f;

  RenderScale() = default;
  RenderScale(RenderScaleMode mode, float budget);

  void SetMode(RenderScaleMode mode);
  RenderScaleMode Mode() const { return mode_; }
  // The budget of one frame in seconds (1/60 by default).
  void SetBudget(float seconds) { budget_ = seconds; }

  // Told the real time of each frame shown; returns the scale for the next one.
  float Update(float frameSeconds);
  float Scale() const { return scale_; }

 private:
  RenderScaleMode mode_ = RenderScaleMode::Auto;
  float budget_ = 1.f / 60.f;
  float scale_ = 1.f;
  float smoothed_ = 0;   // frame time, averaged over a few frames
  float slowFor_ = 0;    // seconds the average has been over budget
  float fastFor_ = 0;    // seconds the average has kept the budget
  float raiseWait_ = 2;  // seconds of kept budget before the next step up
  float sinceRaise_ = 1e9f;
};

}  // namespace engine
