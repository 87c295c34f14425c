/*
 * Assembles the road-running intro as a tree of scene objects whose components point at one
 * another. BuildIntroScene makes the camera and light, then the road, whose length must be
 * computed before enemies are placed by distance along it. Runner, enemies and portal follow, then
 * the run manager, which is given the road, the runner, the portal and the cameras. The tap
 * control comes last because it needs that manager. The steering limit among the constants also
 * sets the lane and portal widths, so those change together.
 */
#include "game/scenes/IntroScene.h"

#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/motion/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIImage.h"
#include "game/art/EffectLibrary.h"
#include "game/art/EffectSounds.h"
#include "game/framework/LocalizedText.h"
#include "game/art/SceneryLayout.h"
#include "game/art/UnitAnimations.h"
#include "game/art/UnitModel.h"
#include "game/battle/HitEffect.h"
#include "game/data/BoardShape.h"
#include "game/intro/CopyMovement.h"
#include "game/intro/EnemyRunner.h"
#include "game/intro/MNG_IntroRun.h"
#include "game/intro/MovementControl.h"
#include "game/intro/PlayerRunner.h"
#include "game/intro/Road.h"
#include "game/intro/TransformPortal.h"
#include "game/intro/UI_IntroRun.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/SettingsParts.h"

using engine::ui::UIBuilder;

