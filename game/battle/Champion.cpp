/*
 * Runs a battle unit: its state, target, movement, blows, damage and animation parameters. OnStart
 * fills the hit points, hooks the animation events and builds the projectile pool. A blow begins
 * in DealBlow, which only starts the animation; the clip's event later reaches DoAttack or
 * FireProjectile, which tell the listeners. Damage comes in through SufferDamage, which calls Die
 * at zero, and onDead makes every unit watching this one drop it as a target.
 */
#include "game/battle/Champion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/Callable.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/WorldBar.h"
#include "game/battle/AnimParams.h"
#include "game/battle/ChampionAnimEvent.h"
#include "game/battle/Projectile.h"
#include "game/battle/ToonOutlineControl.h"
#include "game/battle/UnitBody.h"
#include "game/battle/UnitSound.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/framework/Utility.h"
#include "game/framework/Wiring.h"

namespace {
using DeadListener = engine::Callable<void(Champion*)>;
// Squared, which saves the root; callers compare it with a squared range or with another squared
// distance.
float DistSq(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

const Champion::AnimIds& Champion::Anim() {
  // The values fill AnimIds by position, so this order must match the order of its fields.
  static const AnimIds ids{AnimParams::ToId("isMoving"), AnimParams::ToId("attackStyle"),
                           AnimParams::ToId("attack"),   AnimParams::ToId("victory"),
                           AnimParams::ToId("dead"),     AnimParams::ToId("drag"),
                           AnimParams::ToId("land")};
  return ids;
}

// ---- queries ---------------------------------------------------------------------------------

int Champion::Level() const {
  // A unit without data or without a family counts as level 1.
  if (!soData || !soData->origin || !soData->origin->init_champion) return 1;
  int level = 1;
  // Counts the steps from the family's first entry to this unit's data: the first entry gives 1,
  // the one after it 2. Data that is not in the chain gives the chain's full length.
  for (const ChampionData* d = soData->origin->init_champion; d != soData && d->nextUpgrade; d = d->nextUpgrade)
    ++level;
  return level;
}

bool Champion::CanUpgrade() const { return !soData || soData->nextUpgrade == nullptr; }

float Champion::HPRatio() const {
  // 30 of 120 points gives 0.25. The result is not clamped, so damage past zero makes it negative;
  // missing data or zero maximum points give 0.
  return soData && soData->hp != 0 ? static_cast<float>(currHP) / static_cast<float>(soData->hp) : 0.f;
}

bool Champion::IsSameOriginAndLevel(const Champion* a, const Champion* b) {
  // Compares data pointers, which works because each level of a family has its own data object.
  return a && b && a->soData == b->soData;
}

bool Champion::IsTargetInRange() const {
  const Champion* t = target.Get();
  if (!t || !soData) return false;
  // The edge counts as in range: a range of 3 reaches a target exactly 3 units away (9 <= 9).
  return DistSq(GetTransform().Position(), t->GetTransform().Position()) <= soData->atkRange * soData->atkRange;
}

// Counts the shots that can be out at once. With a lingering time of 0.5 and attack speed 100 the
// cooldown is 1, and 1.6 shots round up to 2; at speed 50 the cooldown is 2, and 0.8 rounds up to
// 1.
int Champion::ProjectilePoolSize(float disposingTime, float atkSpeed) {
  if (atkSpeed <= 0) return 1;
  const double cooldown = 100.0 / atkSpeed;
  // A hair below the exact quotient so that 2.0000001 does not count as three.
  const double shots = std::ceil((disposingTime + 1.1) / cooldown - 1e-6);
  // Bounded: a huge attack speed must not ask for billions of pooled shots (nor overflow the int).
  return static_cast<int>(std::clamp(shots, 1.0, double(kMaxProjectilePool)));
}

// ---- life --------------------------------------------------------------------------------------

void Champion::OnStart() {
  currHP = soData ? soData->hp : 0;
  SetActiveHPBar(false);
  SetLevelLabel(Level());
  if (auto* ev = animEvent.Need(*this, "animEvent")) {
    // OnDestroy removes these by building the same bindings again, so the two places must change
    // together.
    ev->onDoAttack.Add(engine::Callable<void()>::Bind(this, &Champion::DoAttack));
    ev->onFireProjectile.Add(engine::Callable<void()>::Bind(this, &Champion::FireProjectile));
  }
  if (projectileTemplate && soData) {
    // Built inside one scope and switched off before it ends, so the idle projectiles get no
    // hooks until the pool hands them out.
    engine::Engine& e = engine::Engine::Current();
    engine::Engine::BuildScope scope(e);
    auto make = [&]() -> Projectile* {
      engine::SceneObject* o = e.Instantiate(projectileTemplate, &GetTransform());
      o->SetActive(false);
      return o->GetComponent<Projectile>();
    };
    // The template's lingering time sizes the pool; read it from the first one built.
    Projectile* first = make();
    const int n = ProjectilePoolSize(first ? first->diposingTime : 0.5f, soData->atkSpeed);
    if (first) projectilePool.emplace_back(first);
    // Starts at 1 because the projectile built to read the lingering time is already in the pool.
    for (int i = 1; i < n; ++i)
      if (Projectile* p = make()) projectilePool.emplace_back(p);
  }
  SetWeaponOnBack();
  if (soData) {
    if (auto* s = attackSFX.Need(*this, "attackSFX")) s->Load(soData->attackSound);
    if (auto* s = appearSFX.Need(*this, "appearSFX")) s->Load(soData->appearSound);
    if (auto* s = deadSFX.Need(*this, "deadSFX")) s->Load(soData->deadSound);
  }
}

void Champion::OnDestroy() {
  // Other units may outlive this one, so its listener must leave the target's onDead event.
  StopWatchingTarget();
  if (auto* ev = animEvent.Need(*this, "animEvent")) {
    ev->onDoAttack.Remove(engine::Callable<void()>::Bind(this, &Champion::DoAttack));
    ev->onFireProjectile.Remove(engine::Callable<void()>::Bind(this, &Champion::FireProjectile));
  }
}

// ---- state changes ---------------------------------------------------------------------------

void Champion::Activate() {
  state = State::IDLE;
  SetHPBarColor(teamID);
  if (auto* c = controller.Need(*this, "controller")) c->SetEnabled(enableColliderBodyOnActive);
  SetWeaponOnHand();
  // Raised last, so listeners see the unit already idle with its collider and weapon set.
  onActivate.Invoke(this);
}

void Champion::Stop() {
  state = State::IDLE;
  if (auto* a = animator.Need(*this, "animator")) a->SetBool(Anim().isMoving, false);
}

void Champion::Seek() {
  state = State::SEEKING;
  if (auto* a = animator.Need(*this, "animator")) a->SetBool(Anim().isMoving, true);
}

void Champion::StartAttack() {
  state = State::ATTACKING;
  if (auto* a = animator.Need(*this, "animator")) a->SetBool(Anim().isMoving, false);
}

void Champion::Die() {
  // Set before any listener runs, so damage dealt from inside onDead cannot make SufferDamage call
  // Die again.
  state = State::DEAD;
  if (auto* c = controller.Need(*this, "controller")) c->SetEnabled(false);
  if (auto* a = animator.Need(*this, "animator")) a->SetTrigger(Anim().dead);
  SetActiveHPBar(false);
  SetActiveLevelLabel(false);
  onDead.Invoke(this);
}

void Champion::SetTarget(Champion* t) {
  // Does not leave the previous target's onDead event; FindTargetInList does that before it calls
  // here. Null just clears the target.
  target = t;
  if (t) t->onDead.Add(DeadListener::Bind(this, &Champion::TargetIsDead));
}

void Champion::StopWatchingTarget() {
  // Finds the event through the target, so it must run before the target is reset. A target that
  // is already destroyed needs no removal.
  if (Champion* t = target.Get()) t->onDead.Remove(DeadListener::Bind(this, &Champion::TargetIsDead));
}

void Champion::TargetIsDead(Champion*) {
  // Death is final: a fallen unit whose old target dies later must not come back as IDLE, or
  // shots still flying at it would hit and kill it a second time.
  if (state != State::DEAD) state = State::IDLE;
  StopWatchingTarget();
  target.Reset();
}

// Picks the nearest opponent that is not dead. On equal distances the earlier one in the list
// wins, and with no candidate the unit is left without a target.
void Champion::FindTargetInList(const std::vector<Champion*>& opponents) {
  StopWatchingTarget();
  target.Reset();
  const glm::vec3 at = GetTransform().Position();
  Champion* best = nullptr;
  float bestD = 0;
  for (Champion* c : opponents) {
    if (!c || c->state == State::DEAD) continue;
    const float d = DistSq(at, c->GetTransform().Position());
    if (!best || d < bestD) {
      best = c;
      bestD = d;
    }
  }
  if (best) SetTarget(best);
}

// ---- actions -----------------------------------------------------------------------------------

void Champion::DoMove() {
  Champion* t = target.Get();
  if (!t || !soData) return;
  const glm::vec3 d = t->GetTransform().Position() - GetTransform().Position();
  const float len = glm::length(d);
  // On the same spot there is no direction, and the division below would be by zero.
  if (len <= 0) return;
  // Direction times distance for this frame: speed 2 over 0.5 seconds moves 1 unit, however far
  // the target is.
  const glm::vec3 step = d / len * engine::Time::deltaTime() * soData->moveSpeed;
  UnitBody::Move(*this, controller.Need(*this, "controller"), step);
}

void Champion::DoFacing() {
  Champion* t = target.Get();
  if (!t || !doFacingTarget) return;
  // The same turn as Utility::LookAtDirection, remembered for identical inputs (compared bit for bit).
  engine::Transform& self = GetTransform();
  const glm::vec3 direction = t->GetTransform().Position() - self.Position();
  // Almost on top of the target there is no usable heading, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-10f) return;
  // The share of the remaining turn made this frame: 0.02 seconds gives 0.1. Frames of 0.2 seconds
  // or longer are capped at 1, which faces the target at once.
  const float factor = std::min(1.f, engine::Time::deltaTime() * kRotateSpeed);
  const glm::quat from = self.Rotation();
  // A bitwise difference such as 0 against -0 only costs a recomputation and never reuses a wrong
  // result.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!facing_.valid || !same(facing_.from, from) || !same(facing_.direction, direction) ||
      !same(facing_.factor, factor)) {
    const glm::quat target = engine::math::LookRotation(glm::normalize(direction), glm::vec3(0, 1, 0));
    facing_ = FacingMemo{true, from, direction, factor, engine::math::Lerp(from, target, factor)};
  }
  self.SetRotation(facing_.to);
}

void Champion::DealBlow() {
  lastBlowTime = static_cast<float>(engine::Time::time());
  if (auto* a = animator.Need(*this, "animator")) {
    // Set before the trigger, so the variant is in place when the attack starts. The count wraps
    // at 3: the fifth blow has attackStyle 4 and plays variant 1.
    a->SetFloat(Anim().attackStyle, static_cast<float>(attackStyle % anim_attack_count));
    a->SetTrigger(Anim().attack);
  }
  ++attackStyle;
}

void Champion::DoAttack() {
  if (projectileTemplate && IsTargetInRange()) {
    // A strike of a unit that owns projectiles shows only their impact on the target.
    if (Projectile* p = GetProjectileFromPool()) {
      // The target cannot be null here, since IsTargetInRange has just returned true.
      p->GetTransform().SetPosition(target->GetTransform().Position());
      p->Dispose();
    }
  }
  // Raised even with no target or one out of range, so a listener that depends on either must
  // check it.
  onDoAttack.Invoke(this);
}

void Champion::FireProjectile() { onFireProjectile.Invoke(this); }

// Returns the points left, which can be negative: 10 points less 25 gives -15. On a fatal hit
// onDead is raised before onSufferDamage, so damage listeners already find the unit dead. Hits on
// a dead unit still lower the points and raise the event, but do not call Die again.
float Champion::SufferDamage(int amount) {
  currHP -= amount;
  if (currHP <= 0 && state != State::DEAD) Die();
  if (auto* bar = hpBar.Need(*this, "hpBar"); bar && soData && soData->hp != 0)
    bar->fill = static_cast<float>(currHP) / static_cast<float>(soData->hp);
  onSufferDamage.Invoke(this, amount);
  return static_cast<float>(currHP);
}

void Champion::DanceVictory() {
  if (state == State::DEAD) return;
  GetTransform().SetEulerAngles({0, 180, 0});
  if (auto* a = animator.Need(*this, "animator")) a->SetBool(Anim().victory, true);
  SetWeaponOnBack();
}

Projectile* Champion::GetProjectileFromPool() {
  for (auto& r : projectilePool) {
    Projectile* p = r.Get();
    // An inactive object marks a free projectile, so switching it on also claims it. With all of
    // them in use the result is null, which callers must handle.
    if (p && !p->GetSceneObject().ActiveInHierarchy()) {
      p->GetSceneObject().SetActive(true);
      return p;
    }
  }
  return nullptr;
}

// ---- board presentation ------------------------------------------------------------------------

void Champion::DoDrag(bool status) {
  if (auto* a = animator.Need(*this, "animator")) a->SetBool(Anim().drag, status);
}

void Champion::DoLand() {
  if (auto* a = animator.Need(*this, "animator")) a->SetTrigger(Anim().land);
}

void Champion::SetActiveOutline(bool status) {
  if (auto* o = outline.Need(*this, "outline")) o->OverrideOutline(status);
}

void Champion::SetActiveHPBar(bool status) {
  if (auto* bar = hpBar.Need(*this, "hpBar")) bar->GetSceneObject().SetActive(status);
}

void Champion::SetActiveLevelLabel(bool status) {
  if (auto* l = levelLabel.Get()) l->GetSceneObject().SetActive(status);
}

void Champion::PlayAppearSFX() {
  if (auto* s = appearSFX.Need(*this, "appearSFX")) {
    // Loads the sound itself, so it can play before OnStart has done so.
    if (soData) s->Load(soData->appearSound);
    s->Play();
  }
}

void Champion::SetWeaponOnBack() {
  // Without a back weapon nothing changes, so a weapon held in the hand stays visible.
  // SetWeaponOnHand mirrors this.
  if (!weaponOnBack) return;
  weaponOnBack->SetActive(true);
  if (weaponOnHand) weaponOnHand->SetActive(false);
}

void Champion::SetWeaponOnHand() {
  if (!weaponOnHand) return;
  weaponOnHand->SetActive(true);
  if (weaponOnBack) weaponOnBack->SetActive(false);
}

void Champion::SetHPBarColor(int teamId) {
  auto* bar = hpBar.Need(*this, "hpBar");
  if (!Wiring::IsSet(*this, bar, "hpBar")) return;
  // Without a database the bar keeps its colour. Any team other than 0 gets the enemy colour.
  if (const GameDatabase* db = GameDatabase::Instance())
    bar->fillColor = teamId == 0 ? db->playerHPColor : db->enemyHPColor;
}

void Champion::SetLevelLabel(int x) {
  if (auto* l = levelLabel.Get()) l->text = fmt::format("{}", x);
}
