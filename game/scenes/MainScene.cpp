/*
 * Builds the main battle scene in code: the stage with its camera, the gameplay object with merge
 * mode and executor, a board for each team, and the HUD. UIManager is the meeting point: BuildHud
 * stores the widgets in it as they are made, and the later steps of the HUD read them back.
 * BuildMainScene gives the camera and boards to the HUD's ScreenLayout once they exist, then
 * passes everything to the registered extensions, which must therefore be added before the scene
 * is built. BuildLevelHud reuses the HUD alone.
 */
#include "game/scenes/SceneStage.h"
#include "game/scenes/MainScene.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/art/EffectLibrary.h"
#include "game/art/EffectSounds.h"
#include "game/battle/UnitSound.h"
#include "game/data/BoardShape.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GLDMerge.h"
#include "game/data/GameDatabase.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/LocalizedText.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/HudWidgets.h"
#include "game/templates/BoardTemplate.h"
#include "game/ui/HudShortcuts.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UICardSlot.h"
#include "game/ui/UIEarnAnimation.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/WheelTicks.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/StatIcons.h"

using engine::ui::Button;
using engine::ui::RectTransform;
using engine::ui::SpriteFactory;
using engine::ui::Text;
using engine::ui::UIBuilder;
using engine::ui::UIImage;
using Localization::Localize;