namespace {

// The road runs along +z and ends a little before the main scene's battlefield, so the last
// flight lands on the player's board and the main camera's view takes over.
constexpr float kRoadEndZ = -100;      // world z of the road's end
constexpr int kRoadPieces = 9;
constexpr float kRunSpeed = 10;        // world units per second
// Also the base of the lane's half width (3 + 2.5 = 5.5) and of the portal's posts, field and
// trigger. The enemy offsets below are plain numbers and do not follow a change here.
constexpr float kSteerLimit = 3;       // world units either side of the road's middle
constexpr float kSteerSensitive = 7;   // world units per screen-width drag
// Each hand's sphere spans 0.2 to 0.9 sideways from the body's middle. Added to the enemies'
// capsule radius of 0.45, a body drawing level without turning touches an enemy up to 1.35 to its
// side, and touches with both hands within 0.25.
constexpr float kHandReach = 0.55f;    // world units from the body's middle to a hand
constexpr float kHandRadius = 0.35f;   // world units

// Where the enemies stand: distance along the road and sideways offset, world units.
struct EnemySpot {
  float along;
  float x;
};
// Neighbours stand on opposite sides. Touching the first (x -1.6) takes a body between -2.95 and
// -0.25, the second (x 1.8) one between 0.45 and 3, so the runner has to cross the middle within 8
// units, 0.8 seconds at full speed.
constexpr EnemySpot kEnemies[] = {{12, -1.6f}, {20, 1.8f}, {28, -2.2f}, {36, 1.5f}, {44, -1.8f},
                                  {52, 2.3f},  {60, -1.5f}, {68, 1.9f}, {76, -2.1f}};

engine::SceneObject* Child(engine::SceneObject& parent, const char* name, glm::vec3 local = glm::vec3(0)) {
  auto* o = engine::CreateObject(name, &parent.GetTransform());
  o->GetTransform().SetLocalPosition(local);
  return o;
}

// A figure with the runners' animation graph on its model object.
engine::AnimationController* Figure(engine::SceneObject& model, const UnitLook& look, UnitParts* partsOut = nullptr) {
  auto* anim = model.AddComponent<engine::AnimationController>();
  anim->SetGraph(UnitAnimations::RunnerGraph());
  UnitParts parts = UnitModel::Build(model, look);
  if (partsOut) *partsOut = parts;
  return anim;
}

// Each call adds a source of its own, so two sounds on one object never share a clip.
engine::SoundSource* Sound(engine::SceneObject& o, const char* name) {
  auto* s = o.AddComponent<engine::SoundSource>();
  s->clip = EffectSounds::Get(name);
  return s;
}

// Builds the runner in layers. MovementControl gets the root as its track container and the empty
// VirtualBody as the body; Body follows VirtualBody through CopyMovement, with speeds of its own.
// Models, effects and hands hang from Body, so they move with the copy and not with VirtualBody
// directly. Placing the root on the road is left to BuildIntroScene.
PlayerRunner* BuildRunner(engine::Scene& scene, Road& road) {
  auto& e = engine::Engine::Current();
  auto* root = e.CreateObjectIn(scene, "Runner");
  auto* runner = root->AddComponent<PlayerRunner>();
  auto* mc = root->AddComponent<MovementControl>();
  mc->forwardMovementSpeed = kRunSpeed;
  mc->limitX = kSteerLimit;
  mc->sensitive = kSteerSensitive;
  mc->roadTrack = &road;
  mc->trackContainer = &root->GetTransform();
  mc->virtualBody = &Child(*root, "VirtualBody")->GetTransform();

  auto* body = Child(*root, "Body");
  auto* cm = body->AddComponent<CopyMovement>();
  cm->target = mc->virtualBody;
  cm->limit = kSteerLimit;
  cm->horizontalMovementSpeed = 9;
  cm->rotateSpeed = 10;
  auto* shadow = body->AddComponent<engine::BlobShadow>();
  shadow->radius = 0.6f;

  auto* model = Child(*body, "Model");
  UnitParts before, after;
  auto* lookBefore = Child(*model, "Before");
  runner->animBeforeTransform = Figure(*lookBefore, UnitLook{ChampionOrigin::Team::Player, 0, 0, "club", 1.1f}, &before);
  auto* lookAfter = Child(*model, "After");
  runner->animAfterTransform = Figure(*lookAfter, UnitLook{ChampionOrigin::Team::Player, 0, 4, "hammer", 1.45f}, &after);
  // Switched off only after Figure has built it and filled `after`, so the flash below can already
  // list the renderers of the hidden form. Those of the first form are not in that list.
  lookAfter->SetActive(false);

  auto* flash = model->AddComponent<HitEffect>();
  flash->duration = 0.6f;
  flash->intensity = 1;
  for (auto* r : after.renderers) flash->rends.emplace_back(r);
  runner->transformHitFX = flash;
  runner->model = &model->GetTransform();
  runner->transformVFX = EffectLibrary::MergeBurst(*Child(*body, "TransformFX", {0, 0.8f, 0}));
  runner->rocketTrailFX = EffectLibrary::Trail(*Child(*body, "RocketTrail", {0, 0.4f, -0.3f}), {1, 0.75f, 0.3f, 1});
  runner->transformSFX = Sound(*body, "merge");
  runner->moveControl = mc;
  runner->copyMovement = cm;

  for (bool left : {true, false}) {
    auto* hand = Child(*body, left ? "HandL" : "HandR", {left ? -kHandReach : kHandReach, 0.8f, 0.2f});
    auto* c = hand->AddComponent<engine::SphereCollider>();
    c->radius = kHandRadius;
    c->isTrigger = true;
    // Both hands point back to the same runner, so `left` is what tells their touches apart.
    auto* h = hand->AddComponent<RunnerHand>();
    h->runner = runner;
    h->left = left;
  }
  return runner;
}

// The collider and EnemyRunner sit on the root, while the figure is a child beside the two
// effects. Hiding enemy->model therefore leaves the effects and the root's sound in place.
void BuildEnemy(engine::Scene& scene, Road& road, const EnemySpot& spot, int index) {
  auto& e = engine::Engine::Current();
  auto* root = e.CreateObjectIn(scene, "EnemyRunner" + std::to_string(index));
  // The offset is added in world x, which is sideways only because the road runs along z.
  root->GetTransform().SetPosition(road.GetSampleAtDistance(spot.along).Location + glm::vec3(spot.x, 0, 0));
  root->GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));  // facing the runner
  auto* body = root->AddComponent<engine::RigidBody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* col = root->AddComponent<engine::CapsuleCollider>();
  col->radius = 0.45f;
  col->height = 1.6f;
  col->center = {0, 0.8f, 0};
  auto* enemy = root->AddComponent<EnemyRunner>();
  enemy->delayChaseAfterBeSlapped = 0.35f;
  enemy->moveToChasePositionDuration = 0.6f;
  enemy->deadDelayHideModel = 0.4f;
  enemy->minChaseBound = {-2, 0, -4};
  enemy->maxChaseBound = {2, 0, -1.5f};
  auto* model = Child(*root, "Model");
  enemy->model = model;
  // Even indexes carry a club and odd ones a bow. The remainders by 2 and 3 together repeat after
  // six, so enemy 6 looks like enemy 0.
  enemy->anim = Figure(*model, UnitLook{ChampionOrigin::Team::Enemy, index % 2, index % 3, index % 2 ? "bow" : "club", 1});
  model->AddComponent<engine::BlobShadow>()->radius = 0.5f;
  enemy->hitVFX = EffectLibrary::Impact(*Child(*root, "HitFX", {0, 1, 0}), {1, 0.9f, 0.4f, 1});
  enemy->deadVFX = EffectLibrary::PlacedSmoke(*Child(*root, "DeadFX", {0, 0.5f, 0}));
  enemy->hitSFX = Sound(*root, "hit");
}

