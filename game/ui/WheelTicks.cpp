#include "game/ui/WheelTicks.h"

#include <cmath>

#include "game/ui/UIResult.h"

int WheelTicks::Segment() const {
  const UIResult* r = result.Need(*this, "result");
  if (!r || r->SegmentArc() <= 0) return -1;
  const float arc = r->SegmentArc();
  return static_cast<int>(std::floor(std::fmod(r->ArrowAngle() + arc * 0.5f + 360.f, 360.f) / arc));
}

// The segment shown when the screen opens is where the arrow starts: no tick for it.
void WheelTicks::OnEnable() { lastSegment = Segment(); }

// After the screen's own update has turned the arrow this frame.
void WheelTicks::OnLateUpdate() {
  const int now = Segment();
  if (now == lastSegment) return;
  lastSegment = now;
  const UIResult* r = result.Need(*this, "result");
  engine::SoundSource* s = sfx.Need(*this, "sfx");
  if (!r || !r->spinning || !s || !s->clip) return;
  s->PlayOneShot(s->clip);
  ++ticks;
}
