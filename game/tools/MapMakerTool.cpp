/*
 * Lets a designer edit the level list from a panel in the running game. OnStart connects the
 * panel's controls to the methods here, and OnUpdate adds keyboard shortcuts and removal of enemy
 * units by pointer. An edit passes through three stages: the enemy board in the scene, the
 * database's list in memory once SaveLevel has run, and the content folder once WriteLevels has
 * run. `currentLevel` ties the first two together, as it names the list entry that SaveLevel
 * overwrites.
 */
#include "game/tools/MapMakerTool.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/BoardPositioning.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMergeBase.h"
#include "game/merge/MergeChamp.h"
#include "game/merge/MergeChampSlot.h"
#include "game/tools/LevelListFile.h"
#include "game/tools/LevelReports.h"
#include "game/tools/UINumberSelect.h"
#include "game/ui/UIManager.h"

namespace {
GameDatabase* Db() { return GameDatabase::Instance(); }
int32_t LevelCount() { return Db() ? static_cast<int32_t>(Db()->glds.size()) : 0; }
}  // namespace

// An index outside the list is ignored and leaves both `currentLevel` and the board as they were.
// Otherwise both change together, so that a later SaveLevel writes to the level that was loaded.
void MapMakerTool::SelectLevel(int32_t x) {
  if (x < 0 || x >= LevelCount()) return;
  currentLevel = x;
  if (auto* b = enemyBoard.Need(*this, "enemyBoard")) {
    b->ClearAllChampion();
    b->DeserializePositioning(Db()->glds[static_cast<size_t>(x)]);
  }
}

int32_t MapMakerTool::ShownLevel() {
  // The main scene plays the saved level; past the end of the list it shows the last entry.
  const int32_t count = LevelCount();
  // An empty list is handled apart because std::clamp needs its upper bound to be no lower than
  // its lower one. With 160 levels, a saved level of 200 gives index 159.
  return count > 0 ? std::clamp(PlayerSave::CurrentGameLevel(), 0, count - 1) : 0;
}

// Stores the pick before asking the executor to play it. Without an executor the number is only
// stored.
void MapMakerTool::SelectLevelRealMode(int32_t x) {
  engine::Engine::Current().Store().SetInt(kLevelSelectKey, x);
  if (auto* ex = GPExecutor::Instance()) ex->PlayLevel(x);
}

// `x` is a zero-based index into the family's upgrade tree, so 0 picks its first entry. A missing
// board, family or unit, or an index past the tree, adds nothing. `last` picks the end of the
// board from which an empty slot is sought.
void MapMakerTool::Spawn(MergeChamp* board, int type, int team, int32_t x, bool last) {
  if (!board || !Db()) return;
  const ChampionOrigin* family = Db()->GetChampionOrigin(static_cast<ChampionOrigin::Type>(type),
                                                        static_cast<ChampionOrigin::Team>(team));
  if (!family || x < 0 || x >= static_cast<int32_t>(family->upgradeTree.size())) return;
  const ChampionData* unit = family->upgradeTree[static_cast<size_t>(x)];
  if (!unit) return;
  if (last) board->AddChampionAtLastEmptySlot(unit->objectTemplate);
  else board->AddChampionAtFirstEmptySlot(unit->objectTemplate);
}

// In these four calls type 0 is melee and 1 ranged, and team 0 is the player and 1 the enemy.
// Melee units take the last empty slot and ranged ones the first, so the two kinds fill a board
// from opposite ends.
void MapMakerTool::SpawnMeleePlayerBoard(int32_t x) { Spawn(playerBoard.Need(*this, "playerBoard"), 0, 0, x, true); }
void MapMakerTool::SpawnRangePlayerBoard(int32_t x) { Spawn(playerBoard.Need(*this, "playerBoard"), 1, 0, x, false); }
void MapMakerTool::SpawnMeleeEnemyBoard(int32_t x) { Spawn(enemyBoard.Need(*this, "enemyBoard"), 0, 1, x, true); }
void MapMakerTool::SpawnRangeEnemyBoard(int32_t x) { Spawn(enemyBoard.Need(*this, "enemyBoard"), 1, 1, x, false); }

// Clears the board in the scene only; the stored level keeps its units until SaveLevel runs.
void MapMakerTool::ClearAllEnemy() {
  if (auto* b = enemyBoard.Need(*this, "enemyBoard")) b->ClearAllChampion();
}
void MapMakerTool::ClearAllAlias() {
  if (auto* b = playerBoard.Need(*this, "playerBoard")) b->ClearAllChampion();
}

// The value becomes the camera's local z as it is, not an offset, so repeated calls do not add up.
// Local x and y are kept.
void MapMakerTool::Zoom(float far) {
  if (engine::Camera* cam = engine::Camera::Main()) {
    engine::Transform& t = cam->GetSceneObject().GetTransform();
    glm::vec3 p = t.LocalPosition();
    p.z = far;
    t.SetLocalPosition(p);
  }
}