TransformPortal* BuildPortal(engine::Scene& scene, glm::vec3 at) {
  auto& e = engine::Engine::Current();
  auto* root = e.CreateObjectIn(scene, "TransformPortal");
  root->GetTransform().SetPosition(at);
  auto* portal = root->AddComponent<TransformPortal>();
  // Deep enough that the enemies carried behind the runner pass into it too.
  auto* zone = root->AddComponent<engine::BoxCollider>();
  // With a limit of 3 the zone is 10 wide, reaching past the posts on both sides, and 4 high from
  // the ground, as its centre is 2 up.
  zone->size = {2 * kSteerLimit + 4, 4, 3};
  zone->center = {0, 2, 0};
  zone->isTrigger = true;

  const glm::vec4 frame{0.35f, 0.3f, 0.55f, 1};
  for (float side : {-1.f, 1.f}) {
    // The posts stand at 3 + 1.2 = 4.2 and are 0.6 wide, so their inner faces are at 3.9, which
    // leaves 0.9 beyond the steering limit. The 9-unit lintel ends flush with their outer faces at
    // 4.5.
    auto* post = Child(*root, side < 0 ? "PostL" : "PostR", {side * (kSteerLimit + 1.2f), 2.2f, 0});
    post->AddComponent<engine::MeshRenderer>(engine::Mesh::RoundedBox({0.6f, 4.4f, 0.6f}, 0.2f),
                                             engine::Material::CreateToon(frame));
  }
  Child(*root, "Lintel", {0, 4.6f, 0})
      ->AddComponent<engine::MeshRenderer>(engine::Mesh::RoundedBox({2 * kSteerLimit + 3, 0.6f, 0.6f}, 0.2f),
                                           engine::Material::CreateToon(frame));
  portal->enterFieldEnableMat = engine::Material::CreateUnlit({0.35f, 0.9f, 1, 0.55f}, "PortalOn");
  portal->enterFieldEnableMat->SetShader(engine::ShaderKind::Overlay);
  portal->enterFieldDisableMat = engine::Material::CreateUnlit({0.55f, 0.5f, 0.7f, 0.15f}, "PortalOff");
  portal->enterFieldDisableMat->SetShader(engine::ShaderKind::Overlay);
  auto* field = Child(*root, "EnterField", {0, 2.2f, 0});
  field->GetTransform().SetLocalEulerAngles({-90, 0, 0});
  // 7.8 wide, exactly the gap between the posts' inner faces. The 1.8 is 2 * (1.2 - 0.3), so it
  // must change with the posts' offset or thickness.
  portal->enterFieldRend = field->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({2 * kSteerLimit + 1.8f, 4.2f}),
                                                                       portal->enterFieldEnableMat);
  portal->enterFieldRend->castShadow = false;
  auto* icon = Child(*root, "Icon", {0, 5.4f, 0});
  icon->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.32f), engine::Material::CreateToon({1, 0.85f, 0.3f, 1}));
  engine::Tween::LocalMoveY(&icon->GetTransform(), 5.7f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  portal->icon = icon;
  // Called after the renderer, both materials and the icon are assigned, so whichever of them it
  // uses is already there.
  portal->SetEnterFieldStatus(true);
  return portal;
}

engine::VirtualCamera* VCam(engine::Scene& scene, const char* name, int priority) {
  auto* o = engine::Engine::Current().CreateObjectIn(scene, name);
  auto* v = o->AddComponent<engine::VirtualCamera>();
  v->priority = priority;
  v->fieldOfView = 60;
  return v;
}

