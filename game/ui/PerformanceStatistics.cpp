/*
 * Collects frame times while the overlay is shown and writes one text per finished sample, then
 * starts afresh. Hiding it pauses the sample rather than clearing it.
 */
#include "game/ui/PerformanceStatistics.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void PerformanceStatistics::OnUpdate() {
  if (toggleKey && *toggleKey && engine::Input::GetKeyDown(toggleKey)) {
    showFPS = !showFPS;
    if (auto* t = fpsDisplay.Need(*this, "fpsDisplay")) t->GetSceneObject().SetActive(showFPS);
  }
  if (showFPS) Sample(engine::Time::realDeltaTime());
}

void PerformanceStatistics::Sample(float d) {
  ++frames;
  duration += d;
  bestDuration = std::min(bestDuration, d);
  worstDuration = std::max(worstDuration, d);
  // With a sampleDuration of 1, frames of 0.5, 0.25 and 0.5 s end the sample at 1.25 s and show A
  // 2, B 4, W 2.
  if (duration <= sampleDuration) return;
  if (auto* t = fpsDisplay.Need(*this, "fpsDisplay")) {
    if (displayMode == DisplayMode::FPS)
      t->SetText(fmt::format("FPS\nA: {:.0f}\nB: {:.0f}\nW: {:.0f}", float(frames) / duration, 1.f / bestDuration,
                             1.f / worstDuration));
    else  // the average frame in milliseconds, like the other two lines
      t->SetText(fmt::format("FPS\nA: {:.1f}\nB: {:.1f}\nW: {:.1f}", duration / float(frames) * 1000.f,
                             bestDuration * 1000.f, worstDuration * 1000.f));
  }
  frames = 0;
  worstDuration = 0;
  duration = 0;
  // The largest float lets the next frame's time replace it.
  bestDuration = std::numeric_limits<float>::max();
}
