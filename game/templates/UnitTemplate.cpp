#include "game/templates/UnitTemplate.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "game/art/EffectLibrary.h"
#include "game/art/ToonPalette.h"
#include "game/art/UnitAnimations.h"
#include "game/art/UnitModel.h"
#include "game/battle/AnimParams.h"
#include "game/battle/Champion.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/battle/DeathFade.h"
#include "game/battle/DeathRagdoll.h"
#include "game/battle/HitEffect.h"
#include "game/battle/ToonOutlineControl.h"
#include "game/battle/UnitSound.h"
#include "game/data/ChampionData.h"
#include "game/data/BoardShape.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/templates/BoardLayers.h"
#include "game/scene/Billboard.h"
#include "game/scene/StateHooks.h"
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
// Hooks on the unit's states: attacks finish within the unit's cooldown (so a fast attacker's
// blow lands before its next swing), idles breathe out of step, a landing snaps the figure home.
void AddStateHooks(engine::AnimationController& controller, const ChampionData& data) {
  const float clip = UnitAnimations::kAttackLength;
  for (int s = 0; s < Champion::anim_attack_count; ++s) {
    auto fit = std::make_shared<FixedAnimationLength>();
    fit->fixedTime = std::min(clip, data.atkCooldown());
    fit->isActive = fit->fixedTime > 0 && fit->fixedTime < clip;
    fit->speedMultiParaName = UnitAnimations::kAttackSpeedParam;
    controller.AddStateHook("Attack" + std::to_string(s), fit);
  }
  auto idle = std::make_shared<RandomAnimValue>();
  idle->animParameterName = UnitAnimations::kIdleSpeedParam;
  idle->lowerValue = 0.85f;
  idle->higherValue = 1.15f;
  idle->isRoundNumber = false;
  controller.AddStateHook("Idle", idle);
  auto land = std::make_shared<ActiveRootMotion>();
  land->isActive = false;
  controller.AddStateHook("Land", land);
}

// The dead body falls, then sinks away and hides, so the field reads clearly.
DeathFade* AddDeathFade(engine::SceneObject& root, engine::SceneObject* body, Champion& unit, bool startOnDeath) {
  auto* death = engine::CreateObject("Death", &root.GetTransform());
  auto* fade = death->AddComponent<DeathFade>();
  fade->body = body;
  fade->shadow = root.GetComponent<engine::BlobShadow>();
  if (startOnDeath) {
    engine::Ref<DeathFade> fadeRef(fade);
    unit.onDead.Add([fadeRef](Champion*) {
      if (fadeRef) fadeRef->Play();
    });
  }
  return fade;
}

// The ragdoll: a second figure beside the animated one (same bone names), with bodies and
// joints, and the floor it lands on.
void BuildRagdoll(DeathRagdoll& swap, DeathFade& fade, const UnitLook& look) {
  engine::Transform* root = swap.GetTransform().Parent();
  auto* ragdoll = engine::CreateObject("Model", root);
  ragdoll->SetActive(false);
  UnitModel::Build(*ragdoll, look);
  UnitModel::AddRagdollBodies(*ragdoll, BoardLayers::kRagdollGroup, BoardLayers::kRagdollGroup);

  auto* floor = engine::CreateObject("RagdollFloor", root);
  floor->SetActive(false);
  floor->GetTransform().SetLocalPosition({0, -0.25f, 0});
  auto* ground = floor->AddComponent<engine::BoxCollider>();
  ground->size = {6, 0.5f, 6};
  ground->collisionGroup = ground->collisionMask = BoardLayers::kRagdollGroup;
  // The fall only shows: it is simulated apart, so the fight's world never walks its bodies.
  ground->isolated = true;
  for (auto* c : ragdoll->GetComponentsInChildren<engine::Collider>(true)) c->isolated = true;

  swap.ragdoll = ragdoll;
  fade.body = ragdoll;
  fade.floor = floor;
  if (engine::Transform* torso = ragdoll->GetTransform().FindDeep("Torso"))
    fade.kickBody = torso->GetSceneObject().GetComponent<engine::RigidBody>();
}