void BuildStartControl(engine::Scene& scene, MNG_IntroRun& mng) {
  auto& e = engine::Engine::Current();
  engine::ui::EventSystem::Ensure(e);
  auto* canvas = UIBuilder::CreateCanvas(e, "IntroCanvas", 5);
  e.MoveToScene(&canvas->GetSceneObject(), scene);
  canvas->referenceResolution = {1080, 1920};
  auto* ui = canvas->GetSceneObject().AddComponent<UI_IntroRun>();
  ui->gameplay = &mng;

  // The hint is the start control: a light veil over the whole screen that a tap lifts; the
  // drag that follows steers.
  auto* guideObj = UIBuilder::CreateRect(e, "introGuide", &canvas->GetTransform());
  guideObj->Stretch();
  auto* start = UIBuilder::CreateButton(e, "introStartBtn", &guideObj->GetTransform(), "");
  start->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Stretch();
  if (auto* img = start->GetSceneObject().GetComponent<engine::ui::UIImage>()) img->color = {0.1f, 0.08f, 0.2f, 0.18f};
  // The click handler holds a Ref and tests it, so a click after the UI component has gone does
  // nothing.
  engine::Ref<UI_IntroRun> ctl(ui);
  start->onClick.Add([ctl] {
    if (ctl) ctl->StartGame();
  });
  AddClickSounds(canvas->GetSceneObject());
  // Held by the bottom edge, so a landscape screen's short height keeps it in view.
  auto* guide = UIBuilder::CreateRect(e, "introGuideHint", &guideObj->GetTransform(), {0, 0}, {1000, 400});
  guide->Place({0.5f, 0}, {0, 280}, {1000, 400});
  auto* hand = UIBuilder::CreateImage(e, "introGuideHand", &guide->GetTransform(), engine::ui::SpriteFactory::Hand(160));
  hand->Rect()->Place({0.5f, 0.5f}, {0, 60}, {170, 170});
  // The hand and the caption lie over the start button. Neither takes raycasts, so a tap on them
  // still reaches it.
  hand->raycastTarget = false;
  engine::Ref<engine::ui::RectTransform> rect(hand->Rect());
  // Sweeps 440 units in 1.1 seconds and back, without end. The link ties the tween to the hint
  // object, and the Ref test covers a hand that has gone before the tween stops.
  engine::Tween::Float(-220, 220, 1.1f, [rect](float x) {
    if (auto* r = rect.Get()) r->anchoredPosition.x = x;
  }).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetLink(&guide->GetSceneObject());
  auto* text = Localization::Localize(UIBuilder::CreateText(e, "introGuideTxt", &guide->GetTransform(), "", 66), "intro.guide");
  // Narrower than the hint, so the longest languages shrink inside the narrowest screens.
  text->Rect()->Place({0.5f, 0.5f}, {0, -110}, {900, 90});
  text->outlineWidth = 4;
  text->outlineColor = {0.12f, 0.1f, 0.22f, 1};
  text->raycastTarget = false;
  // The whole guide, with veil, button and hint, so switching it off takes the tap target away
  // together with the picture.
  ui->guide = &guideObj->GetSceneObject();
}

}  // namespace

void BuildIntroScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();

  auto* camObj = e.CreateObjectIn(scene, "Intro Camera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->depth = 1;
  auto* brain = camObj->AddComponent<engine::CameraBrain>();
  brain->blendSeconds = 1.4f;
  brain->ignoreTimeScale = true;

  auto* lightObj = e.CreateObjectIn(scene, "Directional Light");
  lightObj->AddComponent<engine::Light>();
  lightObj->GetTransform().SetEulerAngles({50, -30, 0});

  // A road piece is one battlefield long, so the pitches join into one track.
  const float pieceLength = 2 * SceneryLayout::FieldHalfSize().y;
  // Nine pieces count as eight lengths from start to end. If the half field were 6, a piece would
  // be 12 long and the road 96, starting at z -196 and ending at -100.
  const float length = pieceLength * (kRoadPieces - 1);
  auto* start = e.CreateObjectIn(scene, "RoadStart");
  start->GetTransform().SetPosition({0, 0, kRoadEndZ - length});
  auto* end = e.CreateObjectIn(scene, "RoadEnd");
  end->GetTransform().SetPosition({0, 0, kRoadEndZ});
  auto* roadObj = e.CreateObjectIn(scene, "Road");
  roadObj->GetTransform().SetPosition({0, 0, kRoadEndZ});
  auto* road = roadObj->AddComponent<Road>();
  road->roadDist = pieceLength;
  road->numberOfRoad = kRoadPieces;
  road->laneHalfWidth = kSteerLimit + 2.5f;
  road->sceneryHalfWidth = 18;
  road->groundPiece = kRoadPieces / 2;  // its ground spans the whole road
  road->startPoint = &start->GetTransform();
  road->endPoint = &end->GetTransform();
  road->ComputeLength();  // the enemies are placed along it below

  PlayerRunner* runner = BuildRunner(scene, *road);
  runner->GetTransform().SetPosition(start->GetTransform().Position());
  int i = 0;
  // The portal's trigger begins 11.5 before the road's end, so spots within the last 14 are left
  // out. The spot at 76 needs a road longer than 90, that is pieces longer than 11.25. The index
  // counts only the enemies built, so names and looks run on without gaps.
  for (const EnemySpot& spot : kEnemies)
    if (spot.along < length - 14) BuildEnemy(scene, *road, spot, i++);
  // Far enough before the end that the follow camera is through it when the runner stops.
  TransformPortal* portal = BuildPortal(scene, {0, 0, kRoadEndZ - 10});

  auto* mngObj = e.CreateObjectIn(scene, "IntroRun");
  auto* mng = mngObj->AddComponent<MNG_IntroRun>();
  mng->sceneToLoad = game::kMainScene;
  mng->loadMode = engine::LoadSceneMode::Additive;
  mng->road = road;
  mng->player = runner;
  mng->portal = portal;
  mng->introCamera = cam;
  auto* launch = e.CreateObjectIn(scene, "LaunchPoint");
  // Worked out from BoardShape and not from the board object, because the main scene need not be
  // loaded yet when this runs.
  launch->GetTransform().SetPosition(BoardShape::RootPosition(ChampionOrigin::Team::Player) + glm::vec3(0, 0.2f, 0));
  mng->launchPoint = &launch->GetTransform();
  mng->arrivedFX = EffectLibrary::MergeBurst(*Child(*launch, "ArrivedFX", {0, 0.5f, 0}));

  // Before the tap: low beside the runner, looking past it down the road at what is to come.
  auto* wait = VCam(scene, "WaitToStartCam", 20);
  wait->GetTransform().SetPosition(start->GetTransform().Position() + glm::vec3(1.3f, 3.4f, -5.8f));
  wait->GetTransform().LookAt(start->GetTransform().Position() + glm::vec3(0.3f, 0.4f, 10));
  mng->waitToStartCam = wait;
  // During the run: behind and above, following.
  auto* follow = VCam(scene, "FollowPlayerCam", 30);
  follow->follow = &runner->GetTransform();
  // With the runner at the road's end (z -100) the settled camera is at -108.5, already 1.5 past
  // the portal's middle at -110. A longer offset needs the portal moved back too.
  follow->followOffset = {0, 6.5f, -8.5f};
  // Hung on the runner's root, 6 ahead, so the sideways movement of Body beneath that root does
  // not swing the view.
  follow->lookAt = &Child(runner->GetSceneObject(), "LookTarget", {0, 1, 6})->GetTransform();
  // Off until the run: its priority of 30 would otherwise take the view from the waiting camera at
  // 20.
  follow->GetSceneObject().SetActive(false);
  mng->followPlayerCam = follow;
  // The launch: closer and to the side, where the transformed runner turns to; it follows the
  // flight to the battlefield, whose own camera takes over on arrival.
  auto* ragnarok = VCam(scene, "RagnarokCam", 10);
  ragnarok->follow = &runner->GetTransform();
  ragnarok->followOffset = {3.5f, 3.2f, -6.5f};
  ragnarok->lookAt = follow->lookAt;
  mng->ragnarokCam = ragnarok;

  BuildStartControl(scene, *mng);
}
