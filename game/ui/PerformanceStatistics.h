#pragma once
// A frame-rate overlay: once a sample of frames lasts longer than sampleDuration it shows the
// average, best and worst frame, as frames per second or as milliseconds.
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "engine/ui/Text.h"

class PerformanceStatistics : public engine::Behaviour {
 public:
  enum class DisplayMode { FPS = 0, MS = 1 };

  bool showFPS = true;
  DisplayMode displayMode = DisplayMode::FPS;
  float sampleDuration = 1;  // real seconds of one sample
  Required<engine::ui::Text> fpsDisplay;
  const char* toggleKey = "f3";  // shows and hides the overlay; empty: no key

  // One frame of `d` unscaled seconds.
  void Sample(float d);

 protected:
  void OnUpdate() override;

 private:
  int frames = 0;
  float duration = 0;
  float bestDuration = std::numeric_limits<float>::max();
  float worstDuration = 0;
};
