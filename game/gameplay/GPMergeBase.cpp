/*
 * Runs a merge battle from two filled boards to the result screen. Starting the fight copies the
 * units in the slots into team lists and subscribes to their attack, projectile and death events.
 * The per-frame check then walks the units through their states, while projectiles advance in a
 * separate update. A death takes the unit out of the lists, and an empty team ends the fight. The
 * lists, the edit counter and the regroup flag are shared by the walk and the event handlers, so a
 * handler may change them in the middle of a walk.
 */
#include "game/gameplay/GPMergeBase.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Champion.h"
#include "game/battle/IDealDamage.h"
#include "game/battle/Projectile.h"
#include "game/battle/UnitSound.h"
#include "game/data/ChampionData.h"
#include "game/data/EnvironmentData.h"
#include "game/data/GameDatabase.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/framework/Wiring.h"
#include "game/framework/BoardHaptics.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIEnvironmentProgress.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIResult.h"

namespace {
using ChampListener = engine::Callable<void(Champion*)>;

// One listener object for the static attack handler, so that removing it finds it again (free
// callables compare equal only to their own copies).
const ChampListener& DoAttackListener(void (*handler)(Champion*)) {
  // Built on the first call only and reused after that, so every call must pass the same handler,
  // as the add and the remove here do.
  static const ChampListener listener(handler);
  return listener;
}

std::vector<Champion*> Raw(const std::vector<engine::Ref<Champion>>& list) {
  std::vector<Champion*> out;
  out.reserve(list.size());
  for (auto& r : list)
    if (Champion* c = r.Get()) out.push_back(c);
  return out;
}
}  // namespace

GameDatabase* GPMergeBase::GameDB() { return GameDatabase::Instance(); }

UIManager* GPMergeBase::UI() {
  // Found, never created: headless fights (the bot, benchmarks) run without a HUD.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->FindFirst<UIManager>(true) : nullptr;
}

int32_t GPMergeBase::Level() { return PlayerSave::CurrentGameLevel(); }

void GPMergeBase::OnInitializationGame() { InitEnvironment(); }

void GPMergeBase::ChangeEnvironment(const EnvironmentData& dat) {
  if (auto* old = environment.Get()) engine::Destroy(old);
  // Cleared even when the new data has no template, so the reference never points at the destroyed
  // object.
  environment.Reset();
  if (dat.objectTemplate) environment = engine::Instantiate(dat.objectTemplate);
}

void GPMergeBase::InitEnvironment() {
  GameDatabase* db = GameDB();
  if (!db || db->environments.empty()) return;
  const int32_t level = Level();
  const int n = static_cast<int>(db->environments.size());
  const int e = db->EnvironmentIndexFor(level);
  EnvironmentData* env = db->environments[static_cast<size_t>(e)];
  // The list wraps round: with 4 environments, index 3 is followed by index 0. With a single one,
  // the current and the next are the same.
  EnvironmentData* next = db->environments[static_cast<size_t>((e + 1) % n)];
  if (env) ChangeEnvironment(*env);
  UIManager* ui = UI();
  if (ui) {
    if (auto* progress = ui->EnvironmentProgress.Need(*ui, "EnvironmentProgress")) {
      if (env) progress->SetCurrentEnvironmentImage(UIIcons::Get(env->icon));
      if (next) progress->SetNextEnvironmentImage(UIIcons::Get(next->icon));
    }
  }
  // Remembering the level keeps a replay of it from announcing the same environment again. The
  // level is recorded even when there is no HUD to show the popup.
  if (GameDatabase::OpensEnvironment(level) && PlayerSave::LatestNewEnvironment() != level) {
    if (ui && env) ui->NewEnvironmentPopup(*env);
    PlayerSave::SetLatestNewEnvironment(level);
  }
}

void GPMergeBase::CheckBoardFull() {
  MergeChamp* board = playerBoard.Need(*this, "playerBoard");
  if (!board) return;
  // The buy buttons stay up only while a bought unit would find a free slot.
  if (UIManager* ui = UI()) ui->SetActiveBuyUnitGroup(board->GetFirstEmptySlot() != nullptr);
}