namespace {

// Palette of the interface, linear RGBA.
using HudWidgets::kGold;
using HudWidgets::kInk;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kDim{0, 0, 0, 0.6f};

std::shared_ptr<engine::ui::Sprite> Face(glm::vec4 top, glm::vec4 bottom, float radius = 36) {
  return HudWidgets::RaisedFace(top, bottom, radius);
}
std::shared_ptr<engine::ui::Sprite> GreenFace() { return Face({0.45f, 0.9f, 0.35f, 1}, {0.2f, 0.65f, 0.2f, 1}); }
std::shared_ptr<engine::ui::Sprite> BlueFace() { return Face({0.4f, 0.7f, 1.f, 1}, {0.2f, 0.45f, 0.9f, 1}); }
std::shared_ptr<engine::ui::Sprite> OrangeFace() { return Face({1.f, 0.75f, 0.3f, 1}, {0.95f, 0.5f, 0.15f, 1}); }
std::shared_ptr<engine::ui::Sprite> PurpleFace() { return Face({0.75f, 0.45f, 1.f, 1}, {0.5f, 0.25f, 0.85f, 1}); }
std::shared_ptr<engine::ui::Sprite> PanelFace() {
  return Face({0.98f, 0.95f, 0.88f, 1}, {0.88f, 0.82f, 0.72f, 1}, 48);
}

RectTransform* Rect(engine::Engine& e, const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                    glm::vec2 pos, glm::vec2 size) {
  auto* r = UIBuilder::CreateRect(e, name, parent);
  r->Place(anchor, pos, size);
  return r;
}
// Placed from the parent's centre. It is no raycast target, so a picture laid on a button leaves
// the clicks to that button.
UIImage* Image(engine::Engine& e, const std::string& name, engine::Transform* parent,
               std::shared_ptr<engine::ui::Sprite> sprite, glm::vec2 pos, glm::vec2 size,
               glm::vec4 color = glm::vec4(1)) {
  auto* i = UIBuilder::CreateImage(e, name, parent, std::move(sprite), color);
  i->Rect()->Place({0.5f, 0.5f}, pos, size);
  i->raycastTarget = false;
  return i;
}
// Sizes above 40 get the thick outline; a label of exactly 40, such as the buy button's kind, gets
// the thin one. Text stays on one line, so the box has to suit the longest translation.
Text* Label(engine::Engine& e, const std::string& name, engine::Transform* parent, const std::string& text,
            float size, glm::vec2 pos, glm::vec2 box, glm::vec4 color = kWhite) {
  auto* t = UIBuilder::CreateText(e, name, parent, text, size, color);
  t->Rect()->Place({0.5f, 0.5f}, pos, box);
  t->outlineWidth = size > 40 ? 4.f : 2.f;
  t->outlineColor = kInk;
  t->wrap = false;
  return t;
}
// `key`: the strings table's key of its caption; empty for a button without one.
Button* MakeButton(engine::Engine& e, const std::string& name, engine::Transform* parent, const std::string& key,
                   std::shared_ptr<engine::ui::Sprite> face, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* b = UIBuilder::CreateButton(e, name, parent, key, std::move(face));
  b->GetSceneObject().GetComponent<RectTransform>()->Place(anchor, pos, size);
  // The key goes in as the first caption, then Localize takes charge of the Text the button made,
  // even an inactive one. With an empty key this is skipped; the claim and buy buttons use that
  // and add their own labels.
  if (!key.empty()) Localize(b->GetSceneObject().GetComponentInChildren<Text>(true), key);
  return b;
}
// A full-screen dark layer that also stops clicks reaching what lies below.
engine::SceneObject* Dimmer(engine::Engine& e, const std::string& name, engine::Transform* parent) {
  // Made directly and not through Image, which would turn the raycast target off and let the
  // clicks through.
  auto* img = UIBuilder::CreateImage(e, name, parent, nullptr, kDim);
  img->Rect()->Stretch();
  return &img->GetSceneObject();
}

// The wheel: one coloured wedge per multiplier, centred where the arrow points to pay it, with
// its value written on it.
void BuildWheel(engine::Engine& e, engine::Transform* parent, UIResult& result, glm::vec2 pos, float diameter) {
  auto* wheel = Rect(e, "wheel", parent, {0.5f, 0.5f}, pos, {diameter, diameter});
  Image(e, "wheelRim", &wheel->GetTransform(), SpriteFactory::Circle(256, kInk), {0, 0},
        {diameter + 24, diameter + 24});
  const size_t n = result.multipler.size();
  // Whole degrees: 6 entries give 60 each. A count that does not divide 360 leaves a gap, as 7
  // entries give 51 and cover only 357. With no entries the division is skipped and the loop below
  // adds nothing.
  const float arc = n ? float(360 / int(n)) : 360.f;
  const glm::vec4 colors[] = {{0.95f, 0.35f, 0.35f, 1}, {1.f, 0.75f, 0.25f, 1}, {0.4f, 0.8f, 0.35f, 1},
                              {0.35f, 0.65f, 1.f, 1},   {0.7f, 0.45f, 0.95f, 1}, {1.f, 0.55f, 0.75f, 1}};
  // One white disc serves every wedge; the image's colour tints it.
  auto disc = SpriteFactory::Circle(256, kWhite);
  for (size_t i = 0; i < n; ++i) {
    // The wedge starts at the top and runs counter-clockwise for one arc; turning it by
    // (i - 1/2) arcs centres it on the arrow angle that pays entry i.
    auto* wedge = Image(e, fmt::format("segment{}", i), &wheel->GetTransform(), disc, {0, 0}, {diameter, diameter},
                        colors[i % 6]);
    wedge->type = engine::ui::ImageType::Filled;
    wedge->fillMethod = engine::ui::FillMethod::Radial360;
    wedge->fillOrigin = engine::ui::FillOrigin::Top;
    wedge->fillClockwise = false;
    wedge->fillAmount = arc / 360.f;
    // With six entries, wedge 0 is turned by -30 degrees and covers -30 to 30, and wedge 1 is
    // turned by 30 and covers 30 to 90, with its middle at 60.
    wedge->GetTransform().SetLocalRotation(engine::math::AngleAxis(arc * (float(i) - 0.5f), {0, 0, 1}));
    const float a = arc * float(i) * engine::math::kDeg2Rad;
    // For a diameter of 620 this is 155. Angles grow counter-clockwise from the top, hence the
    // minus before the sine: label 1, at 60 degrees, lands near (-134, 78).
    const float r = diameter * 0.25f;  // inside the ring the arrow sweeps
    Label(e, fmt::format("segmentLabel{}", i), &wheel->GetTransform(), fmt::format("x{}", result.multipler[i]), 54,
          {-std::sin(a) * r, std::cos(a) * r}, {120, 60});
  }
  Image(e, "wheelHub", &wheel->GetTransform(), SpriteFactory::Circle(128, kGold, 6, kInk), {0, 0}, {110, 110});
  // The arrow turns about the wheel's centre and sweeps the outer ring of the segments, between
  // their labels and the rim: it shows the segment it points at without hiding its value.
  auto* arrow = Rect(e, "arrow", &wheel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {diameter, diameter});
  // At diameter 620 the head is centred about 267 out and is 74 long, so it sweeps from 229 to
  // 304. With six entries the label boxes reach no further than 222, and the disc ends at 310, so
  // changing any of these sizes means checking the others.
  Image(e, "arrowHead", &arrow->GetTransform(), SpriteFactory::Arrow(128, kWhite, 90), {0, diameter * 0.43f},
        {diameter * 0.12f, diameter * 0.12f}, kInk);
  // The full-size pivot object and not the head: turning it about the wheel's centre carries the
  // head round the ring.
  result.arrow = &arrow->GetSceneObject();
}

// Both screens share one layout. They differ in multipliers, title and the last button's caption,
// and only the win screen has the level bonus badge, so levelCompleteBonusTxt is not set here for
// a defeat.
UIResult* BuildResultScreen(engine::Engine& e, engine::Transform* canvas, bool win) {
  auto* root = UIBuilder::CreateRect(e, win ? "winResult" : "loseResult", canvas);
  root->Stretch();
  root->GetSceneObject().SetActive(false);
  auto* result = root->GetSceneObject().AddComponent<UIResult>();
  result->result = win ? UIResult::ResultType::WIN : UIResult::ResultType::LOSE;
  // Must be filled before BuildWheel, which cuts its wedges from this list. No two neighbours are
  // equal, the last and first included, so crossing any border changes the value.
  result->multipler = win ? std::vector<int64_t>{2, 3, 5, 2, 4, 3} : std::vector<int64_t>{2, 3, 2, 4, 2, 3};
  engine::Transform* t = &root->GetTransform();
  Dimmer(e, "dim", t);
  // The name matters: BuildHud finds the panels of result screens and popups by looking for a
  // child called "panel".
  auto* panel = UIBuilder::CreateImage(e, "panel", t, PanelFace());
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {960, 1500});
  engine::Transform* p = &panel->GetTransform();
  result->panel = &panel->GetSceneObject();
  Localize(Label(e, "resultTitleTxt", p, "", 110, {0, 640}, {900, 140}, win ? kGold : glm::vec4(0.9f, 0.35f, 0.3f, 1)),
           win ? "result.victory" : "result.defeat");
  if (win) {
    auto* badge = UIBuilder::CreateImage(e, "levelCompleteBonusTxt", p, OrangeFace());
    badge->Rect()->Place({0.5f, 0.5f}, {0, 530}, {560, 90});
    Localize(Label(e, "levelCompleteBonusLabel", &badge->GetTransform(), "", 48, {0, 0}, {540, 80}), "result.levelBonus");
    result->levelCompleteBonusTxt = &badge->GetSceneObject();
  }
  BuildWheel(e, p, *result, {0, 130}, 620);
  auto* earned = Rect(e, "earnedRow", p, {0.5f, 0.5f}, {0, -290}, {600, 110});
  auto* coin = Image(e, "earnedCoin", &earned->GetTransform(), SpriteFactory::Coin(128), {-200, 0}, {100, 100});
  result->earnedTxt = Label(e, "earnedTxt", &earned->GetTransform(), "0", 84, {60, 0}, {400, 110}, kGold);
  auto* anim = root->GetSceneObject().AddComponent<UIEarnAnimation>();
  anim->coin = &coin->GetSceneObject();
  anim->label = &result->earnedTxt->GetSceneObject();
  anim->coinSFX = root->GetSceneObject().AddComponent<engine::SoundSource>();
  anim->coinClip = EffectSounds::Get("coin");
  result->anim = anim;

