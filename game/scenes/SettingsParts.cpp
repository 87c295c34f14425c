/*
 * Adds the settings panel, rate button, gold counter, frame statistics, haptics and click sounds
 * to a HUD that is already built. AddSettingsAndFeedback runs the steps in order, starting with
 * the safe-area rect that later steps use as a parent. The components are mostly put on the HUD
 * canvas object and joined by plain references, while button clicks are bound to their methods.
 * The lookup helpers find the safe area, corner buttons, layout and popup queue through the
 * canvas, so other builders can reach them with just MainSceneParts.
 */
#include "game/data/Strings.h"
#include "game/scenes/SettingsParts.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIQuery.h"
#include "game/art/EffectSounds.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MainScene.h"
#include "game/ui/GoldCountLabel.h"
#include "game/ui/HudCornerButtons.h"
#include "game/ui/ScreenLayout.h"
#include "game/merge/HapticShortcut.h"
#include "game/ui/MSafeArea.h"
#include "game/ui/PerformanceStatistics.h"
#include "game/intro/IntroLaunch.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/RateGame.h"
#include "game/ui/SFXGroup.h"
#include "game/ui/ScreenSettings.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISettingsToggle.h"
#include "game/ui/UITextCountAnimation.h"

using engine::ui::SpriteFactory;
using engine::ui::UIBuilder;

