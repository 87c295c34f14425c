/*
 * Places the buttons one after another, with along as the running offset from the starting edge.
 */
#include "game/ui/HudCornerButtons.h"

#include "engine/core/Screen.h"

void HudCornerButtons::OnStart() { Apply({engine::Screen::Width(), engine::Screen::Height()}); }

void HudCornerButtons::OnLateUpdate() {
  const glm::ivec2 now{engine::Screen::Width(), engine::Screen::Height()};
  if (now != applied) Apply(now);
}

void HudCornerButtons::Apply(glm::ivec2 screen) {
  applied = screen;
  // A square screen counts as portrait.
  const bool portrait = screen.y >= screen.x;
  float along = gap;
  for (auto& ref : buttons) {
    engine::ui::RectTransform* r = ref.Need(*this, "buttons");
    // A missing button takes no room, so the next one moves up into its place.
    if (!r) continue;
    const glm::vec2 half = r->sizeDelta * 0.5f;
    if (portrait) {
      r->SetAnchors({1, 1}, {1, 1});
      // With the default gap and bar, 100-unit squares land at (-80, -500) and then (-80, -630).
      r->anchoredPosition = {-(gap + half.x), -(topBar + along + half.y)};
      along += r->sizeDelta.y + gap;
    } else {
      r->SetAnchors({0, 1}, {0, 1});
      r->anchoredPosition = {along + half.x, -(gap + half.y)};
      along += r->sizeDelta.x + gap;
    }
  }
}