  auto* claim = MakeButton(e, "claimBtn", p, "", GreenFace(), {0.5f, 0.5f}, {0, -450}, {620, 170});
  engine::Transform* c = &claim->GetTransform();
  Image(e, "claimVideoIcon", c, SpriteFactory::Video(128), {-220, 0}, {100, 100});
  Localize(Label(e, "claimLabel", c, "", 60, {0, 32}, {340, 70}), "result.claim");
  Image(e, "claimCoin", c, SpriteFactory::Coin(96), {-70, -38}, {60, 60});
  result->goldClaimTxt = Label(e, "goldClaimTxt", c, "0", 56, {60, -38}, {240, 70}, kGold);
  result->claimBtn = claim;
  // A tick as the arrow passes each segment; the screen stops the sound with the spin.
  auto* sfx = root->GetSceneObject().AddComponent<engine::SoundSource>();
  sfx->clip = EffectSounds::Get("wheel");
  result->wheelSFX = sfx;
  auto* ticks = root->GetSceneObject().AddComponent<WheelTicks>();
  ticks->result = result;
  ticks->sfx = sfx;
  result->getBtn = MakeButton(e, "getBtn", p, win ? "result.noThanks" : "result.retry", BlueFace(), {0.5f, 0.5f}, {0, -640},
                              {420, 120});
  return result;
}