void MapMakerTool::HideUI() {
  if (auto* ui = UIManager::Instance()) ui->SetActiveAllMainMenuElement(false);
}

// Only a mode derived from GPMergeBase can change its environment here; under another mode, or
// with an index outside the list, the pick is ignored.
void MapMakerTool::SelectTheme(int32_t x) {
  auto* ex = GPExecutor::Instance();
  auto* mode = ex ? dynamic_cast<GPMergeBase*>(ex->GameplayBase()) : nullptr;
  if (!mode || !Db() || x < 0 || x >= static_cast<int32_t>(Db()->environments.size())) return;
  if (const EnvironmentData* env = Db()->environments[static_cast<size_t>(x)]) mode->ChangeEnvironment(*env);
}

// Copies the board in the scene over the list entry at `currentLevel`, in memory only; WriteLevels
// puts the list on disk. Messages count from one, so index 4 is reported as level 5.
void MapMakerTool::SaveLevel() {
  if (!enemyBoard.Need(*this, "enemyBoard") || currentLevel < 0 || currentLevel >= LevelCount()) {
    engine::Log::Error("Level " + std::to_string(currentLevel + 1) + " not saved: no such level");
    SetStatus("Not saved: no level " + std::to_string(currentLevel + 1));
    return;
  }
  Db()->glds[static_cast<size_t>(currentLevel)] = enemyBoard->SerializePositioning();
  // Named, so that a save over another level than the one in sight is noticed at once.
  engine::Log::Info("Saved level " + std::to_string(currentLevel + 1));
  SetStatus("Saved level " + std::to_string(currentLevel + 1));
}

// The level picker, where there is one, runs over every level of the database.
void MapMakerTool::ShowLevelCount() {
  if (auto* s = levelSelect.Get()) s->maxIndex = LevelCount();
}

// Appends at the end and leaves `currentLevel` alone, so the board in sight still belongs to the
// level selected before.
void MapMakerTool::AddNewLevel() {
  if (!Db()) return;
  // The empty board rather than an empty text: the same level, and one the content check accepts.
  Db()->glds.push_back(BoardPositioning::Empty());
  ShowLevelCount();
}

// Appends copies of the last `cloneNumber` levels in their order. With 10 levels and a number of
// 3, entries 7 to 9 are copied to 10 to 12. A number as large as the list or larger copies all of
// it, and 0 copies nothing.
void MapMakerTool::CloneLevel() {
  if (!Db()) return;
  auto& glds = Db()->glds;
  // The count is taken before the loop, which would otherwise chase the end of the list it is
  // growing.
  const size_t n = glds.size();
  const size_t from = n > static_cast<size_t>(std::max(cloneNumber, 0)) ? n - static_cast<size_t>(cloneNumber) : 0;
  for (size_t i = from; i < n; ++i) glds.push_back(glds[i]);
  ShowLevelCount();
}

// Reads the stored list, not the board in the scene, so unsaved edits do not count.
void MapMakerTool::EstimatePowerLevel(int32_t x) {
  if (x < 0 || x >= LevelCount()) return;
  engine::Log::Info(levelreports::DescribePower(x, levelreports::EstimatePower(Db()->glds[static_cast<size_t>(x)])));
}

void MapMakerTool::EstimatePowerAllLevel() {
  for (int32_t i = 0; i < LevelCount(); ++i) EstimatePowerLevel(i);
}

void MapMakerTool::LogDuplicate() {
  if (!Db()) return;
  for (const std::string& line : levelreports::DuplicateReport(Db()->glds)) engine::Log::Info(line);
}

// The status text is optional; without one the message is dropped here, which is why callers also
// log.
void MapMakerTool::SetStatus(const std::string& text) {
  if (auto* t = statusText.Get()) t->SetText(text);
}

bool MapMakerTool::WriteLevels() {
  // An empty `error` is what marks success below. Save's return value is not looked at, so Save
  // must fill in a reason on each path that fails.
  std::string error;
  if (contentDir.empty()) error = "no content folder to write to";
  else if (Db()) levellist::Save(contentDir, Db()->glds, *Db(), &error);
  else error = "no level list loaded";
  if (!error.empty()) {
    engine::Log::Error("Levels not written: " + error);
    SetStatus("Not written: " + error);
    return false;
  }
  engine::Log::Info("Wrote " + std::to_string(LevelCount()) + " levels");
  SetStatus("Wrote " + std::to_string(LevelCount()) + " levels");
  return true;
}

