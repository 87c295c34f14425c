#include "game/scenes/TutorialParts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/framework/EngineOwned.h"
#include "game/gameplay/GPMerge.h"
#include "game/gameplay/GameTutorial.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MainScene.h"
#include "game/ui/FocusButtonTutorial.h"
#include "game/ui/FollowScreenRect.h"
#include "game/ui/SlotHintHand.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"

using engine::ui::SpriteFactory;
using engine::ui::UIBuilder;

namespace {

// The first level's enemies fight at this share of their family's first-level hit points and
// damage, so a single level-1 unit wins the first fight.
constexpr float kWeakShare = 0.5f;
// Where the tutorial's buy button stands without a fight button to stand in for (it takes the
// fight button's place, which it keeps hidden).
constexpr glm::vec2 kFocusPos{0, 170};

// A weakened copy of an enemy family, level for level, under an origin of its own so that each
// unit still reads as its level of its kind. Kept by the engine: units point at it.
struct WeakFamily {
  std::vector<std::unique_ptr<ChampionData>> levels;
  std::unique_ptr<ChampionOrigin> origin;
};
ChampionData* WeakOf(ChampionOrigin::Type type) {
  auto& cache = PerEngine<struct WeakFamilies, std::vector<WeakFamily>>();
  for (auto& w : cache)
    if (w.origin->atkType == type) return w.levels.front().get();
  GameDatabase* db = GameDatabase::Instance();
  const ChampionOrigin* o = db ? db->GetChampionOrigin(type, ChampionOrigin::Team::Enemy) : nullptr;
  if (!o || o->upgradeTree.empty()) return nullptr;
  WeakFamily w;
  w.origin = std::make_unique<ChampionOrigin>(*o);
  w.origin->upgradeTree.clear();
  for (const ChampionData* d : o->upgradeTree) {
    auto weak = std::make_unique<ChampionData>(*d);
    weak->unique_name += "_weak";
    weak->hp = std::max(1, static_cast<int>(static_cast<float>(d->hp) * kWeakShare));
    weak->damage = std::max(1, static_cast<int>(static_cast<float>(d->damage) * kWeakShare));
    weak->origin = w.origin.get();
    weak->prevUpgrade = w.levels.empty() ? nullptr : w.levels.back().get();
    weak->nextUpgrade = nullptr;
    if (!w.levels.empty()) w.levels.back()->nextUpgrade = weak.get();
    w.origin->upgradeTree.push_back(weak.get());
    w.levels.push_back(std::move(weak));
  }
  w.origin->init_champion = w.levels.front().get();
  cache.push_back(std::move(w));
  return cache.back().levels.front().get();
}

// A free tutorial purchase: the unit's picture, its kind and "FREE". Its UIBuyUnit has no price
// set and hears no gold, so it always sells for nothing.
FocusButtonTutorial* FocusBuyButton(engine::Engine& e, engine::Transform* parent, const std::string& name,
                                    ChampionOrigin::Type type) {
  const bool ranged = type == ChampionOrigin::Type::Range;
  auto face = ranged ? HudWidgets::RaisedFace({0.4f, 0.7f, 1.f, 1}, {0.2f, 0.45f, 0.9f, 1})
                     : HudWidgets::RaisedFace({1.f, 0.75f, 0.3f, 1}, {0.95f, 0.5f, 0.15f, 1});
  auto* b = HudWidgets::FaceButton(e, name, parent, "", face, {0.5f, 0.5f}, {0, 0}, {380, 240});
  engine::Transform* t = &b->GetTransform();
  auto* buy = b->GetSceneObject().AddComponent<UIBuyUnit>();
  buy->btn = b;
  auto* icon = UIBuilder::CreateImage(e, name + "Icon", t);
  icon->Rect()->Place({0.5f, 0.5f}, {-105, 20}, {130, 130});
  icon->raycastTarget = false;
  buy->icon = icon;
  if (GameDatabase* db = GameDatabase::Instance())
    if (ChampionOrigin* o = db->GetChampionOrigin(type, ChampionOrigin::Team::Player))
      if (o->init_champion) buy->SetIcon(UIIcons::Get(o->init_champion->icon));
  HudWidgets::Caption(e, name + "KindTxt", t, ranged ? "hud.ranged" : "hud.melee", 42, {60, 50}, {220, 50});
  HudWidgets::Caption(e, name + "FreeTxt", t, "hud.free", 58, {60, -55}, {220, 70}, HudWidgets::kGold);
  auto* focus = b->GetSceneObject().AddComponent<FocusButtonTutorial>();
  focus->focusButton = b;
  b->GetSceneObject().SetActive(false);
  return focus;
}

// A hint: a hand gliding from one slot to another and a line of text; nothing in it takes the
// pointer, so the drag it asks for goes through.
engine::SceneObject* Hint(engine::Engine& e, MainSceneParts& parts, engine::Transform* parent, const std::string& name,
                          const std::string& key, int fromSlot, int toSlot) {
  auto* root = UIBuilder::CreateRect(e, name, parent);
  root->Stretch();
  auto* hand = UIBuilder::CreateImage(e, name + "Hand", &root->GetTransform(), SpriteFactory::Hand(160));
  hand->Rect()->Place({0.5f, 0.5f}, {0, 0}, {170, 170});
  hand->raycastTarget = false;
  auto* glide = root->GetSceneObject().AddComponent<SlotHintHand>();
  glide->board = parts.mode->playerBoard;
  glide->fromSlot = fromSlot;
  glide->toSlot = toSlot;
  glide->hand = hand->Rect();
  glide->canvas = parts.hudCanvas->GetSceneObject().GetComponent<engine::ui::Canvas>();
  // Under the top bar, between the buttons at its sides, in one or two lines: on screen in every
  // shape and over no button.
  auto* caption = HudWidgets::Caption(e, name + "Txt", &root->GetTransform(), key, 56, {0, 0}, {620, 150});
  caption->Rect()->Place({0.5f, 1}, {0, -515}, {620, 150});
  caption->wrap = true;
  caption->bestFit = true;
  caption->bestFitMinSize = 30;
  caption->bestFitMaxSize = 56;
  root->GetSceneObject().SetActive(false);
  return &root->GetSceneObject();
}

}  // namespace