// `type` is cast to ChampionOrigin::Type: 0 gives the orange melee button, anything else the blue
// ranged one. It also ends the names of the button's parts, so the two buttons' parts can be told
// apart.
UIBuyUnit* BuildBuyButton(engine::Engine& e, engine::Transform* parent, int type, glm::vec2 pos) {
  const std::string index = std::to_string(type);
  auto* b = MakeButton(e, "buyUnitBtn" + index, parent, "", type ? BlueFace() : OrangeFace(), {0.5f, 0.5f}, pos,
                       {340, 220});
  engine::Transform* t = &b->GetTransform();
  auto* buy = b->GetSceneObject().AddComponent<UIBuyUnit>();
  buy->btn = b;
  buy->bgImg = b->GetSceneObject().GetComponent<UIImage>();
  // The first frame repeats the face the button was made with, so choosing it brings back the
  // usual look.
  buy->bgFrame = {type ? BlueFace() : OrangeFace(), PurpleFace()};
  // Starts without a picture and gets one only if the database, the origin and its first champion
  // are all there. Otherwise the button is still built, with an empty icon.
  buy->icon = Image(e, "buyIcon" + index, t, nullptr, {-95, 20}, {120, 120});
  if (GameDatabase* db = GameDatabase::Instance())
    if (ChampionOrigin* o = db->GetChampionOrigin(static_cast<ChampionOrigin::Type>(type), ChampionOrigin::Team::Player))
      if (o->init_champion) buy->SetIcon(UIIcons::Get(o->init_champion->icon));
  Localize(Label(e, "buyKindTxt" + index, t, "", 40, {55, 50}, {200, 50}), type ? "hud.ranged" : "hud.melee");
  auto* gold = Rect(e, "goldGrp" + index, t, {0.5f, 0.5f}, {0, -60}, {300, 70});
  Image(e, "buyCoin" + index, &gold->GetTransform(), SpriteFactory::Coin(96), {-100, 0}, {64, 64});
  buy->priceTxt = Label(e, "priceTxt" + index, &gold->GetTransform(), "0", 54, {30, 0}, {220, 70}, kGold);
  buy->goldGrp = &gold->GetSceneObject();
  // Lies in the same place as the gold group, so only one of the two should be active at a time;
  // the price is the one shown at first.
  auto* ads = Rect(e, "adsGrp" + index, t, {0.5f, 0.5f}, {0, -60}, {300, 70});
  Image(e, "buyVideo" + index, &ads->GetTransform(), SpriteFactory::Video(96), {-90, 0}, {70, 70});
  // Clear of the video icon on its left.
  Localize(Label(e, "buyFreeTxt" + index, &ads->GetTransform(), "", 50, {40, 0}, {190, 70}), "hud.free");
  buy->adsGrp = &ads->GetSceneObject();
  ads->GetSceneObject().SetActive(false);
  return buy;
}

