/*
 * Builds the bonus level screens on the HUD canvas: an open button, a panel with a two-column
 * list, and an offer popup. Small helpers create the captions, buttons, pictures and dimmed
 * overlays, and the finished parts are handed to a UILevelBonusV2 component through its fields.
 * The list entries come from a template that numbers and places itself as it is instantiated.
 * Separately, map icons are drawn from the unit positions in the bonus data and registered under
 * the maps' icon names.
 */
#include "game/scenes/BonusBrowserView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelBonusData.h"
#include "game/framework/LocalizedText.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SettingsParts.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UILevelBonusItem.h"
#include "game/ui/UILevelBonusV2.h"
#include "game/ui/UIManager.h"

using engine::ui::Button;
using engine::ui::SpriteFactory;
using engine::ui::Text;
using engine::ui::UIBuilder;

namespace {

using HudWidgets::kGold;
using HudWidgets::kInk;

std::shared_ptr<engine::ui::Sprite> Card(glm::vec4 top, glm::vec4 bottom, float radius = 32) {
  return SpriteFactory::RoundedRect(radius, top, bottom, 5, {0.1f, 0.08f, 0.2f, 0.9f});
}
std::shared_ptr<engine::ui::Sprite> LockedCard() { return Card({0.62f, 0.62f, 0.68f, 1}, {0.45f, 0.45f, 0.52f, 1}); }
std::shared_ptr<engine::ui::Sprite> VideoCard() { return Card({0.4f, 0.7f, 1.f, 1}, {0.2f, 0.45f, 0.9f, 1}); }
std::shared_ptr<engine::ui::Sprite> PlayCard() { return Card({0.45f, 0.9f, 0.35f, 1}, {0.2f, 0.65f, 0.2f, 1}); }
std::shared_ptr<engine::ui::Sprite> Sheet() { return Card({0.98f, 0.95f, 0.88f, 1}, {0.88f, 0.82f, 0.72f, 1}, 48); }

// `key`: the strings table's key of the caption's text.
Text* Caption(engine::Transform* parent, const std::string& name, const std::string& key, float size, glm::vec2 pos,
              glm::vec2 box, glm::vec4 color = glm::vec4(1)) {
  // Created with empty text; Localize supplies the words from the key, so no caption is fixed to
  // one language here.
  auto* t = UIBuilder::CreateText(engine::Engine::Current(), name, parent, "", size, color);
  t->Rect()->Place({0.5f, 0.5f}, pos, box);
  t->outlineWidth = 3;
  t->outlineColor = kInk;
  t->wrap = false;
  return Localization::Localize(t, key);
}
// `key`: the strings table's key of the button's caption; empty for none.
Button* Press(engine::Transform* parent, const std::string& name, const std::string& key,
              std::shared_ptr<engine::ui::Sprite> face, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* b = UIBuilder::CreateButton(engine::Engine::Current(), name, parent, key, std::move(face));
  b->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place(anchor, pos, size);
  // With an empty key the caller adds its own caption and picture as children, as the open button
  // and the video button do.
  if (!key.empty()) Localization::Localize(b->GetSceneObject().GetComponentInChildren<Text>(true), key);
  return b;
}
engine::ui::UIImage* Picture(engine::Transform* parent, const std::string& name,
                             std::shared_ptr<engine::ui::Sprite> sprite, glm::vec2 pos, glm::vec2 size,
                             glm::vec4 color = glm::vec4(1)) {
  auto* i = UIBuilder::CreateImage(engine::Engine::Current(), name, parent, std::move(sprite), color);
  i->Rect()->Place({0.5f, 0.5f}, pos, size);
  // Pictures sit on top of buttons and cards, so they must let a tap through to the control
  // beneath.
  i->raycastTarget = false;
  return i;
}
// A full-screen popup root with a dark layer that takes the clicks meant for what lies below.
engine::SceneObject* Overlay(engine::Transform* parent, const std::string& name) {
  auto& e = engine::Engine::Current();
  auto* root = UIBuilder::CreateRect(e, name, parent);
  root->Stretch();
  // Made before any other child, so whatever callers add to the root later is drawn over the dark
  // layer.
  UIBuilder::CreateImage(e, name + "Dim", &root->GetTransform(), nullptr, {0, 0, 0, 0.6f})->Rect()->Stretch();
  // Starts hidden. Callers go on filling it while it is inactive.
  root->GetSceneObject().SetActive(false);
  return &root->GetSceneObject();
}

// The largest an entry gets, in canvas units; BonusItemTemplate lowers the height when rows have
// to shrink.
constexpr glm::vec2 kItemSize{400, 250};

}  // namespace

