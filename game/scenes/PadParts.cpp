#include "game/scenes/PadParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIImage.h"
#include "game/framework/EngineOwned.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/pad/PadCursor.h"
#include "game/pad/PadPrompts.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MainScene.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UIManager.h"

namespace {

// The marker: a rounded frame, white with an ink edge so it reads on grass and on buttons alike;
// nine-sliced, so it keeps its corners around a slot or a wide button. Drawn once per engine: Main
// is built again for every fight, and the same picture would be drawn again each time.
std::shared_ptr<engine::ui::Sprite> Frame() {
  auto& made = PerEngine<struct PadFrameTag, std::shared_ptr<engine::ui::Sprite>>();
  if (made) return made;
  constexpr int kSide = 128;
  constexpr float kRadius = 34, kThickness = 9;
  const glm::vec2 half(kSide * 0.5f - 6);
  auto box = [&](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p) - half + kRadius;
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - kRadius;
  };
  auto image = engine::ui::SpriteFactory::Shape(
      kSide, kSide, [&](glm::vec2 p) { return std::abs(box(p) + kThickness * 0.5f) - kThickness * 0.5f; },
      glm::vec4(1), 3, HudWidgets::kInk);
  made = engine::ui::Sprite::FromImage(image, glm::vec4(kRadius + 10));
  return made;
}

// A small dark badge with the pad key's name at the button's top left corner.
engine::SceneObject* Hint(engine::Engine& e, engine::ui::Button* button, const std::string& name, const std::string& key) {
  if (!button) return nullptr;
  auto* badge = engine::ui::UIBuilder::CreateImage(
      e, name, &button->GetTransform(),
      engine::ui::SpriteFactory::RoundedRect(24, {0.16f, 0.14f, 0.3f, 0.95f}, {0.1f, 0.08f, 0.2f, 0.95f}, 4,
                                             {1, 1, 1, 0.9f}));
  // Its top just over the button's edge, inside the cursor's frame around the button.
  const float width = key.size() > 2 ? 130.f : 86.f;
  badge->Rect()->Place({0, 1}, {width * 0.5f + 12, -22}, {width, 56});
  badge->raycastTarget = false;
  // The pad's own key names, as printed on it: not translated.
  HudWidgets::Caption(e, name + "Txt", &badge->GetTransform(), "", 36, {0, 0}, {width - 10, 50})->SetText(key);
  badge->GetSceneObject().SetActive(false);
  return &badge->GetSceneObject();
}

}  // namespace

void AddPadCursor(MainSceneParts& parts) {
  engine::Engine& e = engine::Engine::Current();
  auto* root = engine::ui::UIBuilder::CreateRect(e, "padCursor", parts.hudCanvas);
  root->Stretch();
  auto* ring = engine::ui::UIBuilder::CreateImage(
      e, "padCursorMarker", &root->GetTransform(),
      Frame());
  ring->Rect()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  ring->raycastTarget = false;
  ring->GetSceneObject().SetActive(false);
  auto* cursor = root->GetSceneObject().AddComponent<PadCursor>();
  cursor->board = parts.mode->playerBoard.Get();
  cursor->marker = ring->Rect();
  cursor->canvas = parts.hudCanvas->GetSceneObject().GetComponent<engine::ui::Canvas>();
  cursor->home = parts.ui->startBtn.Get();

  auto* prompts = root->GetSceneObject().AddComponent<PadPrompts>();
  const auto buy = [&](int i) -> engine::ui::Button* {
    UIBuyUnit* b = parts.ui->buyUnitBtn[size_t(i)].Get();
    return b ? b->btn.Get() : nullptr;
  };
  for (engine::SceneObject* hint : {Hint(e, buy(0), "padHintMelee", "LT"), Hint(e, buy(1), "padHintRange", "RT"),
                                    Hint(e, parts.ui->startBtn.Get(), "padHintFight", "Start")})
    if (hint) prompts->hints.emplace_back(hint);
}
