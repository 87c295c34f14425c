#include "game/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/HudCornerButtons.h"

namespace {
// Canvas units of the reference screen's short and long side.
constexpr float kShort = 1080, kLong = 1920;
constexpr float kEdge = 30;         // canvas units between a side column's button and the edge
constexpr float kButtonHalfW = 170;  // half the width of a buy button, canvas units
constexpr float kColumnGap = 250;   // canvas units between the two buy buttons of the side column

void SetPosition(const engine::Ref<engine::ui::RectTransform>& r, glm::vec2 at) {
  if (auto* t = r.Get()) t->anchoredPosition = at;
}
}  // namespace

void ScreenLayout::OnStart() { Apply({engine::Screen::Width(), engine::Screen::Height()}); }

void ScreenLayout::OnLateUpdate() {
  const glm::ivec2 now{engine::Screen::Width(), engine::Screen::Height()};
  if (now != applied || SafeSize(now) != appliedSafe) Apply(now);
}

glm::vec2 ScreenLayout::SafeSize(glm::ivec2 screen) const {
  // The top bar stretches across the safe area its parent follows.
  const engine::Transform* bar = topGroup ? topGroup->GetTransform().Parent() : nullptr;
  const auto* r = bar ? bar->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  return r ? r->Size(glm::vec2(screen)) : glm::vec2(0);
}

void ScreenLayout::Apply(glm::ivec2 screen) {
  applied = screen;
  if (screen.x <= 0 || screen.y <= 0) return;
  const glm::vec2 s(screen);
  const bool portrait = s.y >= s.x;
  float scale = 1;
  if (auto* c = canvas.Get()) {
    // The short side sets the scale, unless the long side is too short for the reference layout.
    c->referenceResolution = portrait ? glm::vec2(kShort, kLong) : glm::vec2(kLong, kShort);
    const glm::vec2 ratio = s / c->referenceResolution;
    c->matchWidthOrHeight = ratio.x <= ratio.y ? 0.f : 1.f;
    scale = c->ScaleFactor(s);
  }
  const glm::vec2 units = s / scale;  // the canvas in canvas units
  appliedSafe = SafeSize(screen);
  // The side columns keep inside the safe area (a notch at either side in landscape).
  const float safeWidth = appliedSafe.x > 0 ? std::min(units.x, appliedSafe.x) : units.x;

  if (auto* c = corner.Get()) c->Apply(screen);
  // Buttons: a bottom row in portrait; in landscape the buy buttons stack in the left column and
  // the fight button takes the right one, so the boards keep the middle of the screen.
  FindHangingButtons();
  if (portrait) {
    SetPosition(buyButtons[0], {-355, 0});
    SetPosition(buyButtons[1], {355, 0});
    SetPosition(fightButton, {0, -40});
    for (const Hanging& h : hanging)
      if (auto* r = h.rect.Get()) {
        r->SetAnchors(h.anchorMin, h.anchorMax);
        r->anchoredPosition = h.position;
      }
  } else {
    const float x = safeWidth * 0.5f - kEdge - kButtonHalfW;
    // Melee first, as in the portrait row: on top of the column.
    SetPosition(buyButtons[0], {-x, kColumnGap});
    SetPosition(buyButtons[1], {-x, 0});
    SetPosition(fightButton, {x, -40});
    float below = 40;  // canvas units under the top bar
    for (const Hanging& h : hanging)
      if (auto* r = h.rect.Get()) {
        r->SetAnchors({1, 0}, {1, 0});
        r->anchoredPosition = {-(kEdge + kButtonHalfW), -(below + r->sizeDelta.y * 0.5f)};
        below += r->sizeDelta.y + kEdge;
      }
  }
  for (auto& p : modalPanels)
    if (auto* r = p.Get()) {
      const glm::vec2 size = r->sizeDelta;
      const float fit = std::min({1.f, (units.x - 40) / size.x, (units.y - 40) / size.y});
      r->GetTransform().SetLocalScale(glm::vec3(fit, fit, 1));
    }

  // The boards get what the top labels and the buttons leave free.
  ScreenRectPx area{0, 0, s.x, s.y};
  for (auto& t : topContent)
    if (auto* r = t.Get()) area.top = std::min(area.top, r->ScreenRect(s).y);
  auto rectOf = [&](const engine::Ref<engine::ui::RectTransform>& r) {
    return r ? r->ScreenRect(s) : glm::vec4(0, 0, 0, 0);
  };
  if (portrait) {
    for (auto* b : {&buyButtons[0], &buyButtons[1], &fightButton})
      if (*b) area.bottom = std::max(area.bottom, rectOf(*b).y + rectOf(*b).w);
  } else {
    for (auto* b : {&buyButtons[0], &buyButtons[1]})
      if (*b) area.left = std::max(area.left, rectOf(*b).x + rectOf(*b).z);
    if (fightButton) area.right = std::min(area.right, rectOf(fightButton).x);
    for (const Hanging& h : hanging)
      if (h.rect) area.right = std::min(area.right, rectOf(h.rect).x);
  }
  const float margin = 0.02f * std::min(s.x, s.y);
  area = {area.left + margin, area.bottom + margin, area.right - margin, area.top - margin};
  boardArea = area;
  if (auto* cam = camera.Get()) FrameClearOf(*cam, area, screen, portrait);
}