// The dead take over their pose in a ragdoll, made only when the unit dies, so the living
// (and every unit merged away on the board) never carry a second body.
void AddRagdoll(engine::SceneObject& root, engine::SceneObject& model, const UnitLook& look, Champion& unit) {
  DeathFade* fade = AddDeathFade(root, nullptr, unit, false);
  auto* swap = fade->GetSceneObject().AddComponent<DeathRagdoll>();
  swap->original = &model;
  swap->preCopyBones = false;  // paired at the first activation, once the ragdoll exists

  engine::Ref<DeathRagdoll> swapRef(swap);
  engine::Ref<DeathFade> fadeRef(fade);
  unit.onDead.Add([swapRef, fadeRef, look](Champion*) {
    if (!swapRef || !fadeRef) return;
    if (!engine::Presenting()) {
      // No one sees the fall: the animated body goes as the ragdoll's swap would hide it.
      if (engine::SceneObject* body = swapRef->original.Get(); body && swapRef->disableOriginal) body->SetActive(false);
      return;
    }
    if (!swapRef->ragdoll) BuildRagdoll(*swapRef, *fadeRef, look);
    swapRef->ActiveRagdoll("dead");
  });
  swap->onActiveRagdoll.Add([fadeRef] {
    if (fadeRef) fadeRef->Play();
  });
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

namespace {
constexpr float kLabelAbove = 0.55f;  // world units from the top of the head to the level label's centre
constexpr float kLabelHeight = 0.5f;  // world units of the level label's line

// The scale at which the figure fits its slot: as the content asks, unless its body would then
// fill more than its share of the slot spacing, the weapon on its back would reach past the slot,
// or it or its label would pass the board's top. The weapon in the hand only shows in the fight.
float SlotFitScale(engine::SceneObject& model, const UnitParts& parts, float wanted) {
  const glm::mat4 toModel = glm::inverse(model.GetTransform().LocalToWorld());
  const engine::Transform* hand = parts.weaponOnHand ? &parts.weaponOnHand->GetTransform() : nullptr;
  const engine::Transform* back = parts.weaponOnBack ? &parts.weaponOnBack->GetTransform() : nullptr;
  glm::vec3 lo(1e30f), hi(-1e30f), bodyLo(1e30f), bodyHi(-1e30f);
  for (engine::MeshRenderer* r : parts.renderers) {
    if (!r->mesh || r->mesh->vertices.empty()) continue;
    if (hand && r->GetTransform().IsChildOf(hand)) continue;
    const bool weapon = back && r->GetTransform().IsChildOf(back);
    const glm::vec3 a = r->mesh->BoundsMin(), b = r->mesh->BoundsMax();
    const glm::mat4 m = toModel * r->GetTransform().LocalToWorld();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c(m * glm::vec4((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z, 1));
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
      if (!weapon) {
        bodyLo = glm::min(bodyLo, c);
        bodyHi = glm::max(bodyHi, c);
      }
    }
  }
  if (bodyLo.x > bodyHi.x) return wanted;
  // Units stand on their slot's centre: the half extents either side of it count.
  auto half = [](glm::vec3 l, glm::vec3 h) { return glm::max(glm::max(h, -l), glm::vec3(1e-3f)); };
  const glm::vec3 body = half(bodyLo, bodyHi), all = half(lo, hi);
  const glm::vec2 slot(BoardShape::kColumnSpacing * 0.5f, BoardShape::kRowSpacing * 0.5f);
  float fit = wanted;
  fit = std::min({fit, slot.x * BoardShape::kUnitFill / body.x, slot.y * BoardShape::kUnitFill / body.z});
  fit = std::min({fit, slot.x / all.x, slot.y / all.z});
  // The label floats over the head; a weapon on the back may rise behind it, up to the top.
  const float head = std::max(parts.height / std::max(wanted, 1e-3f), 1e-3f);
  fit = std::min({fit, (BoardShape::kUnitTop - kLabelAbove - kLabelHeight * 0.5f) / head, BoardShape::kUnitTop / all.y});
  return fit;
}
}  // namespace

void UnitTemplate::Build(engine::SceneObject& root, const ChampionData& data) {
  root.SetLayer(BoardLayers::kUnit);
  UnitLook look;
  look.team = TeamOf(data);
  look.type = TypeOf(data);
  look.armourTier = data.armourTier;
  look.weapon = data.weapon.empty() ? (look.type == 1 ? "bow" : "club") : data.weapon;
  look.modelScale = data.modelScale;
  int level = 1;
  for (const ChampionData* d = data.prevUpgrade; d; d = d->prevUpgrade) ++level;
  look.level = level;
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
  const float fit = SlotFitScale(*model, parts, look.modelScale);
  if (fit < look.modelScale) {
    model->GetTransform().SetLocalScale(glm::vec3(fit));
    parts.height *= fit / look.modelScale;
    look.modelScale = fit;
  }
  unit->weaponOnBack = parts.weaponOnBack;
  unit->weaponOnHand = parts.weaponOnHand;
  AddStateHooks(*controller, data);

  auto* outline = root.AddComponent<ToonOutlineControl>();
  for (auto* r : parts.renderers) outline->rends.emplace_back(r);
  outline->outlineColorOverride = {1, 0.95f, 0.55f, 1};
  outline->outlineWidthOverride = 0.07f;
  unit->outline = outline;

  auto* hit = root.AddComponent<HitEffect>();
  hit->sufferDamageObjectEvent = unit;
  for (auto* r : parts.renderers) hit->rends.emplace_back(r);
  hit->sparks = EffectLibrary::HitSparks(root);
  // On its front, where the blows land (a unit faces its target), not inside its body.
  hit->sparks->GetTransform().SetLocalPosition({0, parts.height * 0.6f, 0.35f * look.modelScale});
  hit->deathPuff = EffectLibrary::DeathPuff(root, ToonPalette::TeamMain(look.team));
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
  bar->faceCamera = false;  // turned by its billboard
  barObj->AddComponent<Billboard>();
  bar->size = {0.9f, 0.12f};
  bar->fillColor = ToonPalette::TeamMain(look.team);
  unit->hpBar = bar;

  auto* labelObj = engine::CreateObject("LevelLabel", &root.GetTransform());
  labelObj->GetTransform().SetLocalPosition({0, parts.height + kLabelAbove, 0});
  auto* label = labelObj->AddComponent<engine::TextLabel3D>();
  label->faceCamera = false;
  labelObj->AddComponent<Billboard>();
  // Big and coloured by rank, so that levels tell apart at a glance.
  label->height = kLabelHeight;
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

  if (data.ragdoll)
    AddRagdoll(root, *model, look, *unit);
  else
    AddDeathFade(root, model, *unit, true);  // the death clip is the fall

  // Of the pose, clip events read only where a shot leaves: unseen, the rest need not be posed.
  controller->eventsReadPose = shooter && parts.muzzle;
  if (shooter && parts.muzzle) controller->eventBones.emplace_back(&parts.muzzle->GetTransform());
  if (shooter) {
    unit->projectileTemplate = ProjectileTemplate::For(look.weapon, look.team);
    unit->projectileSpawnPoint = parts.muzzle;
  } else {
    root.AddComponent<DealDamageSingleTarget>();
  }
}