int GPMergeBase::PlayerEmptySlotCount() const {
  const MergeChamp* board = playerBoard.Need(*this, "playerBoard");
  return board ? board->GetEmptySlotCount() : 0;
}

void GPMergeBase::OnStartGame() {
  // A second start would put every unit in the teams twice and deal each blow twice.
  if (fightStarted) return;
  fightStarted = true;
  isGameStarted = true;
  fightEnded = false;
  if (UIManager* ui = UI()) ui->SetActiveAllMainMenuElement(false);
  if (auto* b = playerBoard.Need(*this, "playerBoard")) {
    b->SetActiveGround(false);
    b->SetEnabled(false);
  }
  if (auto* b = enemyBoard.Need(*this, "enemyBoard")) {
    b->SetActiveGround(false);
    b->SetEnabled(false);
  }
  if (auto* b = playerBoard.Need(*this, "playerBoard"))
    for (auto& s : b->slots)
      if (s && s->Unit()) AddChampToList(s->Unit(), playerChamps, 0);
  if (auto* b = enemyBoard.Need(*this, "enemyBoard"))
    for (auto& s : b->slots)
      if (s && s->Unit()) AddChampToList(s->Unit(), enemyChamps, 1);
  // The baseline for DamageDealt, so it is summed only after the enemy list is filled.
  totalEnemyHP = GetTotalHP(enemyChamps);
  // The first check then sends every unit through IDLE, where it picks a target.
  updateAllUnit = true;
}

void GPMergeBase::AddChampToList(Champion* champ, std::vector<engine::Ref<Champion>>& champList, int teamID) {
  champ->teamID = teamID;
  // The number is the size of the shared list before this unit joins it, so it runs on across the
  // teams: after three player units T0-0 to T0-2, the first enemy is T1-3.
  champ->GetSceneObject().SetName(fmt::format("T{}-{}", teamID, allChamps.size()));
  champ->Activate();
  champ->onDoAttack.Add(DoAttackListener(&GPMergeBase::OnChampionDoAttack));
  // The subscriptions made here must match the ones OnChampionDead removes; a new one needs its
  // counterpart there.
  champ->onFireProjectile.Add(ChampListener::Bind(this, &GPMergeBase::OnFireProjectile));
  champ->onDead.Add(ChampListener::Bind(this, &GPMergeBase::OnChampionDead));
  champList.emplace_back(champ);
  allChamps.emplace_back(champ);
  ++rosterEdits_;
}