void ScreenLayout::FrameClearOf(engine::Camera& cam, ScreenRectPx area, glm::ivec2 screen, bool portrait) {
  const glm::vec2 s(screen);
  std::vector<glm::vec4> side;  // screen rects of the buttons beside the boards
  if (auto* c = corner.Get())
    for (auto& b : c->buttons)
      if (auto* r = b.Get(); r && r->GetSceneObject().ActiveInHierarchy()) side.push_back(r->ScreenRect(s));
  if (portrait)  // in landscape they stand in the right column, outside the area already
    for (const Hanging& h : hanging)
      if (auto* r = h.rect.Get(); r && r->GetSceneObject().ActiveInHierarchy()) side.push_back(r->ScreenRect(s));
  const std::vector<glm::vec3> points = FramedPoints();
  if (side.empty()) {
    FrameCamera(cam, points, area, screen);
    return;
  }
  // Below the lowest of them, or between the left and the right ones.
  ScreenRectPx below = area, between = area;
  for (const glm::vec4& r : side) {
    below.top = std::min(below.top, r.y);
    if (r.x + r.z * 0.5f < s.x * 0.5f) between.left = std::max(between.left, r.x + r.z);
    else between.right = std::min(between.right, r.x);
  }
  engine::Transform& t = cam.GetTransform();
  const glm::vec3 start = t.Position();
  auto clear = [&] {
    for (const glm::vec3& p : points) {
      const glm::vec3 q = cam.WorldToScreenPoint(p);
      for (const glm::vec4& r : side)
        if (q.x > r.x && q.x < r.x + r.z && q.y > r.y && q.y < r.y + r.w) return false;
    }
    return true;
  };
  // The nearest camera that leaves every point clear wins: it shows the boards largest.
  bool found = false;
  glm::vec3 best = start;
  float bestDepth = std::numeric_limits<float>::max();
  const ScreenRectPx candidates[] = {area, below, between};
  for (const ScreenRectPx& a : candidates) {
    t.SetPosition(start);
    if (!FrameCamera(cam, points, a, screen) || !clear()) continue;
    float depth = 0;
    for (const glm::vec3& p : points) depth = std::max(depth, glm::dot(p - t.Position(), t.Forward()));
    if (depth < bestDepth) {
      bestDepth = depth;
      best = t.Position();
      found = true;
    }
    if (&a == &candidates[0]) break;  // the whole area is clear: nothing to give up
  }
  t.SetPosition(found ? best : start);
  if (!found) FrameCamera(cam, points, area, screen);
}