engine::ObjectTemplate BonusItemTemplate(int count) {
  // The counter is shared through a pointer because the build function may be copied; copies then
  // continue one numbering. An int captured by value would start again in each copy.
  auto made = std::make_shared<int>(0);
  // Two columns, rows shrinking to fit the holder when there are many levels.
  const int rows = std::max(1, (count + 1) / 2);
  // The step is the row height plus a gap of 20. Six levels make 3 rows at the full 270; twelve
  // make 6 rows at 1180 / 6, about 197, with entries about 177 high. The minimum of one row keeps
  // a count of zero from dividing by zero.
  const float step = std::min(kItemSize.y + 20, 1180.f / float(rows));
  return {"bonusItem", [made, rows, step](engine::SceneObject& root) {
            const int k = (*made)++;
            root.SetName(fmt::format("bonusItem{}", k));
            auto* rect = root.AddComponent<engine::ui::RectTransform>();
            // Whole-number division puts entries 0 and 1 in the first row, 2 and 3 in the second,
            // and the rows are centred on the holder. With 3 rows and a step of 270 they stand at
            // y 270, 0 and -270. Even entries go left, odd ones right.
            const float y = (float(rows - 1) / 2 - float(k / 2)) * step;
            rect->Place({0.5f, 0.5f}, {k % 2 == 0 ? -220.f : 220.f, y}, {kItemSize.x, std::min(kItemSize.y, step - 20)});
            auto* bg = root.AddComponent<engine::ui::UIImage>();
            bg->sprite = LockedCard();
            auto* btn = root.AddComponent<Button>();
            btn->targetGraphic = bg;
            auto* item = root.AddComponent<UILevelBonusItem>();
            item->mainBtn = btn;
            item->bg = bg;
            engine::Transform* t = &root.GetTransform();
            item->title = Caption(t, root.Name() + "Title", "bonus.item", 46, {0, 85}, {380, 60});
            item->icon = Picture(t, root.Name() + "Icon", nullptr, {-115, -25}, {120, 120});
            // The three state captions take the same spot to the right of the icon, so they are
            // meant to be seen one at a time; the maps are keyed by the entry's state, as are the
            // card faces below.
            item->modeVisualObj[LevelBonusState::Lock] =
                Caption(t, root.Name() + "LockTxt", "bonus.unlockAt", 30, {75, -25}, {230, 60});
            item->modeVisualObj[LevelBonusState::UnlockByAds] =
                Caption(t, root.Name() + "VideoTxt", "bonus.watchToUnlock", 25, {75, -25}, {230, 60});
            item->modeVisualObj[LevelBonusState::UnlockByAds]->wrap = true;  // two lines where a language runs long
            item->modeVisualObj[LevelBonusState::Play] =
                Caption(t, root.Name() + "PlayTxt", "bonus.play", 54, {75, -25}, {230, 70}, kGold);
            item->bgPicture[LevelBonusState::Lock] = LockedCard();
            item->bgPicture[LevelBonusState::UnlockByAds] = VideoCard();
            item->bgPicture[LevelBonusState::Play] = PlayCard();
          }};
}