void GPMergeBase::CheckGameLogic() {
  // A unit may die inside this walk (a blow that lands at once): walk a copy and skip the dead.
  const std::vector<engine::Ref<Champion>> snapshot = allChamps;
  // Built once per check and not once per unit, so the whole walk sees both teams as they stood at
  // its start.
  const std::vector<Champion*> players = Raw(playerChamps);
  const std::vector<Champion*> enemies = Raw(enemyChamps);
  // Comparing this counter is cheap, so a check in which nobody joins or falls never searches the
  // list.
  const uint64_t edits = rosterEdits_;
  for (const auto& ref : snapshot) {
    Champion* c = ref.Get();
    if (!c) continue;
    // Left the list inside this walk: searched for only once the list changed.
    if (rosterEdits_ != edits && std::find(allChamps.begin(), allChamps.end(), ref) == allChamps.end()) continue;
    const std::vector<Champion*>& opponents = c->teamID == 0 ? enemies : players;
    // The state changes before the switch, so the unit chooses again in this same pass and does
    // not lose a frame.
    if (updateAllUnit) c->state = Champion::State::IDLE;
    switch (c->state) {
      case Champion::State::DISABLE:
        break;
      case Champion::State::IDLE:
        // An idle unit keeps the target it already has, whereas a seeking one searches again on
        // each check because the distances change as units move.
        if (!c->target) c->FindTargetInList(opponents);
        if (c->target) {
          if (c->IsTargetInRange())
            c->StartAttack();
          else
            c->Seek();
        }
        break;
      case Champion::State::SEEKING:
        c->FindTargetInList(opponents);
        if (c->IsTargetInRange()) {
          c->StartAttack();
        } else {
          c->DoMove();
          c->DoFacing();
        }
        break;
      case Champion::State::ATTACKING:
        if (c->IsTargetInRange()) {
          const float cooldown = c->soData ? c->soData->atkCooldown() : 1.f;
          // A unit that struck at 10.0 with a cooldown of 1.5 strikes again from 11.5 on. Without
          // data the cooldown is one second. Until then it stays in this state and only turns to
          // its target.
          if (engine::Time::time() >= static_cast<double>(c->lastBlowTime) + cooldown) c->DealBlow();
          c->DoFacing();
        } else {
          // The target has moved out of reach, so the unit goes back to following it.
          c->Seek();
        }
        break;
      case Champion::State::DEAD:
        engine::Log::Error(fmt::format("A dead Champion shouldn't be in this loop {}", c->GetSceneObject().Name()));
        break;
      default:
        engine::Log::Error(fmt::format("Champion state {} is out of range", static_cast<int>(c->state)));
        break;
    }
  }
  // Units destroyed without dying (a scene tear-down) leave the lists too.
  auto gone = [](const engine::Ref<Champion>& r) { return !r; };
  std::erase_if(playerChamps, gone);
  std::erase_if(enemyChamps, gone);
  std::erase_if(allChamps, gone);
  // Tested after the stale references are gone, otherwise a team of destroyed units would still
  // count as present. Ending the game clears the started flag, so the executor stops calling this
  // check.
  if (playerChamps.empty() || enemyChamps.empty()) OnEndGame();
  updateAllUnit = false;
}

void GPMergeBase::OnChampionDoAttack(Champion* p) {
  if (!p || !p->soData) return;
  IDealDamage* dealer = p->GetComponent<IDealDamage>();
  // Target and range are tested again here, so an attack raised with nobody in reach deals no
  // damage.
  if (dealer && p->target && p->IsTargetInRange()) dealer->DealDamage(p->target.Get(), p->soData->damage);
}

void GPMergeBase::OnFireProjectile(Champion* p) {
  if (!p || !p->soData || !p->IsTargetInRange()) return;
  Champion* target = p->target.Get();
  const glm::vec3 spawn =
      p->projectileSpawnPoint ? p->projectileSpawnPoint->GetTransform().Position() : p->GetTransform().Position();
  const glm::vec3 at = target->GetTransform().Position();
  // The shot points at a fixed world height of 1.5 over the target's position, whatever the
  // target's own height. From a spawn at (0, 1, 0) towards a target at (3, 0, 4) the direction is
  // (3, 0.5, 4).
  const glm::quat rot = engine::math::LookRotation({at.x - spawn.x, 1.5f - spawn.y, at.z - spawn.z});
  Projectile* shot = p->GetProjectileFromPool();
  if (!shot) return;
  shot->GetTransform().SetPositionAndRotation(spawn, rot);
  shot->Init(target, *p->soData);
  allProjectiles.emplace_back(shot);
}

// Projectiles move outside CheckGameLogic, so shots still in the air when the fight ends fly on to
// their targets.
void GPMergeBase::OnUpdate() { StepProjectiles(); }