namespace {

constexpr const char* kPackageName = "studio.mergebattle.game";
constexpr float kPanelHeight = 1040;  // the settings panel's, canvas units: eight rows

// A switch: a pill that reads ON in green or OFF in grey.
engine::ui::Toggle* Switch(engine::Engine& e, engine::Transform* parent, const std::string& name, glm::vec2 pos) {
  // The back image carries the Toggle, and the ON and OFF faces are its children. UISettingsToggle
  // receives the toggle and both faces, so a face must exist before its reference is set below.
  auto* back = UIBuilder::CreateImage(e, name, parent, SpriteFactory::RoundedRect(60, {0.3f, 0.28f, 0.4f, 1}, {0.22f, 0.2f, 0.3f, 1}, 5, HudWidgets::kInk));
  back->Rect()->Place({0.5f, 0.5f}, pos, {260, 120});
  auto* toggle = back->GetSceneObject().AddComponent<engine::ui::Toggle>();
  auto* look = back->GetSceneObject().AddComponent<UISettingsToggle>();
  look->toggle = toggle;
  auto* on = UIBuilder::CreateImage(e, name + "On", &back->GetTransform(), HudWidgets::GreenFace());
  on->Rect()->Stretch(6);
  // The faces cover the back almost entirely; with raycasts off, the pointer lands on the back,
  // where the Toggle is.
  on->raycastTarget = false;
  HudWidgets::Caption(e, name + "OnTxt", &on->GetTransform(), "settings.on", 56, {0, 4}, {200, 80});
  auto* off = UIBuilder::CreateImage(e, name + "Off", &back->GetTransform(),
                                     HudWidgets::RaisedFace({0.75f, 0.75f, 0.78f, 1}, {0.55f, 0.55f, 0.6f, 1}));
  off->Rect()->Stretch(6);
  off->raycastTarget = false;
  HudWidgets::Caption(e, name + "OffTxt", &off->GetTransform(), "settings.off", 56, {0, 4}, {200, 80});
  look->toggleOnGraphic = &on->GetSceneObject();
  look->toggleOffGraphic = &off->GetSceneObject();
  auto* haptic = back->GetSceneObject().AddComponent<HapticShortcutToggle>();
  haptic->toggle = toggle;
  haptic->hapticType = engine::HapticType::LightImpact;
  return toggle;
}

// A square button with a picture in place of words: the caption key is empty and the icon lies
// over the face, its raycasts off so that the button beneath takes the press.
engine::ui::Button* IconButton(engine::Engine& e, engine::Transform* parent, const std::string& name,
                               std::shared_ptr<engine::ui::Sprite> icon, glm::vec2 anchor, glm::vec2 pos) {
  auto* b = HudWidgets::FaceButton(e, name, parent, "", HudWidgets::RaisedFace({0.4f, 0.7f, 1.f, 1}, {0.2f, 0.45f, 0.9f, 1}, 30),
                                   anchor, pos, {130, 130});
  auto* i = UIBuilder::CreateImage(e, name + "Icon", &b->GetTransform(), std::move(icon));
  i->Rect()->Place({0.5f, 0.5f}, {0, 5}, {84, 84});
  i->raycastTarget = false;
  auto* haptic = b->GetSceneObject().AddComponent<HapticShortcutButton>();
  haptic->btn = b;
  haptic->hapticType = engine::HapticType::Selection;
  haptic->hapticCooldown = 0.2f;
  return b;
}

// The top and bottom groups move into a rect that follows the safe area; full-screen layers
// (result screens, popups, shades) keep covering the whole screen.
engine::Transform* FitGroupsToSafeArea(engine::Engine& e, MainSceneParts& parts) {
  UIManager* ui = parts.ui;
  engine::SceneObject* top = ui->topGroup.Get();
  // HudSafeArea finds this rect by its name, so the two strings must stay the same; otherwise the
  // settings button loses its parent and HudCorner returns null.
  auto* safe = UIBuilder::CreateRect(e, "safeArea", parts.hudCanvas);
  safe->Stretch();
  safe->GetSceneObject().AddComponent<MSafeArea>();
  // The rect takes the top group's place among the canvas's children, so layers that came after
  // the group still come after the rect. This must precede the loop below, which moves the group
  // away and with it the index.
  if (top) safe->GetTransform().SetSiblingIndex(top->GetTransform().SiblingIndex());
  // Either group may be missing; the rect is made all the same and takes whichever exists.
  for (engine::SceneObject* group : {top, ui->botGroup.Get()})
    if (group) group->GetTransform().SetParent(&safe->GetTransform(), false);
  auto* corner = safe->GetSceneObject().AddComponent<HudCornerButtons>();
  // The layout gets the corner component here, before any button is in its list; BuildSettings
  // adds the settings button later through HudCorner.
  if (auto* layout = parts.hudCanvas->GetSceneObject().GetComponent<ScreenLayout>()) layout->corner = corner;
  return &safe->GetTransform();
}

void BuildSettings(engine::Engine& e, MainSceneParts& parts) {
  // ModalPanel fills in both pointers: content is the parent for the rows below, and close is
  // bound to ResumeGame and later handed to the popup queue.
  engine::Transform* content = nullptr;
  engine::ui::Button* close = nullptr;
  engine::SceneObject* panel =
      HudWidgets::ModalPanel(e, parts.hudCanvas, "settingsPanel", "settings.title", "settingsCloseBtn", {860, kPanelHeight}, &content, &close);
  // Rows from the top: graphics, sound, vibration, language, then the two wide buttons, the
  // report's answer and the pause notice at the foot.
  HudWidgets::Caption(e, "soundTxt", content, "settings.sound", 64, {-170, 185}, {400, 90}, glm::vec4(1));
  HudWidgets::Caption(e, "vibrationTxt", content, "settings.vibration", 64, {-170, 60}, {400, 90}, glm::vec4(1));
  // The settings live on the always-active HUD so the stored choices apply at every level load.
  auto* settings = parts.hudCanvas->GetSceneObject().AddComponent<UISettings>();
  settings->pauseGamePanel = panel;
  // The rows are 125 apart (310, 185, 60, -65) and a switch is 120 high, so the two switches have
  // 5 units between them. A taller switch or a closer row would make them overlap.
  settings->soundToggle = Switch(e, content, "soundToggle", {220, 185});
  settings->vibrationToggle = Switch(e, content, "vibrationToggle", {220, 60});
  // The 3D scene's resolution: Auto follows the frame time, High and Low are fixed.
  HudWidgets::Caption(e, "renderScaleTxt", content, "settings.graphics", 64, {-170, 310}, {400, 90}, glm::vec4(1));
  auto* scaleBtn = HudWidgets::FaceButton(e, "renderScaleBtn", content, "settings.auto",
                                          HudWidgets::RaisedFace({0.45f, 0.8f, 1.f, 1}, {0.2f, 0.55f, 0.95f, 1}),
                                          {0.5f, 0.5f}, {220, 310}, {300, 110});
  // FaceButton returns the button, so its caption is fetched from the children to give UISettings
  // the Text itself.
  settings->renderScaleLabel = scaleBtn->GetSceneObject().GetComponentInChildren<engine::ui::Text>(true);
  scaleBtn->onClick.Add(engine::Callable<void()>::Bind(settings, &UISettings::NextRenderScale));
  // The language of every text, each in its own name; the choice is kept.
  HudWidgets::Caption(e, "languageTxt", content, "settings.language", 64, {-170, -65}, {400, 90}, glm::vec4(1));
  // The starting caption's key is made from the current language: a code of "en" would give
  // "language.en". Each language that can be chosen therefore needs such an entry in the string
  // table.
  auto* languageBtn = HudWidgets::FaceButton(e, "languageBtn", content, "language." + Strings::Language(),
                                             HudWidgets::RaisedFace({0.45f, 0.8f, 1.f, 1}, {0.2f, 0.55f, 0.95f, 1}),
                                             {0.5f, 0.5f}, {220, -65}, {300, 110});
  settings->languageLabel = languageBtn->GetSceneObject().GetComponentInChildren<engine::ui::Text>(true);
  languageBtn->onClick.Add(engine::Callable<void()>::Bind(settings, &UISettings::NextLanguage));
  HudWidgets::Caption(e, "pausedTxt", content, "settings.paused", 34, {0, -440}, {700, 40}, HudWidgets::kInk, false);
  close->onClick.Add(engine::Callable<void()>::Bind(settings, &UISettings::ResumeGame));
  // Plays the intro run again; the game runs on from the pause first.
  auto* replay = HudWidgets::FaceButton(e, "replayIntroBtn", content, "settings.replayIntro",
                                        HudWidgets::RaisedFace({0.45f, 0.8f, 1.f, 1}, {0.2f, 0.55f, 0.95f, 1}),
                                        {0.5f, 0.5f}, {0, -190}, {520, 90});
  engine::Ref<UISettings> settingsRef(settings);
  // The Ref guards just the resume: if the settings component is gone, the intro is still
  // replayed.
  replay->onClick.Add([settingsRef] {
    if (settingsRef) settingsRef->ResumeGame();
    ReplayIntroRun();
  });

  // A bug report of this session into the save folder; the panel shows where it went.
  auto* report = HudWidgets::FaceButton(e, "reportBtn", content, "settings.report",
                                        HudWidgets::RaisedFace({1.f, 0.75f, 0.45f, 1}, {0.9f, 0.5f, 0.25f, 1}),
                                        {0.5f, 0.5f}, {0, -300}, {700, 90});
  // The answer line starts empty and is handed to UISettings before the report button is bound, so
  // the label is in place by the first click.
  settings->reportText = HudWidgets::Caption(e, "reportTxt", content, "", 22, {0, -365}, {820, 30}, HudWidgets::kInk, false);
  report->onClick.Add(engine::Callable<void()>::Bind(settings, &UISettings::ReportProblem));

  // Needs the rect made by FitGroupsToSafeArea; before that call HudSafeArea returns null and the
  // button would have no parent.
  auto* open = IconButton(e, HudSafeArea(parts), "settingsBtn", SpriteFactory::Gear(128), {1, 1}, {0, 0});
  open->onClick.Add(engine::Callable<void()>::Bind(settings, &UISettings::PauseGame));
  // One button opens the panel and pauses: it is both references.
  settings->settingPanel = panel;
  settings->settingBtn = open;
  settings->pauseBtn = open;
  // The button was placed at offset (0, 0) from the top right corner; its rect joins the list
  // HudCornerButtons keeps, if that component is there.
  if (auto* corner = HudCorner(parts)) corner->buttons.emplace_back(open->GetSceneObject().GetComponent<engine::ui::RectTransform>());
  // The fitted panel is the second child of the modal root, not the root itself. This relies on
  // the order in which ModalPanel creates its children, so a change there has to be matched here.
  FitModalPanel(parts, panel->GetTransform().Children().at(1));
  QueuePopup(parts, panel, close);
}

// Extends the rate popup that the HUD already has. Without the popup, or without a direct child
// named "panel", it returns before adding anything, so the popup stays as it was.
void BuildRateButtons(engine::Engine& e, MainSceneParts& parts) {
  engine::SceneObject* popup = parts.ui->ratePopup.Get();
  if (!popup) return;
  engine::SceneObject* panelObj = nullptr;
  // The loop doesn't stop at a match, so if two children had this name the last one would be used.
  for (engine::Transform* c : popup->GetTransform().Children())
    if (c->GetSceneObject().Name() == "panel") panelObj = &c->GetSceneObject();
  if (!panelObj) return;
  auto* rate = popup->AddComponent<RateGame>();
  rate->packageName = kPackageName;
  rate->ratePopup = popup;
  auto* btn = HudWidgets::FaceButton(e, "rateBtn", &panelObj->GetTransform(), "popup.rate", HudWidgets::RaisedFace({1.f, 0.8f, 0.3f, 1}, {0.95f, 0.55f, 0.15f, 1}),
                                     {0.5f, 0.5f}, {0, -230}, {420, 140});
  btn->onClick.Add(engine::Callable<void()>::Bind(rate, &RateGame::RateUs));
  // The close button isn't made here, so it is looked up by name. If it isn't found, Later stays
  // unbound and the rest of the popup's wiring still holds.
  if (auto* later = engine::ui::UIQuery::FindButton(e, "ratePopupCloseBtn"))
    later->onClick.Add(engine::Callable<void()>::Bind(rate, &RateGame::Later));
}

// Puts the counter between the gold value and its label: GoldCountLabel refers to the
// UITextCountAnimation, which refers to the Text. All three share one object. Since the
// UIManager's reference is cleared at the end, a second call finds no label and returns without
// adding another counter.
void BuildGoldCounter(MainSceneParts& parts) {
  UIManager* ui = parts.ui;
  engine::ui::Text* gold = ui->goldTxt.Get();
  if (!gold) return;
  auto* count = gold->GetSceneObject().AddComponent<UITextCountAnimation>();
  count->label = gold;
  count->useAbbreviation = true;
  gold->GetSceneObject().AddComponent<GoldCountLabel>()->counter = count;
  // The counter writes the label from now on; the HUD's direct write would cut every count short.
  ui->goldTxt = {};
}

// In the safe area's top left corner, under the settings button.
void BuildStatistics(engine::Engine& e, MainSceneParts& parts, engine::Transform* safeArea) {
  auto* label = HudWidgets::Caption(e, "fpsTxt", safeArea, "", 34, {0, 0}, {220, 190});
  label->SetText("FPS");  // figures, the same in every language
  label->Rect()->Place({0, 1}, {100, -720}, {220, 190});
  label->wrap = true;
  label->GetSceneObject().SetActive(false);
  // The component goes on the HUD object, not on the label, because the label itself is switched
  // off until the figures are wanted.
  auto* stats = parts.hudCanvas->GetSceneObject().AddComponent<PerformanceStatistics>();
  stats->fpsDisplay = label;
  stats->showFPS = false;  // the key shows it
}

}  // namespace