// A popup with a title, its own content and a close button that hides it again; the popup queue
// shows it one at a time with the others.
engine::SceneObject* BuildPopup(engine::Engine& e, engine::Transform* canvas, PopupQueue& queue, const std::string& name,
                                const std::string& title, const std::string& closeKey, engine::Transform** content) {
  auto* root = UIBuilder::CreateRect(e, name, canvas);
  root->Stretch();
  Dimmer(e, "dim", &root->GetTransform());
  auto* panel = UIBuilder::CreateImage(e, "panel", &root->GetTransform(), PanelFace());
  panel->Rect()->Place({0.5f, 0.5f}, {0, 0}, {860, 1000});
  Localize(Label(e, name + "TitleTxt", &panel->GetTransform(), "", 76, {0, 400}, {800, 100}, kGold), title);
  auto* close = MakeButton(e, name + "CloseBtn", &panel->GetTransform(), closeKey, GreenFace(), {0.5f, 0.5f},
                           {0, -390}, {420, 140});
  // The close handler holds a Ref and tests it, so a click after the popup has gone does nothing.
  // Closing only hides the popup, which is kept for the next showing.
  engine::Ref<engine::SceneObject> self(&root->GetSceneObject());
  close->onClick.Add([self] {
    if (auto* o = self.Get()) o->SetActive(false);
  });
  *content = &panel->GetTransform();
  root->GetSceneObject().SetActive(false);
  queue.popups.push_back({&root->GetSceneObject(), close});
  return &root->GetSceneObject();
}

// Returned by reference, so AddMainSceneExtension adds to the very list that BuildMainScene walks.
std::vector<std::function<void(MainSceneParts&)>>& Extensions() {
  return PerEngine<MainSceneParts, std::vector<std::function<void(MainSceneParts&)>>>();
}

// The executor's level data: one asset of the engine, made with the first main scene.
GLDMerge* LevelData(engine::Engine& e) {
  // A later main scene gets the same object back, so what was set on it lasts from one scene build
  // to the next. The plain pointer returned is good only while the asset list holds the object.
  if (GLDMerge* data = e.Assets().First<GLDMerge>()) return data;
  auto data = std::make_shared<GLDMerge>();
  data->name = "levelData";
  e.Assets().Add(data);
  return data.get();
}