void ScreenLayout::FindHangingButtons() {
  if (hangingFound || !topGroup) return;
  hangingFound = true;
  const engine::Transform* bar = &topGroup->GetTransform();
  for (engine::ui::Button* b : engine::Engine::Current().FindAll<engine::ui::Button>(true)) {
    const engine::Transform* t = b->GetTransform().Parent();
    while (t && t != bar) t = t->Parent();
    auto* r = b->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    if (t && r) hanging.push_back({r, r->anchorMin, r->anchorMax, r->anchoredPosition});
  }
}

std::vector<glm::vec3> ScreenLayout::FramedPoints() const {
  std::vector<glm::vec3> out;
  for (auto& b : boards)
    if (const MergeChamp* board = b.Get())
      for (auto& slot : board->slots)
        if (slot) {
          const glm::vec3 p = slot->GetTransform().Position();
          for (glm::vec3 d : {glm::vec3(0), glm::vec3(slotRadius, 0, 0), glm::vec3(-slotRadius, 0, 0),
                              glm::vec3(0, 0, slotRadius), glm::vec3(0, 0, -slotRadius), glm::vec3(0, unitHeight, 0),
                              glm::vec3(slotRadius, unitHeight, 0), glm::vec3(-slotRadius, unitHeight, 0)})
            out.push_back(p + d);
        }
  return out;
}

bool ScreenLayout::FrameCamera(engine::Camera& camera, const std::vector<glm::vec3>& points, ScreenRectPx area,
                               glm::ivec2 screen) {
  if (points.empty() || area.right <= area.left || area.top <= area.bottom || screen.x <= 0 || screen.y <= 0)
    return false;
  engine::Transform& t = camera.GetTransform();
  const glm::vec3 origin = t.Position(), right = t.Right(), up = t.Up(), fwd = t.Forward();
  // Pixels per unit of (lateral / depth) offset: the same on both axes (square pixels).
  const float f = float(screen.y) * 0.5f / std::tan(camera.fieldOfView * 0.5f * engine::math::kDeg2Rad);
  const float a = (area.left - screen.x * 0.5f) / f, b = (area.right - screen.x * 0.5f) / f;
  const float c = (area.bottom - screen.y * 0.5f) / f, e = (area.top - screen.y * 0.5f) / f;
  std::vector<glm::vec3> local;
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec3& p : points) {
    const glm::vec3 v = p - origin;
    local.push_back({glm::dot(v, right), glm::dot(v, up), glm::dot(v, fwd)});
    nearest = std::min(nearest, local.back().z);
  }
  // With the camera moved by (tx, ty, tz) along its axes a point projects inside the area
  // exactly when x - b d <= tx <= x - a d (and likewise for y), d = z - tz its depth. Moving back
  // only widens those ranges, so the nearest feasible tz is found by bisection.
  struct Range {
    float lo, hi;
  };
  auto ranges = [&](float tz, Range& rx, Range& ry) {
    rx = ry = {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const glm::vec3& q : local) {
      const float d = q.z - tz;
      rx = {std::max(rx.lo, q.x - b * d), std::min(rx.hi, q.x - a * d)};
      ry = {std::max(ry.lo, q.y - e * d), std::min(ry.hi, q.y - c * d)};
    }
    return rx.lo <= rx.hi && ry.lo <= ry.hi;
  };
  const float nearMargin = camera.nearClip + 0.5f;
  float hi = nearest - nearMargin, lo = hi - 400;
  Range rx{}, ry{};
  if (!ranges(lo, rx, ry)) return false;
  for (int i = 0; i < 48; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (ranges(mid, rx, ry)) lo = mid;
    else hi = mid;
  }
  ranges(lo, rx, ry);
  const float tx = 0.5f * (rx.lo + rx.hi), ty = 0.5f * (ry.lo + ry.hi);
  t.SetPosition(origin + right * tx + up * ty + fwd * lo);
  return true;
}