// Looks through the canvas's direct children only, and returns null until FitGroupsToSafeArea has
// run.
engine::Transform* HudSafeArea(MainSceneParts& parts) {
  for (engine::Transform* c : parts.hudCanvas->Children())
    if (c->GetSceneObject().Name() == "safeArea") return c;
  return nullptr;
}

// Null when there is no safe area yet or it lacks the component, so callers have to test the
// result as BuildSettings does.
HudCornerButtons* HudCorner(MainSceneParts& parts) {
  engine::Transform* safe = HudSafeArea(parts);
  return safe ? safe->GetSceneObject().GetComponent<HudCornerButtons>() : nullptr;
}

// Adds the panel to the list ScreenLayout keeps of modal panels. A null panel, a panel without a
// RectTransform or a canvas without a ScreenLayout is passed over silently, so a panel that isn't
// fitted gives no error here.
void FitModalPanel(MainSceneParts& parts, engine::Transform* panel) {
  auto* layout = parts.hudCanvas->GetSceneObject().GetComponent<ScreenLayout>();
  auto* rect = panel ? panel->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (layout && rect) layout->modalPanels.emplace_back(rect);
}

// Registers a popup's root together with its close button. A null root or a missing queue makes
// this do nothing, while close is stored as given, null included.
void QueuePopup(MainSceneParts& parts, engine::SceneObject* root, engine::ui::Button* close) {
  auto* queue = parts.hudCanvas->GetSceneObject().GetComponent<PopupQueue>();
  if (queue && root) queue->popups.push_back({root, close});
}