void AddTutorial(MainSceneParts& parts) {
  engine::Engine& e = engine::Engine::Current();
  UIManager* ui = parts.ui;
  auto* root = UIBuilder::CreateRect(e, "tutorial", parts.hudCanvas);
  root->Stretch();
  engine::Transform* r = &root->GetTransform();
  auto* tut = root->GetSceneObject().AddComponent<GameTutorial>();
  parts.mode->tutorial = tut;
  tut->playerBoard = parts.mode->playerBoard;
  tut->enemyBoard = parts.mode->enemyBoard;
  tut->realBuyUnitButtonList = ui->buyUnitBtnGroup;
  tut->startFightBtn = ui->startBtn;
  tut->winResult = ui->winResult;
  for (const auto& screen : {ui->winResult, ui->loseResult})
    if (UIResult* res = screen.Get())
      for (const auto& b : {res->getBtn, res->claimBtn})
        if (b) tut->replayBtn.push_back(b);
  tut->weakMelee = WeakOf(ChampionOrigin::Type::Melee);
  tut->weakRange = WeakOf(ChampionOrigin::Type::Range);

  tut->blackPanel = HudWidgets::Shade(e, "blackPanel", r, 0.7f);
  tut->blackPanel->SetActive(false);

  auto* group = UIBuilder::CreateRect(e, "tutoBuyUnitBtnGroup", r);
  group->Place({0.5f, 0}, kFocusPos, {400, 260});
  if (auto* fight = ui->startBtn.Get()) {
    group->Place({0.5f, 0.5f}, {0, 0}, {400, 260});
    auto* follow = root->GetSceneObject().AddComponent<FollowScreenRect>();
    follow->rect = group;
    follow->target = fight->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    follow->canvas = parts.hudCanvas->GetSceneObject().GetComponent<engine::ui::Canvas>();
  }
  tut->tutoBuyUnitButtonList = &group->GetSceneObject();
  tut->buyGruffoBtn = FocusBuyButton(e, &group->GetTransform(), "buyGruffoBtn", ChampionOrigin::Type::Melee);
  tut->buyTinselBtn = FocusBuyButton(e, &group->GetTransform(), "buyTinselBtn", ChampionOrigin::Type::Range);
  group->GetSceneObject().SetActive(false);

  // The hand presses the focused button, over and over.
  auto* hand = UIBuilder::CreateImage(e, "handClick", &group->GetTransform(), SpriteFactory::Hand(160));
  // From the left, finger on the unit's picture: never over the button's words, and clear of
  // the screen's bottom edge, where the buttons sit.
  hand->Rect()->Place({0.5f, 0.5f}, {-205, -6}, {170, 170});
  hand->GetTransform().SetLocalRotation(engine::math::AngleAxis(-90.f, {0, 0, 1}));
  hand->raycastTarget = false;
  engine::Tween::Scale(&hand->GetTransform(), 0.85f, 0.45f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(&hand->GetSceneObject());
  tut->handClick = &hand->GetSceneObject();
  hand->GetSceneObject().SetActive(false);

  // Melee units fight best in the front row; the two melee units of the merge step stand on
  // the second purchase's slots.
  tut->tutorialDrag = Hint(e, parts, r, "tutorialDrag", "tutorial.drag", 2, 12);
  tut->tutorialMerge = Hint(e, parts, r, "tutorialMerge", "tutorial.merge", GameTutorial::kSecondBuySlot, 12);
}

GameTutorial* AddDrawModeTutorial(engine::SceneObject& host, UIManager& ui) {
  auto* tut = host.AddComponent<GameTutorial>();
  tut->winResult = ui.winResult;
  return tut;
}
