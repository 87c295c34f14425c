#pragma once
// The level editor beside the main scene's two boards: pick a level and see its enemy board,
// place units with the spinners, remove enemy units with the secondary button, keep the board in
// the level list (S), append (A) and clone levels, estimate power (E), report duplicates.
// Edits live in the loaded level list; only WriteLevels (W, or the Write button) puts them into
// the content folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class MergeChamp;
class MergeChampSlot;
class UINumberSelect;

class MapMakerTool : public engine::Behaviour {
 public:
  static constexpr const char* kLevelSelectKey = "tool_level_select";

  bool isUnlockFullBonusLevel = false;
  bool disableToolOnStart = true;
  bool selectLevelRealMode = false;
  // The pickers and spinners a tool layout may leave out.
  Optional<UINumberSelect> levelSelect;
  Optional<engine::ui::Button> hideUIBtn;
  Optional<engine::ui::Slider> zoom;
  Optional<UINumberSelect> themeSelector;
  Required<MergeChamp> playerBoard, enemyBoard;
  Optional<UINumberSelect> playerMeleeSelect, playerRangeSelect, enemyMeleeSelect, enemyRangeSelect;
  int32_t currentLevel = 0;
  int32_t cloneNumber = 10;
  std::filesystem::path contentDir;        // where WriteLevels saves; empty: nowhere
  Optional<engine::ui::Text> statusText;  // the last save's outcome

  void SelectLevel(int32_t x);
  void SelectLevelRealMode(int32_t x);
  void SpawnMeleePlayerBoard(int32_t x);
  void SpawnRangePlayerBoard(int32_t x);
  void SpawnMeleeEnemyBoard(int32_t x);
  void SpawnRangeEnemyBoard(int32_t x);
  void ClearAllEnemy();
  void ClearAllAlias();
  void Zoom(float far);
  void HideUI();
  void SelectTheme(int32_t x);
  // Keeps the enemy board as level currentLevel and says which level it wrote (log and status).
  void SaveLevel();
  void AddNewLevel();
  void CloneLevel();
  void EstimatePowerLevel(int32_t x);
  void EstimatePowerAllLevel();
  void LogDuplicate();
  // Writes the level list into the content folder; false (and a logged line) when it is not
  // valid or cannot be written, the old file then untouched.
  bool WriteLevels();
  // The level index the main scene shows, within the level list.
  static int32_t ShownLevel();
  // The enemy slot under the pointer (the enemy board ignores the pointer in play).
  MergeChampSlot* EnemySlotUnderPointer() const;

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Spawn(MergeChamp* board, int type, int team, int32_t x, bool last);
  void SetStatus(const std::string& text);
  void ShowLevelCount();
};
