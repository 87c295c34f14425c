/*
 * Every late update turns the target's centre from screen pixels into canvas units from the
 * screen's middle.
 */
#include "game/ui/FollowScreenRect.h"

#include "engine/core/Screen.h"

void FollowScreenRect::OnLateUpdate() {
  engine::ui::RectTransform* r = rect.Need(*this, "rect");
  engine::ui::RectTransform* t = target.Need(*this, "target");
  engine::ui::Canvas* c = canvas.Need(*this, "canvas");
  if (!r || !t || !c) return;
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  const float scale = c->ScaleFactor(screen);
  if (scale <= 0) return;
  const glm::vec4 b = t->ScreenRect(screen);  // x, y, width, height in pixels
  const glm::vec2 centre(b.x + b.z * 0.5f, b.y + b.w * 0.5f);
  // On a 1080 by 1920 screen at scale 0.5, a centre of (810, 960) gives (540, 0).
  r->anchoredPosition = (centre - screen * 0.5f) / scale;
}
