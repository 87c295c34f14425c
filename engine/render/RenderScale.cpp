#include "engine/render/RenderScale.h"

#include <algorithm>

namespace engine {

const char* RenderScaleModeName(RenderScaleMode mode) {
  switch (mode) {
    case RenderScaleMode::High: return "High";
    case RenderScaleMode::Low: return "Low";
    case RenderScaleMode::Auto: break;
  }
  return "Auto";
}

bool ParseRenderScaleMode(std::string_view text, RenderScaleMode& out) {
  for (RenderScaleMode m : {RenderScaleMode::Auto, RenderScaleMode::High, RenderScaleMode::Low})
    if (text == RenderScaleModeName(m)) {
      out = m;
      return true;
    }
  return false;
}

void RenderScale::SetMode(RenderScaleMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // Auto starts over from full resolution, as after a start.
  *this = RenderScale{mode, budget_};
}

RenderScale::RenderScale(RenderScaleMode mode, float budget) : mode_(mode), budget_(budget) {
  scale_ = mode == RenderScaleMode::Low ? kLow : kHigh;
}

float RenderScale::Update(float frameSeconds) {
  if (mode_ != RenderScaleMode::Auto) return scale_ = mode_ == RenderScaleMode::Low ? kLow : kHigh;
  // A stall (a load, a minimised window, a debugger) says nothing about the drawing.
  if (!(frameSeconds > 0) || frameSeconds > 0.25f) return scale_;
  sinceRaise_ += frameSeconds;
  smoothed_ = smoothed_ > 0 ? smoothed_ + (frameSeconds - smoothed_) * 0.1f : frameSeconds;
  if (smoothed_ > budget_ * 1.15f) {
    slowFor_ += frameSeconds;
    fastFor_ = 0;
  } else if (smoothed_ <= budget_ * 1.05f) {
    fastFor_ += frameSeconds;
    slowFor_ = 0;
  }
  if (slowFor_ >= 0.5f && scale_ > kAutoMin) {
    scale_ = std::max(kAutoMin, scale_ - kStep);
    // A step up undone at once: wait twice as long before trying it again.
    if (sinceRaise_ < 3.f) raiseWait_ = std::min(raiseWait_ * 2, 32.f);
    slowFor_ = fastFor_ = smoothed_ = 0;
  } else if (fastFor_ >= raiseWait_ && scale_ < kHigh) {
    scale_ = std::min(kHigh, scale_ + kStep);
    sinceRaise_ = fastFor_ = smoothed_ = 0;
  }
  return scale_;
}

}  // namespace engine