void AddSettingsAndFeedback(MainSceneParts& parts) {
  engine::Engine& e = engine::Engine::Current();
  // Has to come first: BuildSettings looks this rect up for its button, and BuildStatistics takes
  // it as the parent of its label.
  engine::Transform* safeArea = FitGroupsToSafeArea(e, parts);
  BuildSettings(e, parts);
  BuildRateButtons(e, parts);
  BuildGoldCounter(parts);
  BuildStatistics(e, parts, safeArea);
  engine::SceneObject& hud = parts.hudCanvas->GetSceneObject();
  hud.AddComponent<TargetFPS>();
  hud.AddComponent<NeverSleep>();
  // The fight button exists before this builder runs, so it gets its haptic here, a medium impact
  // against the light one of the switches.
  if (auto* fight = parts.ui->startBtn.Get()) {
    auto* haptic = fight->GetSceneObject().AddComponent<HapticShortcutButton>();
    haptic->btn = fight;
    haptic->hapticType = engine::HapticType::MediumImpact;
  }
}

// Sets up one click sound for a whole screen: SFXForEveryButton points to the group, and the group
// to a single SoundSource holding the clip. The host is the canvas object, the menu's root or the
// HUD. Each call adds a fresh set of components, so call it once per host.
void AddClickSounds(engine::SceneObject& host) {
  auto* group = host.AddComponent<SFXGroup>();
  auto* source = host.AddComponent<engine::SoundSource>();
  source->clip = EffectSounds::Get("click");
  source->ignoreListenerVolume = true;  // the settings panel's own buttons click over its pause
  group->source = source;
  host.AddComponent<SFXForEveryButton>()->group = group;
}

// Takes MainSceneParts so that it has the signature AddMainSceneExtension accepts.
void AddMainSceneClickSounds(MainSceneParts& parts) { AddClickSounds(parts.hudCanvas->GetSceneObject()); }
