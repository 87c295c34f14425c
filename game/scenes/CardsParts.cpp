/*
 * Builds the card collection's hidden panel and the HUD button that opens it, and hands the pieces
 * to a UICardsInventory on the panel. This code sets only layout and references; icons, names and
 * values start out blank. The panel is inactive from the moment ModalPanel returns it, so the
 * inventory's lists can be filled before it first wakes. Tabs, tab captions and cards are appended
 * in index order, which keeps tabToggles and tabTxt parallel.
 */
#include "game/scenes/CardsParts.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SettingsParts.h"
#include "game/ui/HudCornerButtons.h"
#include "game/merge/HapticShortcut.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UICardsInventory.h"
#include "game/ui/UIManager.h"

using engine::ui::SpriteFactory;
using engine::ui::UIBuilder;

namespace {

constexpr int kColumns = 4, kRows = 3;  // a family's twelve levels at a glance
// Smaller than kCardStep, which leaves gaps of 17 across and 20 down between cards.
constexpr glm::vec2 kCardSize{215, 320};
constexpr glm::vec2 kCardStep{232, 340};

// Makes one card centred at `pos` and stores in its UICardSlot the parts that vary: icon, name,
// the two values and the lock. The two tags beside the values are captions with their own string
// keys, so the slot holds no reference to them.
UICardSlot* Card(engine::Engine& e, engine::Transform* parent, int i, glm::vec2 pos) {
  const std::string n = fmt::format("card{}", i);
  auto* face = UIBuilder::CreateImage(e, n, parent, HudWidgets::RaisedFace({0.35f, 0.45f, 0.75f, 1}, {0.22f, 0.28f, 0.55f, 1}, 26));
  face->Rect()->Place({0.5f, 0.5f}, pos, kCardSize);
  face->raycastTarget = false;
  engine::Transform* t = &face->GetTransform();
  auto* card = face->GetSceneObject().AddComponent<UICardSlot>();
  auto* icon = UIBuilder::CreateImage(e, n + "Icon", t);
  icon->Rect()->Place({0.5f, 0.5f}, {0, 65}, {150, 150});
  icon->raycastTarget = false;
  card->champIconImg = icon;
  card->champNameLabel = HudWidgets::Caption(e, n + "NameTxt", t, "", 24, {0, -45}, {195, 36});
  // Long names shrink to the card's width rather than run past its edges.
  card->champNameLabel->bestFit = true;
  card->champNameLabel->bestFitMinSize = 14;
  card->champNameLabel->bestFitMaxSize = 24;
  // One line each, so six-figure values still fit beside their tag.
  HudWidgets::Caption(e, n + "HpIcon", t, "cards.hp", 24, {-62, -85}, {70, 34}, {0.55f, 1.f, 0.55f, 1});
  card->hpTxt = HudWidgets::Caption(e, n + "HpTxt", t, "", 30, {25, -85}, {120, 36});
  HudWidgets::Caption(e, n + "DmgIcon", t, "cards.attack", 24, {-62, -120}, {70, 34}, {1.f, 0.6f, 0.5f, 1});
  card->dmgTxt = HudWidgets::Caption(e, n + "DmgTxt", t, "", 30, {25, -120}, {120, 36});
  // Placed at the icon's centre and created after it, so that the lock lies over the picture. The
  // slot keeps the whole object rather than the image, so it can be switched on and off.
  auto* lock = UIBuilder::CreateImage(e, n + "Lock", t, SpriteFactory::Lock(96));
  lock->Rect()->Place({0.5f, 0.5f}, {0, 65}, {80, 80});
  lock->raycastTarget = false;
  card->lockFrame = &lock->GetSceneObject();
  return card;
}

}  // namespace

