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
#include "game/data/PlayerSave.h"
#include "game/framework/Wiring.h"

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
  static constexpr const char* kFirstBuyBoard = PlayerSave::kDefaultPlayerBoard;
  // A level-1 ranged unit on slot 1 and a level-1 melee unit on slot 12.
  static constexpr const char* kSecondBuyBoard = "000101000000000000000000000000000000001000000";
  static constexpr int kFirstBuySlot = 1;    // where the bought ranged unit lands
  static constexpr int kSecondBuySlot = 13;  // beside the melee unit on 12, so they can merge

  // Inspector-set (by the scene builder).
  bool skipTutorial = false;
  // Required by the normal game's steps; the draw-mode tutorial reads only winResult.
  Required<MergeChamp> playerBoard, enemyBoard;
  Required<engine::SceneObject> realBuyUnitButtonList;  // the HUD's buy buttons
  Required<engine::SceneObject> tutoBuyUnitButtonList;  // the tutorial's own buy buttons
  Required<engine::SceneObject> blackPanel;             // darkens all but the focused button
  Required<engine::ui::Button> startFightBtn;
  Required<FocusButtonTutorial> buyGruffoBtn;  // melee; its object also carries a UIBuyUnit
  Required<FocusButtonTutorial> buyTinselBtn;  // ranged; likewise
  Required<engine::SceneObject> handClick;     // points at the focused button
  // Enemy stats of the very first level (first of a chain, one per level), kept by the engine;
  // may be null (then unchanged).
  ChampionData* weakMelee = nullptr;
  ChampionData* weakRange = nullptr;
  Required<engine::SceneObject> tutorialDrag, tutorialMerge;  // the two hints
  std::vector<Required<engine::ui::Button>> replayBtn;  // a press completes the first fight
  Optional<UIResult> winResult;  // whose continue ends the draw-mode tutorial

  // Runs the step that applies; true while a tutorial step owns the board and the buttons.
  virtual bool CheckTutorial();
  static bool DoDrawModeTutorial();
  // True (and the flag clears once the win screen is continued) while the draw hint is due.
  bool CheckDrawModeTutorial();

  // The step this level load runs and has not finished, or empty: the normal game.
  const std::string& ActiveStep() const { return activeStep; }

 private:
  void SetActive(const Required<engine::SceneObject>& o, const char* field, bool on) const;
  void SetActive(const Required<engine::ui::Button>& b, const char* field, bool on) const;
  template <class C>
  void SetActiveOf(const Required<C>& c, const char* field, bool on) const;
  void StartPurchaseStep(const char* step, const char* board, const Required<FocusButtonTutorial>& button,
                         ChampionOrigin::Type type, int slot);
  void WeakenEnemies();
  void StartMergeStep();
  engine::Routine FirstBuySequence();
  engine::Routine SecondBuySequence();
  static void SetFlag(const char* key);
  static int Flag(const char* key, int absent = 0);

  std::string activeStep;
};