void GPMergeBase::StepProjectiles() {
  // The index advances only past an entry that stays, because erasing one moves the next into its
  // place.
  for (size_t i = 0; i < allProjectiles.size();) {
    Projectile* p = allProjectiles[i].Get();
    if (!p) {
      allProjectiles.erase(allProjectiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Move reports the progress of the flight, and 1 or more means arrival. The damage is dealt
    // before the projectile is disposed of, while its data is still its own.
    if (p->Move() >= 1.f) {
      p->DoDamage();
      p->Dispose();
      allProjectiles.erase(allProjectiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void GPMergeBase::OnChampionDead(Champion* p) {
  if (!p) return;
  // Listeners are removed by equality, so each one is built again from the same object and method
  // that added it.
  p->onDead.Remove(ChampListener::Bind(this, &GPMergeBase::OnChampionDead));
  p->onDoAttack.Remove(DoAttackListener(&GPMergeBase::OnChampionDoAttack));
  p->onFireProjectile.Remove(ChampListener::Bind(this, &GPMergeBase::OnFireProjectile));
  RemoveChampFromList(p);
  // The survivors may have lost their target or have a better one now, so they are asked to choose
  // again.
  updateAllUnit = true;
}

void GPMergeBase::RemoveChampFromList(Champion* champ) {
  auto same = [champ](const engine::Ref<Champion>& r) { return r.Get() == champ; };
  std::erase_if(allChamps, same);
  // Tells a walk in CheckGameLogic that its snapshot may hold units which have left.
  ++rosterEdits_;
  // The team number picks the list, so it must stay as AddChampToList set it for as long as the
  // unit fights.
  if (champ->teamID == 0)
    std::erase_if(playerChamps, same);
  else
    std::erase_if(enemyChamps, same);
}

int64_t GPMergeBase::GetTotalHP(const std::vector<engine::Ref<Champion>>& champList) {
  int64_t sum = 0;
  for (auto& r : champList)
    if (const Champion* c = r.Get()) sum += c->currHP;
  return sum;
}

// Fallen units are no longer in the list and so count with all their hit points: a team that began
// with 900 and has 250 left gives 650.
int64_t GPMergeBase::DamageDealt() const { return totalEnemyHP - GetTotalHP(enemyChamps); }

void GPMergeBase::OnEndGame() {
  GPBase::OnEndGame();
  // The dead have already left this list, so only survivors celebrate, whichever side they are on.
  for (auto& r : allChamps)
    if (Champion* c = r.Get()) {
      c->DanceVictory();
      c->SetActiveHPBar(false);
    }
  // If both teams are empty at once, this counts as a win for the player.
  const bool won = enemyChamps.empty();
  fightEnded = true;
  playerWon = won;
  if (won)
    if (auto* c = confetti.Get()) c->Play();
  BoardHaptics::Play(won ? BoardHaptics::Kind::Success : BoardHaptics::Kind::Failure);
  if (auto* s = oneshotAudio.Get())
    if (GameDatabase* db = GameDB()) {
      s->clip = won ? db->winSound : db->loseSound;
      s->Play();
    }
  // The scene may be replaced before the delay is over, so the callback holds a checked reference
  // instead of a bare pointer. The outcome is captured by value and cannot change meanwhile. The
  // delay runs in real time, so a changed time scale does not stretch it.
  engine::Ref<GPMergeBase> self(this);
  engine::Tween::DelayedCall(
      kResultDelay,
      [self, won] {
        GPMergeBase* me = self.Get();
        if (!me) return;
        if (won)
          me->PopupWin();
        else
          me->PopupLose();
      },
      true)
      .SetLink(this);
}

UIResult* GPMergeBase::ResultScreen(bool win) {
  UIManager* ui = UI();
  if (!ui) return nullptr;
  return win ? ui->winResult.Need(*ui, "winResult") : ui->loseResult.Need(*ui, "loseResult");
}

void GPMergeBase::ShowWinEarning(int32_t level) {
  // A share of 1 out of 1 stands for the full earning, where a loss passes damage dealt out of
  // total enemy hit points.
  if (UIResult* win = ResultScreen(true)) win->UpdateResult(1, 1, GameFormula::HasBonus(level), level);
}

void GPMergeBase::PopupWin() {
  if (UIResult* win = ResultScreen(true)) win->GetSceneObject().SetActive(true);
}

void GPMergeBase::PopupLose() {
  UIResult* lose = ResultScreen(false);
  if (!lose) return;
  // The screen is filled before it is shown. With 650 of 900 enemy hit points removed, it gets 650
  // and 900, and never a bonus.
  lose->UpdateResult(DamageDealt(), totalEnemyHP, false, Level());
  lose->GetSceneObject().SetActive(true);
}