void AddCardsInventory(MainSceneParts& parts) {
  engine::Engine& e = engine::Engine::Current();
  engine::Transform* content = nullptr;
  engine::ui::Button* close = nullptr;
  engine::SceneObject* panel = HudWidgets::ModalPanel(e, parts.hudCanvas, "cardsPanel", "cards.title", "cardsCloseBtn",
                                                      {1020, 1560}, &content, &close);
  // Wakes (and refreshes) with every opening of the panel.
  auto* inventory = panel->AddComponent<UICardsInventory>();

  auto* tabs = UIBuilder::CreateRect(e, "cardsTabs", content, {0, 540}, {860, 120});
  auto* bar = UIBuilder::CreateImage(e, "cardsFocusBar", &tabs->GetTransform(), SpriteFactory::RoundedRect(20, HudWidgets::kGold, HudWidgets::kGold));
  // Starts under the first tab: -215 is also that tab's x, matching the toggle switched on below.
  bar->Rect()->Place({0.5f, 0.5f}, {-215, -62}, {380, 14});
  bar->raycastTarget = false;
  inventory->focusTabBar = bar->Rect();
  auto* group = tabs->GetSceneObject().AddComponent<engine::ui::ToggleGroup>();
  for (int i = 0; i < 2; ++i) {
    auto* face = UIBuilder::CreateImage(e, fmt::format("cardsTab{}", i), &tabs->GetTransform(),
                                        HudWidgets::RaisedFace({0.3f, 0.28f, 0.45f, 1}, {0.2f, 0.18f, 0.32f, 1}, 30));
    // The tabs' centres are at -215 and 215; at 400 wide they leave 30 between them.
    face->Rect()->Place({0.5f, 0.5f}, {-215.f + 430.f * float(i), 0}, {400, 100});
    auto* tab = face->GetSceneObject().AddComponent<engine::ui::Toggle>();
    tab->SetGroup(group);
    tab->SetIsOn(i == 0, false);
    face->GetSceneObject().AddComponent<HapticShortcutToggle>()->toggle = tab;
    inventory->tabToggles.emplace_back(tab);
    auto* caption = HudWidgets::Caption(e, fmt::format("cardsTab{}Txt", i), &face->GetTransform(), "", 50, {0, 4}, {380, 80});
    // The starting colours are set here to agree with the toggle states, first tab on and second
    // off.
    caption->color = i == 0 ? inventory->tabTxtColorEnable : inventory->tabTxtColorDisable;
    inventory->tabTxt.emplace_back(caption);
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    // Centres the grid across the panel and steps down from y 310. Columns fall at -348, -116, 116
    // and 348, rows at 310, -30 and -370, so card 5 (column 1, row 1) is at (-116, -30). The top
    // row's upper edge is at 470, just below the tab strip's lower edge at 480; a taller card or a
    // higher start would run into the tabs.
    const glm::vec2 pos{(float(col) - (kColumns - 1) * 0.5f) * kCardStep.x, 310.f - float(row) * kCardStep.y};
    inventory->cards.emplace_back(Card(e, content, i, pos));
  }

  auto* open = HudWidgets::FaceButton(e, "cardsBtn", HudSafeArea(parts), "",
                                      HudWidgets::RaisedFace({1.f, 0.75f, 0.3f, 1}, {0.95f, 0.5f, 0.15f, 1}, 30), {1, 1},
                                      {0, 0}, {130, 130});
  // The corner may be absent; the button then stays where it was placed and is listed nowhere.
  if (auto* corner = HudCorner(parts)) corner->buttons.emplace_back(open->GetSceneObject().GetComponent<engine::ui::RectTransform>());
  FitModalPanel(parts, content);
  QueuePopup(parts, panel, close);
  // Two cards fanned out, the front one with a star.
  for (int k = 0; k < 2; ++k) {
    auto* c = UIBuilder::CreateImage(e, fmt::format("cardsBtnIcon{}", k), &open->GetTransform(),
                                     SpriteFactory::RoundedRect(10, glm::vec4(1), {0.85f, 0.88f, 0.95f, 1}, 4, HudWidgets::kInk));
    // k = 0 is the back card, up and to the left and tilted 12 degrees; k = 1 is the front one,
    // tilted -10. The star below shares the front card's centre (10, 2), so move them together.
    // None of these images takes the pointer, which leaves presses to the button.
    c->Rect()->Place({0.5f, 0.5f}, {k ? 10.f : -14.f, k ? 2.f : 10.f}, {56, 76});
    c->GetTransform().SetLocalRotation(engine::math::AngleAxis(k ? -10.f : 12.f, {0, 0, 1}));
    c->raycastTarget = false;
  }
  auto* star = UIBuilder::CreateImage(e, "cardsBtnStar", &open->GetTransform(), SpriteFactory::Star(64));
  star->Rect()->Place({0.5f, 0.5f}, {10, 2}, {40, 40});
  star->raycastTarget = false;
  open->GetSceneObject().AddComponent<HapticShortcutButton>()->btn = open;
  // The handler holds a Ref and checks it on each click, so a click after the panel is gone does
  // nothing.
  engine::Ref<engine::SceneObject> p(panel);
  open->onClick.Add([p] {
    if (auto* o = p.Get()) o->SetActive(true);
  });
}