MergeChampSlot* MapMakerTool::EnemySlotUnderPointer() const {
  MergeChamp* board = enemyBoard.Need(*this, "enemyBoard");
  engine::Camera* cam = engine::Camera::Main();
  if (!board || !cam) return nullptr;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::GetPointerPosition());
  // The board lies flat: take the pointer's point on its plane and the nearest slot within half
  // a slot spacing.
  const float height = board->GetSceneObject().GetTransform().Position().y;
  // A ray almost parallel to the board would divide by nearly zero in the next step.
  if (std::abs(ray.direction.y) < 1e-5f) return nullptr;
  // Solves for the distance at which the ray reaches the board's height: from y 10 with direction
  // y -0.5 to a board at 0, t is 20. A result of zero or less means the plane is not ahead of the
  // ray.
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t <= 0) return nullptr;
  const glm::vec3 hit = ray.GetPoint(t);
  MergeChampSlot* best = nullptr;
  // Starts as the cutoff and then shrinks to the nearest distance found, so a pointer too far from
  // every slot leaves `best` null.
  float bestDist = std::min(BoardShape::kColumnSpacing, BoardShape::kRowSpacing) * 0.5f;
  for (size_t i = 0; i < board->slots.size(); ++i) {
    MergeChampSlot* slot = board->ChampSlotAt(static_cast<int>(i));
    if (!slot) continue;
    glm::vec3 d = slot->GetSceneObject().GetTransform().Position() - hit;
    // Height is dropped so that a slot raised above the board's plane is still judged by its flat
    // distance.
    d.y = 0;
    if (const float dist = glm::length(d); dist < bestDist) {
      bestDist = dist;
      best = slot;
    }
  }
  return best;
}

// Controls are looked up one by one and skipped when absent, so a panel may carry only some of
// them. The level picker gets one of two listeners, fixed here by `selectLevelRealMode`; changing
// that flag later has no effect.
void MapMakerTool::OnStart() {
  if (auto* z = zoom.Get()) z->onValueChanged.Add([this](float v) { Zoom(v); });
  if (auto* s = playerMeleeSelect.Get()) s->onSelectNumber.Add([this](int32_t x) { SpawnMeleePlayerBoard(x); });
  if (auto* s = playerRangeSelect.Get()) s->onSelectNumber.Add([this](int32_t x) { SpawnRangePlayerBoard(x); });
  if (auto* s = enemyMeleeSelect.Get()) s->onSelectNumber.Add([this](int32_t x) { SpawnMeleeEnemyBoard(x); });
  if (auto* s = enemyRangeSelect.Get()) s->onSelectNumber.Add([this](int32_t x) { SpawnRangeEnemyBoard(x); });
  if (auto* b = hideUIBtn.Get()) b->onClick.Add([this] { HideUI(); });
  if (auto* s = themeSelector.Get()) s->onSelectNumber.Add([this](int32_t x) { SelectTheme(x); });
  if (auto* s = levelSelect.Get()) {
    if (selectLevelRealMode) s->onSelectNumber.Add([this](int32_t x) { SelectLevelRealMode(x); });
    else s->onSelectNumber.Add([this](int32_t x) { SelectLevel(x); });
  }
  // The level in sight, not the last one picked: a save right away must write the board shown.
  currentLevel = ShownLevel();
  if (auto* s = levelSelect.Get()) s->ChangeNumber(currentLevel);
  if (disableToolOnStart)
    if (auto* ex = GPExecutor::Instance()) {
      // The listener is held by the executor, so it captures a reference that it checks when the
      // game starts instead of relying on `this`.
      engine::Ref<engine::SceneObject> self(&GetSceneObject());
      ex->onStartGame.Add([self] {
        if (auto* o = self.Get()) o->SetActive(false);
      });
    }
  if (isUnlockFullBonusLevel && Db())
    for (int32_t i = 0; i < static_cast<int32_t>(Db()->mapBonusData.size()); ++i)
      PlayerSave::SetLevelBonusState(i, LevelBonusState::Play);
  ShowLevelCount();
}

void MapMakerTool::OnUpdate() {
  // Typing a level number must not trigger the shortcuts.
  if (auto* es = engine::ui::EventSystem::Current())
    if (auto* field = dynamic_cast<engine::ui::InputField*>(es->Selected()); field && field->IsFocused()) return;
  // Removes the unit from the board in the scene only; "s" must follow for the change to reach the
  // list.
  if (engine::Input::GetButtonDown(1))
    if (MergeChampSlot* slot = EnemySlotUnderPointer(); slot && enemyBoard.Need(*this, "enemyBoard")) enemyBoard->RemoveChampionAtSlot(slot);
  if (engine::Input::GetKeyDown("s")) SaveLevel();
  if (engine::Input::GetKeyDown("a")) {
    AddNewLevel();
    engine::Log::Info("Add new level");
  }
  if (engine::Input::GetKeyDown("e")) EstimatePowerLevel(currentLevel);
  // Writes the list as last stored, so board edits need "s" before "w" to reach the disk.
  if (engine::Input::GetKeyDown("w")) WriteLevels();
}