// Creates the whole HUD under one canvas and returns the canvas transform; the widgets are reached
// through `ui`. The order counts towards the end: ScreenLayout and HudShortcuts copy pointers out
// of `ui`, so the title, buttons, result screens and popups must have been made by then.
engine::Transform* BuildHud(engine::Engine& e, engine::Scene& scene, UIManager& ui) {
  auto* canvasObj = e.CreateObjectIn(scene, "HUD");
  auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
  canvas->sortOrder = 10;
  canvas->referenceResolution = {1080, 1920};
  canvasObj->AddComponent<RectTransform>()->Stretch();
  engine::Transform* c = &canvasObj->GetTransform();

  // Top: title, gold and the environment progress.
  auto* top = UIBuilder::CreateRect(e, "topGroup", c);
  // Anchored along the whole top edge with no extra width, so it is as wide as the canvas and
  // hangs 420 down from the top. botGroup does the same from the bottom edge.
  top->SetAnchors({0, 1}, {1, 1});
  top->pivot = {0.5f, 1};
  top->sizeDelta = {0, 420};
  ui.topGroup = &top->GetSceneObject();
  engine::Transform* tt = &top->GetTransform();
  // Left of the gold panel, so long level numbers never run under it.
  ui.levelTitleTxt = Localize(Label(e, "levelTitleTxt", tt, "", 84, {-170, 90}, {600, 110}), "hud.level", {"1"});
  auto* goldPanel = UIBuilder::CreateImage(e, "goldPanel", tt, Face({0.2f, 0.18f, 0.35f, 0.9f}, {0.12f, 0.1f, 0.25f, 0.9f}, 40));
  goldPanel->Rect()->Place({0.5f, 0.5f}, {330, 90}, {340, 100});
  goldPanel->raycastTarget = false;
  Image(e, "goldCoin", &goldPanel->GetTransform(), SpriteFactory::Coin(128), {-125, 0}, {84, 84});
  ui.goldTxt = Label(e, "goldTxt", &goldPanel->GetTransform(), "0", 60, {30, 0}, {240, 90}, kGold);

  auto* progressObj = Rect(e, "environmentProgress", tt, {0.5f, 0.5f}, {0, -40}, {900, 110});
  auto* progress = progressObj->GetSceneObject().AddComponent<UIEnvironmentProgress>();
  engine::Transform* pt = &progressObj->GetTransform();
  progress->currEnvironmentImg = Image(e, "currEnvironmentImg", pt, nullptr, {-400, 0}, {100, 100});
  progress->nextEnvironmentImg = Image(e, "nextEnvironmentImg", pt, nullptr, {400, 0}, {100, 100});
  // Chosen by index: 0 is green, 1 gold and 2 grey. The steps below all start grey.
  progress->environmentBarStepFillPictures = {SpriteFactory::Circle(64, {0.35f, 0.85f, 0.35f, 1}, 4, kInk),
                                              SpriteFactory::Circle(64, kGold, 4, kInk),
                                              SpriteFactory::Circle(64, {0.5f, 0.5f, 0.55f, 1}, 4, kInk)};
  // Ten steps, 65 apart, run from -292.5 to -292.5 + 9 * 65 = 292.5, so the row is centred. At 52
  // wide they leave 13 between them, and the outer ones stay clear of the environment pictures,
  // whose inner edges are at 350 on either side.
  for (int i = 0; i < 10; ++i)
    progress->environmentBarSteps.emplace_back(
        Image(e, fmt::format("environmentStep{}", i), pt, progress->environmentBarStepFillPictures[2],
              {-292.5f + 65.f * float(i), 0}, {52, 52}));
  ui.EnvironmentProgress = progress;

  // Bottom: the buy buttons and the fight button.
  auto* bot = UIBuilder::CreateRect(e, "botGroup", c);
  bot->SetAnchors({0, 0}, {1, 0});
  bot->pivot = {0.5f, 0};
  bot->sizeDelta = {0, 420};
  ui.botGroup = &bot->GetSceneObject();
  auto* buyGroup = Rect(e, "buyUnitBtnGroup", &bot->GetTransform(), {0.5f, 0.5f}, {0, -40}, {1080, 260});
  ui.buyUnitBtnGroup = &buyGroup->GetSceneObject();
  // At the reference width the buy buttons cover 185 to 525 on either side and the fight button
  // -165 to 165, which leaves 20 between them and 15 at the screen's edges.
  ui.buyUnitBtn[0] = BuildBuyButton(e, &buyGroup->GetTransform(), 0, {-355, 0});
  ui.buyUnitBtn[1] = BuildBuyButton(e, &buyGroup->GetTransform(), 1, {355, 0});
  ui.startBtn = MakeButton(e, "startBtn", &bot->GetTransform(), "hud.fight", GreenFace(), {0.5f, 0.5f}, {0, -40},
                           {330, 220});

  ui.winResult = BuildResultScreen(e, c, true);
  ui.loseResult = BuildResultScreen(e, c, false);

  auto* queue = canvasObj->AddComponent<PopupQueue>();
  // Each BuildPopup call points this at its own panel, so a popup's parts must be added before the
  // next popup is built, or they land in the wrong one.
  engine::Transform* content = nullptr;
  ui.environmentPopup = BuildPopup(e, c, *queue, "environmentPopup", "popup.newWorld", "popup.go", &content);
  ui.environmentPopupIcon = Image(e, "environmentPopupIcon", content, nullptr, {0, 80}, {420, 420});
  ui.environmentPopupNameText = Label(e, "environmentPopupNameText", content, "", 70, {0, -200}, {800, 100}, kInk);
  ui.environmentPopupNameText->outlineWidth = 0;

  ui.mergePanel = BuildPopup(e, c, *queue, "mergePanel", "popup.newUnit", "popup.cool", &content);
  auto* card = Rect(e, "cardMerged", content, {0.5f, 0.5f}, {0, 20}, {520, 620});
  auto* cardSlot = card->GetSceneObject().AddComponent<UICardSlot>();
  Image(e, "cardFace", &card->GetTransform(), BlueFace(), {0, 0}, {520, 620});
  cardSlot->champIconImg = Image(e, "cardIcon", &card->GetTransform(), nullptr, {0, 80}, {300, 300});
  cardSlot->champNameLabel = Label(e, "cardNameTxt", &card->GetTransform(), "", 56, {0, -130}, {480, 70});
  // The longest names shrink to the card's width.
  cardSlot->champNameLabel->bestFit = true;
  cardSlot->champNameLabel->bestFitMinSize = 28;
  cardSlot->champNameLabel->bestFitMaxSize = 56;
  // Each number beside the picture of what it counts.
  Image(e, "cardHpIcon", &card->GetTransform(), StatIcons::Heart(), {-200, -230}, {64, 64});
  cardSlot->hpTxt = Label(e, "cardHpTxt", &card->GetTransform(), "", 46, {-90, -230}, {150, 60});
  Image(e, "cardDmgIcon", &card->GetTransform(), StatIcons::Sword(), {50, -230}, {64, 64});
  cardSlot->dmgTxt = Label(e, "cardDmgTxt", &card->GetTransform(), "", 46, {160, -230}, {150, 60});
  ui.cardMerged = cardSlot;

  engine::SceneObject* rate = BuildPopup(e, c, *queue, "ratePopup", "popup.enjoying", "popup.later", &content);
  Localize(Label(e, "rateTxt", content, "", 60, {0, 60}, {800, 100}, kInk), "popup.rateText")->outlineWidth = 0;
  // Five stars, 130 apart, from -260 to 260.
  for (int i = 0; i < 5; ++i) Image(e, fmt::format("rateStar{}", i), content, SpriteFactory::Star(128), {-260.f + 130.f * float(i), -90}, {110, 110});
  ui.ratePopup = rate;

  auto* toast = UIBuilder::CreateImage(e, "adNotAvailablePopup", c, Face({0.2f, 0.18f, 0.35f, 0.95f}, {0.12f, 0.1f, 0.25f, 0.95f}, 40));
  toast->Rect()->Place({0.5f, 0.5f}, {0, -300}, {760, 130});
  toast->raycastTarget = false;
  Localize(Label(e, "adNotAvailableTxt", &toast->GetTransform(), "", 52, {0, 0}, {720, 110}), "hud.noVideo");
  auto* group = toast->GetSceneObject().AddComponent<engine::ui::CanvasGroup>();
  // The group switches raycasts off for the toast and its label, so taps go through to the buttons
  // underneath while the message shows.
  group->blocksRaycasts = false;
  toast->GetSceneObject().SetActive(false);
  ui.adNotAvailablePopup = group;

  auto* layout = canvasObj->AddComponent<ScreenLayout>();
  layout->canvas = canvas;
  layout->topContent = {ui.levelTitleTxt->Rect(), goldPanel->Rect(), progressObj};
  layout->topGroup = top;
  layout->buyButtons = {ui.buyUnitBtn[0]->GetSceneObject().GetComponent<RectTransform>(),
                        ui.buyUnitBtn[1]->GetSceneObject().GetComponent<RectTransform>()};
  layout->fightButton = ui.startBtn->GetSceneObject().GetComponent<RectTransform>();
  // Only direct children called "panel" are taken; the "dim" layer is passed over and stays
  // stretched over the full screen. A new popup has to be added to this list, or the layout never
  // learns of its panel.
  for (engine::SceneObject* modal : {&ui.winResult->GetSceneObject(), &ui.loseResult->GetSceneObject(),
                                     ui.environmentPopup.Get(), ui.mergePanel.Get(), ui.ratePopup.Get()})
    for (engine::Transform* child : modal->GetTransform().Children())
      if (child->GetSceneObject().Name() == "panel")
        layout->modalPanels.emplace_back(child->GetSceneObject().GetComponent<RectTransform>());

  // The shortcuts are given the same Button objects the player taps, so there is no second set of
  // actions to keep in step.
  auto* keys = canvasObj->AddComponent<HudShortcuts>();
  keys->fightBtn = ui.startBtn;
  keys->buyMeleeBtn = ui.buyUnitBtn[0]->btn;
  keys->buyRangeBtn = ui.buyUnitBtn[1]->btn;
  return c;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();

  // Behind and above the player's side, looking across the field.
  engine::Camera* cam = BuildSceneStage(scene, {.eye = {0, 11.5f, -10.f}, .lookAt = {0, 0, -0.3f}});

  auto* gameplay = e.CreateObjectIn(scene, "Gameplay");
  auto* mode = gameplay->AddComponent<GPMerge>();
  auto* exec = gameplay->AddComponent<GPExecutor>();
  exec->gameplaySceneIndex = game::kMainScene;
  exec->bonusLevelSceneIndex = game::kBonusScene;
  exec->SetGameplay(mode);
  exec->SetDefaultGLD(LevelData(e));
  mode->oneshotAudio = gameplay->AddComponent<UnitSound>();
  auto* confettiObj = engine::CreateObject("Confetti", &gameplay->GetTransform());
  confettiObj->GetTransform().SetPosition({0, 1, -1});
  mode->confetti = EffectLibrary::Confetti(*confettiObj);

  for (auto team : {ChampionOrigin::Team::Player, ChampionOrigin::Team::Enemy}) {
    // The quaternion is given w first, so (1, 0, 0, 0) means no rotation. The intro's launch point
    // comes from the same RootPosition for the player's team, so moving that board moves the end
    // of the flight with it.
    auto* boardObj = e.Instantiate(BoardTemplate::Make(team), BoardShape::RootPosition(team), glm::quat(1, 0, 0, 0));
    const bool enemy = team == ChampionOrigin::Team::Enemy;
    boardObj->SetName(enemy ? "EnemyBoard" : "PlayerBoard");
    auto* board = boardObj->GetComponent<MergeChamp>();
    (enemy ? mode->enemyBoard : mode->playerBoard) = board;
  }

  auto* uiObj = e.CreateObjectIn(scene, "UIManager");
  auto* ui = uiObj->AddComponent<UIManager>();
  MainSceneParts parts{scene, BuildHud(e, scene, *ui), ui, mode, exec};
  // The camera and boards are filled in here because BuildHud knows neither. A HUD made through
  // BuildLevelHud is returned without them.
  if (auto* layout = parts.hudCanvas->GetSceneObject().GetComponent<ScreenLayout>()) {
    layout->camera = cam;
    layout->boards = {mode->playerBoard, mode->enemyBoard};
  }
  // Runs last, when boards, HUD and layout are all in place, in the order the extensions were
  // added; empty functions are skipped. An extension must not add another from inside its call,
  // since growing the vector can move it while this loop walks it.
  for (auto& extend : Extensions())
    if (extend) extend(parts);
}

// Gives another level the same HUD without stage, boards or gameplay object, and without running
// the extensions. The caller brings its own UIManager to be filled.
engine::Transform* BuildLevelHud(engine::Scene& scene, UIManager& ui) {
  return BuildHud(engine::Engine::Current(), scene, ui);
}

// Counts from the next BuildMainScene on; a scene already built is not changed. Nothing here
// empties the list, so an extension runs again at each later build, and one added twice runs
// twice.
void AddMainSceneExtension(std::function<void(MainSceneParts&)> extension) {
  Extensions().push_back(std::move(extension));
}

