#pragma once
// Leads a new player through the first levels of the normal scene, one step per level load,
// each remembered by a store flag: a first fight with only the fight button, a first ranged
// purchase, a second (melee) purchase, a first merge, then the normal game. Each purchase step
// rewrites the player's board with a fixed board so the purchase and the merge it asks for are
// always possible. An empty reference on the mode, or skipTutorial, is the normal game.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/data/ChampionOrigin.h"

class ChampionData;
class FocusButtonTutorial;
class MergeChamp;
class UIResult;

class GameTutorial : public engine::Behaviour {
 public:
  // Store flags, integers, absent = 0 (the draw-mode flag: absent = 1).
  static constexpr const char* kFirstFight = "tut_first_fight";
  static constexpr const char* kFirstBuyUnit = "tut_first_buy_unit";
  static constexpr const char* kSecondBuyUnit = "tut_second_buy_unit";
  static constexpr const char* kFirstMerge = "tut_first_merge";
  static constexpr const char* kDrawModeFirstTime = "play_draw_mode_first_time";
  // One level-1 melee unit on slot 2.
  static constexpr const char* kFirstBuyBoard = "000000001000000000000000000000000000000000000";
  // A level-1 ranged unit on slot 1 and a level-1 melee unit on slot 12.
  static constexpr const char* kSecondBuyBoard = "000101000000000000000000000000000000001000000";
  static constexpr int kFirstBuySlot = 1;    // where the bought ranged unit lands
  static constexpr int kSecondBuySlot = 13;  // beside the melee unit on 12, so they can merge

  // Inspector-set (by the scene builder).
  bool skipTutorial = false;
  engine::Ref<MergeChamp> playerBoard, enemyBoard;
  engine::Ref<engine::SceneObject> realBuyUnitButtonList;  // the HUD's buy buttons
  engine::Ref<engine::SceneObject> tutoBuyUnitButtonList;  // the tutorial's own buy buttons
  engine::Ref<engine::SceneObject> blackPanel;             // darkens all but the focused button
  engine::Ref<engine::ui::Button> startFightBtn;
  engine::Ref<FocusButtonTutorial> buyGruffoBtn;  // melee; its object also carries a UIBuyUnit
  engine::Ref<FocusButtonTutorial> buyTinselBtn;  // ranged; likewise
  engine::Ref<engine::SceneObject> handClick;     // points at the focused button
  // Enemy stats of the very first level (first of a chain, one per level), kept by the engine;
  // may be null (then unchanged).
  ChampionData* weakMelee = nullptr;
  ChampionData* weakRange = nullptr;
  engine::Ref<engine::SceneObject> tutorialDrag, tutorialMerge;  // the two hints
  std::vector<engine::Ref<engine::ui::Button>> replayBtn;  // a press completes the first fight
  engine::Ref<UIResult> winResult;  // whose continue ends the draw-mode tutorial; may be empty

  // Runs the step that applies; true while a tutorial step owns the board and the buttons.
  virtual bool CheckTutorial();
  static bool DoDrawModeTutorial();
  // True (and the flag clears once the win screen is continued) while the draw hint is due.
  bool CheckDrawModeTutorial();

  // The step this level load runs and has not finished, or empty: the normal game.
  const std::string& ActiveStep() const { return activeStep; }

 private:
  void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) const;
  void SetActive(const engine::Ref<engine::ui::Button>& b, bool on) const;
  template <class C>
  void SetActiveOf(const engine::Ref<C>& c, bool on) const;
  void StartPurchaseStep(const char* step, const char* board, const engine::Ref<FocusButtonTutorial>& button,
                         ChampionOrigin::Type type, int slot);
  void WeakenEnemies();
  void StartMergeStep();
  engine::Routine FirstBuySequence();
  engine::Routine SecondBuySequence();
  static void SetFlag(const char* key);
  static int Flag(const char* key, int absent = 0);

  std::string activeStep;
};
