/*
 * Each update takes the world positions of two board slots, projects them through the main camera
 * into canvas units and puts the hand between them. Nothing is kept between frames but the start
 * time, so moving slots or a resized screen are followed at once. An update lacking a reference,
 * slot or camera leaves the hand where it was.
 */
#include "game/ui/SlotHintHand.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/motion/Ease.h"
#include "engine/render/Camera.h"
#include "game/merge/MergeChamp.h"

void SlotHintHand::OnEnable() { startTime = engine::Time::realTime(); }

void SlotHintHand::OnUpdate() {
  MergeChamp* b = board.Need(*this, "board");
  engine::ui::RectTransform* h = hand.Need(*this, "hand");
  engine::ui::Canvas* c = canvas.Need(*this, "canvas");
  engine::Camera* cam = engine::Camera::Main();
  auto* from = b ? b->SlotAt(fromSlot) : nullptr;
  auto* to = b ? b->SlotAt(toSlot) : nullptr;
  if (!h || !c || !cam || !from || !to || glideSeconds <= 0) return;
  const glm::vec2 screen{float(engine::Screen::Width()), float(engine::Screen::Height())};
  const float scale = c->ScaleFactor(screen);
  if (scale <= 0) return;
  auto toCanvas = [&](const glm::vec3& world) {
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    return (glm::vec2(p.x, p.y) - screen * 0.5f) / scale;
  };
  // The phase runs over [0, 1) and jumps back to 0: with a glide of 1.4 s, 3.5 s after enabling
  // leaves 0.7 s, so k is 0.5.
  const float k = float(std::fmod(engine::Time::realTime() - startTime, double(glideSeconds))) / glideSeconds;
  const float eased = engine::EaseValue(engine::Ease::InOutSine, k);
  h->anchoredPosition =
      glm::mix(toCanvas(from->GetTransform().Position()), toCanvas(to->GetTransform().Position()), eased) + fingertip;
}