void AddBonusBrowser(MainSceneParts& parts) {
  auto& e = engine::Engine::Current();
  engine::Transform* canvas = parts.hudCanvas;
  // Without a HUD canvas there is nothing to attach to, so no browser object is made either.
  if (!canvas) return;
  auto* uiObj = e.CreateObjectIn(parts.scene, "BonusBrowser");
  // Its creation step (offer, list) runs after this builder returns, with every field set.
  auto* browser = uiObj->AddComponent<UILevelBonusV2>();

  // The open button sits under the top bar, so it hides with it when the fight starts.
  engine::Transform* top = parts.ui && parts.ui->topGroup ? &parts.ui->topGroup->GetTransform() : canvas;
  Button* open = Press(top, "bonusBtn", "", PlayCard(), {0, 0}, {130, -150}, {190, 190});
  Picture(&open->GetTransform(), "bonusBtnStar", SpriteFactory::Star(128), {0, 18}, {110, 110});
  Caption(&open->GetTransform(), "bonusBtnTxt", "bonus.button", 40, {0, -60}, {190, 50});
  browser->openBonusLevelPanelBtn = open;

  engine::SceneObject* panel = Overlay(canvas, "bonusPanel");
  auto* sheet = UIBuilder::CreateImage(e, "bonusPanelSheet", &panel->GetTransform(), Sheet());
  sheet->Rect()->Place({0.5f, 0.5f}, {0, 0}, {940, 1560});
  engine::Transform* st = &sheet->GetTransform();
  Caption(st, "bonusPanelTitleTxt", "bonus.panelTitle", 76, {0, 690}, {860, 100}, kGold);
  const GameDatabase* db = GameDatabase::Instance();
  // The count fixes the row layout before any entry exists; with no database it is 0 and the
  // template falls back to a single row.
  const int count = db ? static_cast<int>(db->mapBonusData.size()) : 0;
  auto* holder = UIBuilder::CreateRect(e, "bonusItemHolder", st, {0, 40}, {880, 1200});
  browser->itemHolder = &holder->GetSceneObject();
  // One template per browser, since its counter never goes back to zero: entries instantiated
  // again from it would be placed further down.
  browser->itemTemplate = BonusItemTemplate(count);
  Button* close = Press(st, "bonusCloseBtn", "bonus.close", VideoCard(), {0.5f, 0.5f}, {0, -680}, {380, 130});
  // The click handlers hold a reference and not a raw pointer, because the open button lives
  // outside the panel and may outlast it; a click then finds null and does nothing.
  engine::Ref<engine::SceneObject> panelRef(panel);
  open->onClick.Add([panelRef] {
    if (auto* p = panelRef.Get()) p->SetActive(true);
  });
  close->onClick.Add([panelRef] {
    if (auto* p = panelRef.Get()) p->SetActive(false);
  });

  engine::SceneObject* offer = Overlay(canvas, "bonusLevelPopup");
  auto* card = UIBuilder::CreateImage(e, "bonusOfferSheet", &offer->GetTransform(), Sheet());
  card->Rect()->Place({0.5f, 0.5f}, {0, 0}, {860, 1000});
  engine::Transform* ct = &card->GetTransform();
  Caption(ct, "bonusOfferTitleTxt", "bonus.offerTitle", 80, {0, 390}, {800, 110}, kGold);
  Picture(ct, "bonusOfferStar", SpriteFactory::Star(256), {0, 140}, {300, 300});
  // Dark text on the light sheet: Caption's default outline has this same dark colour and would
  // thicken the letters, so it is switched off.
  Caption(ct, "bonusOfferTxt", "bonus.offerText", 44, {0, -70}, {800, 70}, kInk)->outlineWidth = 0;
  // The video play lies under the free play: the free first offer shows the free one on top.
  Button* video = Press(ct, "bonusOfferVideoBtn", "", VideoCard(), {0.5f, 0.5f}, {0, -220}, {440, 140});
  Picture(&video->GetTransform(), "bonusOfferVideoIcon", SpriteFactory::Video(96), {-140, 0}, {80, 80});
  Caption(&video->GetTransform(), "bonusOfferVideoTxt", "bonus.play", 56, {40, 0}, {240, 80});
  Button* play = Press(ct, "bonusOfferPlayBtn", "bonus.play", PlayCard(), {0.5f, 0.5f}, {0, -220}, {440, 140});
  // Both play buttons fill the same rectangle. With this one hidden the video button below can be
  // seen and tapped; showing it covers the video button completely.
  play->GetSceneObject().SetActive(false);
  Button* skip = Press(ct, "bonusOfferCloseBtn", "result.noThanks", LockedCard(), {0.5f, 0.5f}, {0, -390}, {360, 110});
  // The offer's buttons get no click handlers here; the browser receives them through these
  // fields.
  browser->bonusLevelPopup = offer;
  browser->playTutBtn = play;
  browser->playWithAdsBtn = video;
  browser->getBtn = skip;
  FitModalPanel(parts, st);
  FitModalPanel(parts, ct);
  QueuePopup(parts, panel, close);
  QueuePopup(parts, offer, skip);
}

