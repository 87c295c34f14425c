/*
 * Sets up and runs the bonus level. It creates both boards from templates, fills their active
 * slots with melee units and ties the drawing events to the hint, the home button and the start of
 * the fight. A finished merge starts the fight through the executor, and the base mode plays it
 * from there. In one-hit mode the first enemy's attack event fells the whole player team.
 */
#include "game/gameplay/GPMergeDraw.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/data/LevelBonusData.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GameTutorial.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeDraw.h"
#include "game/merge/MergeDrawBonus.h"
#include "game/ui/UIManager.h"

namespace {
// The template of entry `index` of the family's upgrade tree, clamped into the tree; null without one.
const engine::ObjectTemplate* TreeTemplate(ChampionOrigin::Team team, int index) {
  GameDatabase* db = GameDatabase::Instance();
  const ChampionOrigin* o = db ? db->GetChampionOrigin(ChampionOrigin::Type::Melee, team) : nullptr;
  if (!o || o->upgradeTree.empty()) return nullptr;
  const int last = static_cast<int>(o->upgradeTree.size()) - 1;
  // An index outside the tree is pulled to its nearest end: with 5 entries, 7 becomes 4 and -1
  // becomes 0.
  const ChampionData* d = o->upgradeTree[static_cast<size_t>(std::clamp(index, 0, last))];
  return d ? &d->objectTemplate : nullptr;
}
}  // namespace

void GPMergeDraw::OnInitializationGame() {
  const int32_t bonus = PlayerSave::CurrentBonusLevel();
  InitEnvironment();

  if (playerDefaultBoard) {
    engine::SceneObject* o = engine::Instantiate(playerDefaultBoard);
    playerBoard = o->GetComponent<MergeChamp>();
    drawBoard = o->GetComponent<MergeDraw>();
    // Comes before the slots are filled below, since only slots active by then receive a unit.
    if (auto* layout = o->GetComponent<MergeDrawBonus>()) layout->Init(bonus);
  }
  if (enemyDefaultBoard) {
    engine::SceneObject* o = engine::Instantiate(enemyDefaultBoard);
    enemyBoard = o->GetComponent<MergeChamp>();
    enemyDrawBoard = o->GetComponent<MergeDraw>();
  }
  MergeDraw* draw = drawBoard.Get();
  if (!draw || !playerBoard || !enemyBoard) {
    engine::Log::Error("[GPMergeDraw] the bonus scene lacks its player or enemy board; nothing to play");
    return;
  }
  const int maxUnit = draw->mergeMaxUnit;

  if (const auto* unit = TreeTemplate(ChampionOrigin::Team::Player, 0))
    for (auto& s : playerBoard->slots)
      if (s && s->GetSceneObject().ActiveInHierarchy()) playerBoard->AddChampionAtSlot(*unit, s.Get());
  // The enemy's tree entry follows the player board's unit limit: a limit of 6 gives index 4, and
  // a limit of 1 gives -1, which is clamped to the first entry.
  if (const auto* unit = TreeTemplate(ChampionOrigin::Team::Enemy, maxUnit - 2))
    for (auto& s : enemyBoard->slots)
      if (s && s->GetSceneObject().ActiveInHierarchy()) enemyBoard->AddChampionAtSlot(*unit, s.Get());

  GameTutorial* tut = tutorial.Get();
  // The tutorial check comes last because it also subscribes to the result screen, which should
  // happen only when the hint is really shown.
  if (bonus == 0 && tutorialTemplate && tut && tut->CheckDrawModeTutorial()) {
    tutorialObj = engine::Instantiate(tutorialTemplate);
    // The listener holds its own reference to the hint, so it does nothing if the hint has been
    // destroyed.
    engine::Ref<engine::SceneObject> hint = tutorialObj;
    draw->onStartDrawing.Add([hint] {
      if (auto* h = hint.Get()) h->SetActive(false);
    });
  }
  // Going through the executor, not straight to this mode, also raises its start event and logs
  // the level start.
  draw->onMergeDone.Add([](Champion*) {
    if (GPExecutor* ex = GPExecutor::Instance()) ex->StartGame();
  });
  draw->onStartDrawing.Add([] {
    if (UIManager* ui = UI())
      if (auto* b = ui->backToHomeBtn.Get()) b->GetSceneObject().SetActive(false);
  });
  // A tap or a path that merges nothing leaves the level as it was: the way home comes back.
  draw->onCancelDrawing.Add([] {
    if (UIManager* ui = UI())
      if (auto* b = ui->backToHomeBtn.Get()) b->GetSceneObject().SetActive(true);
  });
  if (UIManager* ui = UI()) ui->SetLevelTitle(fmt::format("BONUS {}", bonus + 1));
  PlayerSave::SetLevelBonusState(bonus, LevelBonusState::Play);
}

void GPMergeDraw::OnStartGame() {
  GPMergeBase::OnStartGame();
  // The enemy list is filled by the base call above, so this has to follow it.
  if (!isOneHit || enemyChamps.empty()) return;
  Champion* first = enemyChamps.front().Get();
  if (!first) return;
  first->doFacingTarget = false;
  // Added after the mode's own attack handler, so the blow's normal damage comes first.
  first->onDoAttack.Add(engine::Callable<void(Champion*)>::Bind(this, &GPMergeDraw::OnFirstEnemyAttack));
}

void GPMergeDraw::OnFirstEnemyAttack(Champion*) {
  // Each death leaves the list through the mode's death handler; a copy keeps the walk finite.
  const auto team = playerChamps;
  for (auto& r : team)
    if (Champion* c = r.Get(); c && c->state != Champion::State::DEAD) c->Die();
}

void GPMergeDraw::PopupWin() {
  GPMergeBase::PopupWin();
  const LevelBonusData* map = GameDatabase::FindBonusMap(PlayerSave::CurrentBonusLevel());
  if (!map) return;
  // The earning is taken from a normal level tied to the bonus map: a related level of 12 pays as
  // level index 10.
  ShowWinEarning(map->relatedNormalLevel - 2);
}

void GPMergeDraw::PopupLose() { GPMergeBase::PopupLose(); }
