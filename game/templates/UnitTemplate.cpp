#include "game/templates/UnitTemplate.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "game/art/ToonPalette.h"
#include "game/art/UnitAnimations.h"
#include "game/art/UnitModel.h"
#include "game/battle/AnimParams.h"
#include "game/battle/Champion.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/battle/HitEffect.h"
#include "game/battle/ToonOutlineControl.h"
#include "game/battle/UnitSound.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/templates/BoardLayers.h"
#include "game/templates/ProjectileTemplate.h"

namespace {
// Routes the clip events to the unit's relay and its parameters to the controller.
void BindAnimations(engine::AnimationController& controller, ChampionAnimEvent& relay, AnimParams& params) {
  controller.ClipEvent("DoAttack").Add(engine::Callable<void()>::Bind(&relay, &ChampionAnimEvent::DoAttack));
  controller.ClipEvent("FireProjectile").Add(engine::Callable<void()>::Bind(&relay, &ChampionAnimEvent::FireProjectile));
  controller.ClipEvent("OnStartAttackAnimation")
      .Add(engine::Callable<void()>::Bind(&relay, &ChampionAnimEvent::OnStartAttackAnimation));
  controller.ClipEvent("OnEndAttackAnimation")
      .Add(engine::Callable<void()>::Bind(&relay, &ChampionAnimEvent::OnEndAttackAnimation));
  engine::Ref<engine::AnimationController> c(&controller);
  params.sink.setBool = [c](int id, bool v) {
    if (c) c->SetBool(AnimParams::NameOf(id), v);
  };
  params.sink.setFloat = [c](int id, float v) {
    if (c) c->SetFloat(AnimParams::NameOf(id), v);
  };
  params.sink.setInteger = [c](int id, int v) {
    if (c) c->SetInteger(AnimParams::NameOf(id), v);
  };
  params.sink.setTrigger = [c](int id) {
    if (c) c->SetTrigger(AnimParams::NameOf(id));
  };
}
}  // namespace

ChampionOrigin::Team UnitTemplate::TeamOf(const ChampionData& data) {
  if (const GameDatabase* db = GameDatabase::Instance()) {
    const auto& o = db->ChampionOrigins();
    for (size_t i = 0; i < o.size(); ++i)
      if (o[i] && o[i] == data.origin) return static_cast<ChampionOrigin::Team>(i / 2);
  }
  return ChampionOrigin::Team::Player;
}

int UnitTemplate::TypeOf(const ChampionData& data) {
  return data.origin ? static_cast<int>(data.origin->atkType) : 0;
}

void UnitTemplate::Build(engine::SceneObject& root, const ChampionData& data) {
  root.SetLayer(BoardLayers::kUnit);
  UnitLook look;
  look.team = TeamOf(data);
  look.type = TypeOf(data);
  look.armourTier = data.armourTier;
  look.weapon = data.weapon.empty() ? (look.type == 1 ? "bow" : "club") : data.weapon;
  look.modelScale = data.modelScale;
  const bool shooter = UnitModel::IsRangedWeapon(look.weapon);

  auto* unit = root.AddComponent<Champion>();
  unit->soData = const_cast<ChampionData*>(&data);

  auto* model = engine::CreateObject("Model", &root.GetTransform());
  auto* controller = model->AddComponent<engine::AnimationController>();
  controller->SetGraph(UnitAnimations::Graph(shooter));
  auto* params = model->AddComponent<AnimParams>();
  auto* relay = model->AddComponent<ChampionAnimEvent>();
  BindAnimations(*controller, *relay, *params);
  unit->animator = params;
  unit->animEvent = relay;
  UnitParts parts = UnitModel::Build(*model, look);
  unit->weaponOnBack = parts.weaponOnBack;
  unit->weaponOnHand = parts.weaponOnHand;

  auto* outline = root.AddComponent<ToonOutlineControl>();
  for (auto* r : parts.renderers) outline->rends.emplace_back(r);
  outline->outlineColorOverride = {1, 0.95f, 0.55f, 1};
  outline->outlineWidthOverride = 0.07f;
  unit->outline = outline;

  auto* hit = root.AddComponent<HitEffect>();
  hit->sufferDamageObjectEvent = unit;
  for (auto* r : parts.renderers) hit->rends.emplace_back(r);
  unit->hitVfx = hit;

  auto* body = root.AddComponent<engine::CharacterController>();
  body->radius = 0.32f;
  body->height = 1.3f;
  body->center = {0, 0.65f, 0};
  body->SetEnabled(false);  // the fight switches it on
  unit->controller = body;

  auto* shadow = root.AddComponent<engine::BlobShadow>();
  shadow->radius = 0.42f * look.modelScale;

  auto* barObj = engine::CreateObject("HPBar", &root.GetTransform());
  barObj->SetActive(false);  // shown when the fight activates the unit, never on a load
  barObj->GetTransform().SetLocalPosition({0, parts.height + 0.3f, 0});
  auto* bar = barObj->AddComponent<engine::WorldBar>();
  bar->size = {0.9f, 0.12f};
  bar->fillColor = ToonPalette::TeamMain(look.team);
  unit->hpBar = bar;

  auto* labelObj = engine::CreateObject("LevelLabel", &root.GetTransform());
  labelObj->GetTransform().SetLocalPosition({0, parts.height + 0.55f, 0});
  auto* label = labelObj->AddComponent<engine::TextLabel3D>();
  // Big and coloured by rank, so that levels tell apart at a glance.
  label->height = 0.5f;
  int level = 1;
  for (const ChampionData* d = data.prevUpgrade; d; d = d->prevUpgrade) ++level;
  label->color = ToonPalette::LevelColor(level);
  unit->levelLabel = label;

  unit->attackSFX = root.AddComponent<UnitSound>();
  unit->appearSFX = root.AddComponent<UnitSound>();
  unit->deadSFX = root.AddComponent<UnitSound>();
  // The sounds the clips and the death play (the unit itself only loads them).
  engine::Ref<UnitSound> attackSound(unit->attackSFX.Get()), deadSound(unit->deadSFX.Get());
  auto playAttack = [attackSound] {
    if (attackSound) attackSound->Play();
  };
  relay->onDoAttack.Add(playAttack);
  relay->onFireProjectile.Add(playAttack);
  unit->onDead.Add([deadSound](Champion*) {
    if (deadSound) deadSound->Play();
  });

  if (shooter) {
    unit->projectileTemplate = ProjectileTemplate::For(look.weapon, look.team);
    unit->projectileSpawnPoint = parts.muzzle;
  } else {
    root.AddComponent<DealDamageSingleTarget>();
  }
}