// Needs the database loaded first; without one it registers nothing.
void RegisterBonusMapIcons() {
  const GameDatabase* db = GameDatabase::Instance();
  if (!db) return;
  for (const LevelBonusData* map : db->mapBonusData) {
    // A map without positions has to be skipped, as its bounds would stay at their start values of
    // plus and minus 1e9.
    if (!map || map->icon.empty() || map->childPos.empty()) continue;
    std::vector<glm::vec2> dots;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& p : map->childPos) {
      // The board is seen from above: world x and z become the drawing's x and y.
      dots.emplace_back(p.x, p.z);
      lo = glm::min(lo, dots.back());
      hi = glm::max(hi, dots.back());
    }
    const float dist = map->neighborDist;
    // Everything is captured by value, so the drawing function depends neither on this loop's
    // locals nor on the map data when it runs later.
    UIIcons::Register(map->icon, [dots, lo, hi, dist] {
      constexpr int kSize = 128;
      const glm::vec2 mid = (lo + hi) * 0.5f;
      // The floor of 0.01 keeps a map with a single position from dividing by zero below.
      const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 0.01f});
      // The 36 pixels held back leave 18 on each side of the longest extent, enough for the
      // largest dot radius of 14.
      const float scale = (kSize - 36) / extent;
      // An extent of 4 gives a scale of 92 / 4 = 23 and a radius of 10.35. Very wide layouts stop
      // at 6, so dots stay visible, and tight ones at 14.
      const float r = std::clamp(scale * 0.45f, 6.f, 14.f);
      std::vector<glm::vec2> px;
      // The cap of 40 pixels per world unit keeps small layouts compact: two dots one unit apart
      // land 20 pixels either side of the centre instead of 46.
      for (auto& d : dots) px.push_back((d - mid) * std::min(scale, 40.f));
      // Uses the same capped scale as the dots, so the comparison in pixels matches the one in
      // world units. At scale 23 a neighbour distance of 1.2 reaches 27.6 pixels: dots one unit
      // apart are joined, a diagonal of about 32.5 is not.
      const float reach = dist * std::min(scale, 40.f);
      // Neighbour joins found once, so each pixel only measures dots and joins.
      std::vector<std::pair<glm::vec2, glm::vec2>> joins;
      for (size_t i = 0; i < px.size(); ++i)
        for (size_t j = i + 1; j < px.size(); ++j)
          if (glm::length(px[j] - px[i]) <= reach) joins.emplace_back(px[i], px[j]);
      // Signed distance to the whole figure, negative inside. Taking the smallest value over dots
      // and joins merges them into one shape, so the outline runs around the union and not around
      // each part.
      auto sdf = [px, joins, r](glm::vec2 p) {
        float best = 1e9f;
        for (const glm::vec2& d : px) best = std::min(best, glm::length(p - d) - r);
        for (const auto& [a, b] : joins) {
          const glm::vec2 ba = b - a;
          // How far along the join the nearest point lies, held between its ends. For a join from
          // (0, 0) to (20, 0) and a pixel at (30, 5) the raw value is 600 / 400 = 1.5, so it
          // becomes 1 and the distance is taken from the far end.
          const float h = std::clamp(glm::dot(p - a, ba) / glm::dot(ba, ba), 0.f, 1.f);
          // A join's half width is 0.35 of the dot radius, about 3.6 pixels for a radius of 10.35,
          // so the dots stand out from the lines.
          best = std::min(best, glm::length(p - a - ba * h) - r * 0.35f);
        }
        return best;
      };
      return engine::ui::Sprite::FromImage(
          SpriteFactory::Shape(kSize, kSize, sdf, {1, 0.9f, 0.4f, 1}, 4, {0.12f, 0.1f, 0.22f, 1}, 3));
    });
  }
}
