/*
 * Assembles the bonus level from parts made elsewhere: the stage, a gameplay object holding the
 * draw mode and its executor, and a UI object whose manager is wired to the HUD. BonusStage is the
 * single source of the camera pose, used both to build the stage and to work out which map slots
 * fall behind the camera. BuildBonusScene runs in dependency order: the mode exists before the
 * executor is given it, and the UIManager before the HUD and tutorial that take it. The drawing
 * hint is handed to the mode as a template, so building the scene does not create the hint itself.
 */
#include "game/scenes/SceneStage.h"
#include "game/scenes/BonusScene.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/art/EffectLibrary.h"
#include "game/framework/LocalizedText.h"
#include "game/battle/UnitSound.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelBonusData.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMergeDraw.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SettingsParts.h"
#include "game/scenes/TutorialParts.h"
#include "game/gameplay/GameTutorial.h"
#include "game/templates/DrawBoardTemplate.h"
#include "game/ui/UILevelBonusV2.h"
#include "game/ui/UIManager.h"

using engine::ui::UIBuilder;

namespace {

// The hint: a hand over the board and a line of text, on its own canvas above the HUD. Nothing
// in it takes the pointer, so drawing goes through.
engine::ObjectTemplate DrawHintTemplate() {
  return {"DrawHint", [](engine::SceneObject& root) {
            auto& e = engine::Engine::Current();
            auto* canvas = root.AddComponent<engine::ui::Canvas>();
            canvas->sortOrder = 20;
            canvas->referenceResolution = {1080, 1920};
            root.AddComponent<engine::ui::RectTransform>()->Stretch();
            auto* hand = UIBuilder::CreateImage(e, "drawHintHand", &root.GetTransform(), engine::ui::SpriteFactory::Hand(160));
            hand->Rect()->Place({0.5f, 0.5f}, {-260, -400}, {180, 180});
            hand->raycastTarget = false;
            // The hand glides along the row and back, the way a path is drawn.
            engine::Ref<engine::ui::RectTransform> rect(hand->Rect());
            engine::Tween::Float(-260, 300, 1.6f,
                                 [rect](float x) {
                                   // The tween loops without end, so the reference is checked on
                                   // each step in case the rect is gone. Only x changes, from
                                   // -260, where Place put the hand, to 300 and back; y stays at
                                   // -400.
                                   if (auto* r = rect.Get()) r->anchoredPosition.x = x;
                                 })
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetLink(&root);
            auto* text = Localization::Localize(UIBuilder::CreateText(e, "drawHintTxt", &root.GetTransform(), "", 64), "bonus.drawHint");
            // From the bottom edge, so a landscape screen's short height keeps it in view.
            text->Rect()->Place({0.5f, 0}, {0, 400}, {1000, 90});
            text->outlineWidth = 4;
            text->outlineColor = {0.12f, 0.1f, 0.22f, 1};
            text->raycastTarget = false;
          }};
}

}  // namespace

SceneStage BonusStage() {
  // Behind and above the drawing board, the enemy line up the field.
  return {.eye = {0, 17.f, -3.f}, .lookAt = {0, 0, 3.8f}};
}

// Projects each slot's offset from the eye onto the view direction and keeps the indices whose
// depth is not beyond the near clip. The direction is about (0, -0.93, 0.37): a slot at the origin
// has depth 16.9, well in front of the eye, while one at (0, 0, -50) comes to about -1.7 and is
// returned. Only depth is tested, so slots off to the sides of the view are not reported.
std::vector<size_t> SlotsBehindTheBonusCamera(const LevelBonusData& map) {
  const SceneStage stage = BonusStage();
  // Must be unit length: the raw difference is about 18.3 long and would scale every depth by that
  // before the comparison with the near clip.
  const glm::vec3 forward = glm::normalize(stage.lookAt - stage.eye);
  const float nearClip = engine::Camera::kDefaultNearClip;
  std::vector<size_t> out;
  for (size_t i = 0; i < map.childPos.size(); ++i)
    if (glm::dot(map.childPos[i] - stage.eye, forward) <= nearClip) out.push_back(i);
  return out;
}

void BuildBonusScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();

  BuildSceneStage(scene, BonusStage());

  auto* gameplay = e.CreateObjectIn(scene, "Gameplay");
  auto* mode = gameplay->AddComponent<GPMergeDraw>();
  auto* exec = gameplay->AddComponent<GPExecutor>();
  // These numbers are positions in the build list, so they hold only while RegisterScenes fills an
  // empty list in enum order.
  exec->gameplaySceneIndex = game::kMainScene;
  exec->bonusLevelSceneIndex = game::kBonusScene;
  exec->SetGameplay(mode);
  mode->oneshotAudio = gameplay->AddComponent<UnitSound>();
  auto* confettiObj = engine::CreateObject("Confetti", &gameplay->GetTransform());
  confettiObj->GetTransform().SetPosition({0, 1, 2});
  mode->confetti = EffectLibrary::Confetti(*confettiObj);
  mode->playerDefaultBoard = DrawBoardTemplate::MakePlayer();
  mode->enemyDefaultBoard = DrawBoardTemplate::MakeEnemy();
  mode->tutorialTemplate = DrawHintTemplate();
  // With no map for the current bonus level, isOneHit keeps its default.
  if (const LevelBonusData* map = GameDatabase::FindBonusMap(PlayerSave::CurrentBonusLevel())) mode->isOneHit = map->oneHit;

  auto* uiObj = e.CreateObjectIn(scene, "UIManager");
  auto* ui = uiObj->AddComponent<UIManager>();
  engine::Transform* canvas = BuildLevelHud(scene, *ui);
  mode->tutorial = AddDrawModeTutorial(*gameplay, *ui);
  // One move and the fight starts by itself: no buying, no fight button.
  if (auto* bot = ui->botGroup.Get()) bot->SetActive(false);
  ui->SetGold(PlayerSave::Coin());

  // Sits in the top bar when the HUD has one, and directly on the canvas otherwise.
  auto* back = UIBuilder::CreateButton(e, "backToHomeBtn", ui->topGroup ? &ui->topGroup->GetTransform() : canvas, "HOME",
                                       engine::ui::SpriteFactory::RoundedRect(30, {1.f, 0.75f, 0.3f, 1},
                                                                             {0.95f, 0.5f, 0.15f, 1}, 5,
                                                                             {0.1f, 0.08f, 0.2f, 0.9f}));
  back->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {120, -110}, {190, 120});
  Localization::Localize(back->GetSceneObject().GetComponentInChildren<engine::ui::Text>(true), "bonus.home");
  ui->backToHomeBtn = back;
  // Here the browser component supplies the back button's handler; this function gives it no panel
  // or item references.
  auto* browser = uiObj->AddComponent<UILevelBonusV2>();
  browser->isInit = false;
  back->onClick.Add(engine::Callable<void()>::Bind(browser, &UILevelBonusV2::BackToMainScene));
  AddClickSounds(*uiObj);
}
