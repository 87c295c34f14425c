/*
 * Leads a new player through the first fight, two purchases and a merge, one step at a time.
 * Stored flags decide which step a level opens with, and they are tested in the order in which the
 * steps are learnt. Each step shows only its own controls and sets its flag when the player
 * completes it, so an interrupted step comes back on the next visit. The purchase steps run as
 * routines that wait for a button, and the second passes straight into the merge step. The bonus
 * level's drawing hint has a separate flag.
 */
#include "game/gameplay/GameTutorial.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/data/ChampionData.h"
#include "game/data/ChampionOrigin.h"
#include "game/data/GameDatabase.h"
#include "game/data/PlayerSave.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/FocusButtonTutorial.h"
#include "game/ui/UIBuyUnit.h"
#include "game/ui/UIResult.h"

namespace {

engine::PreferenceStore& Store() { return engine::Engine::Current().Store(); }

const engine::ObjectTemplate* PlayerInitTemplate(ChampionOrigin::Type type) {
  GameDatabase* db = GameDatabase::Instance();
  const ChampionOrigin* o = db ? db->GetChampionOrigin(type, ChampionOrigin::Team::Player) : nullptr;
  return o && o->init_champion ? &o->init_champion->objectTemplate : nullptr;
}

// A purchase puts its unit on a fixed slot; a second sale of one press (a video sells two)
// never lands on a unit already there.
void AddAtFixedSlot(const engine::Ref<MergeChamp>& board, ChampionOrigin::Type type, int slot) {
  MergeChamp* b = board.Get();
  const engine::ObjectTemplate* t = PlayerInitTemplate(type);
  if (!b || !t) return;
  if (auto* s = b->SlotAt(slot); s && !s->HasUnit()) b->AddChampionAtSlot(*t, s);
}

UIBuyUnit* BuyUnitOf(const engine::Ref<FocusButtonTutorial>& focus) {
  FocusButtonTutorial* f = focus.Get();
  // The buy component is looked up on the same object as the focus button, so the two must stay
  // together.
  return f ? f->GetSceneObject().GetComponent<UIBuyUnit>() : nullptr;
}

}  // namespace

int GameTutorial::Flag(const char* key, int absent) { return Store().GetInt(key, absent); }

void GameTutorial::SetFlag(const char* key) {
  Store().SetInt(key, 1);
  // A step once done stays done, even if the game is killed right after.
  Store().Save();
}

void GameTutorial::SetActive(const Required<engine::SceneObject>& o, const char* field, bool on) const {
  if (auto* obj = o.Need(*this, field)) obj->SetActive(on);
}
void GameTutorial::SetActive(const Required<engine::ui::Button>& b, const char* field, bool on) const {
  if (auto* btn = b.Need(*this, field)) btn->GetSceneObject().SetActive(on);
}
template <class C>
void GameTutorial::SetActiveOf(const Required<C>& c, const char* field, bool on) const {
  if (auto* comp = c.Need(*this, field)) comp->GetSceneObject().SetActive(on);
}

bool GameTutorial::CheckTutorial() {
  // The result tells the mode whether a step has taken over; on false it sets up the buy buttons
  // as in the normal game.
  activeStep.clear();
  if (skipTutorial) return false;
  const int32_t level = PlayerSave::CurrentGameLevel();
  // Everything is hidden first, so each branch below has to switch on only what its step needs.
  SetActive(realBuyUnitButtonList, "realBuyUnitButtonList", false);
  SetActive(tutoBuyUnitButtonList, "tutoBuyUnitButtonList", false);
  SetActive(startFightBtn, "startFightBtn", false);
  SetActiveOf(buyGruffoBtn, "buyGruffoBtn", false);
  SetActiveOf(buyTinselBtn, "buyTinselBtn", false);
  // Applies on the first level whichever step is active, and needs the enemy board to be filled
  // already.
  if (level == 0) WeakenEnemies();

  if (Flag(kFirstFight) == 0) {
    activeStep = "first_fight";
    SetActive(startFightBtn, "startFightBtn", true);
    // The flag is set by a replay button, not by the fight itself, so leaving before that press
    // brings this step back.
    for (auto& b : replayBtn)
      if (auto* btn = b.Need(*this, "replayBtn")) btn->onClick.Add([] { SetFlag(kFirstFight); });
    return true;
  }
  if (Flag(kFirstBuyUnit) == 0) {
    StartPurchaseStep("first_buy_unit", kFirstBuyBoard, buyTinselBtn, ChampionOrigin::Type::Range, kFirstBuySlot);
    StartRoutine(FirstBuySequence());
    return true;
  }
  // Still on the very first level after the first purchase (it was lost). With the second
  // purchase done too the flags come from a set-up, and the normal game applies.
  if (level == 0 && Flag(kSecondBuyUnit) == 0) {
    activeStep = "first_level_replay";
    SetActive(startFightBtn, "startFightBtn", true);
    return true;
  }
  // Here the player is past the first level, because the branch above returns for level 0 while
  // this flag is unset.
  if (Flag(kSecondBuyUnit) == 0) {
    StartPurchaseStep("second_buy_unit", kSecondBuyBoard, buyGruffoBtn, ChampionOrigin::Type::Melee, kSecondBuySlot);
    StartRoutine(SecondBuySequence());
    return true;
  }
  if (Flag(kFirstMerge) == 0) {
    StartMergeStep();
    return true;
  }
  // All steps are done, so the controls hidden at the top come back, this time with the real buy
  // buttons.
  SetActive(realBuyUnitButtonList, "realBuyUnitButtonList", true);
  SetActive(startFightBtn, "startFightBtn", true);
  return false;
}

// The dark panel, the hand and the tutorial's buy buttons over a fixed board; the purchase puts
// its unit on a fixed slot.
void GameTutorial::StartPurchaseStep(const char* step, const char* board, const Required<FocusButtonTutorial>& button,
                                     ChampionOrigin::Type type, int slot) {
  activeStep = step;
  SetActive(tutoBuyUnitButtonList, "tutoBuyUnitButtonList", true);
  SetActive(blackPanel, "blackPanel", true);
  SetActive(handClick, "handClick", true);
  if (auto* b = playerBoard.Need(*this, "playerBoard")) b->DeserializePositioning(board);
  if (UIBuyUnit* buy = BuyUnitOf(button)) {
    // The listener keeps a reference to the board and not to the tutorial, so it needs nothing
    // from this object when the purchase comes.
    engine::Ref<MergeChamp> target = playerBoard;
    buy->onBuySuccess.Add([target, type, slot] { AddAtFixedSlot(target, type, slot); });
  }
}

void GameTutorial::WeakenEnemies() {
  MergeChamp* board = enemyBoard.Need(*this, "enemyBoard");
  if (!board) return;
  for (auto& s : board->slots) {
    Champion* unit = s ? s->Unit() : nullptr;
    if (!unit || !unit->soData || !unit->soData->origin) continue;
    // The weak data begins at level 1 and is moved up one upgrade for each further level: a level
    // 3 unit takes two steps, or fewer if the chain ends early. A family without weak data leaves
    // its units unchanged.
    ChampionData* weak = nullptr;
    switch (unit->soData->origin->atkType) {
      case ChampionOrigin::Type::Melee: weak = weakMelee; break;
      case ChampionOrigin::Type::Range: weak = weakRange; break;
      default: throw std::out_of_range("unit family attack type out of range");
    }
    // The weak data of the unit's own level, so the board still reads the same.
    for (int level = unit->Level(); weak && level > 1 && weak->nextUpgrade; --level) weak = weak->nextUpgrade;
    if (weak) unit->soData = weak;
  }
}

engine::Routine GameTutorial::FirstBuySequence() {
  // Everything below waits for the click. If the button is not set, the routine goes straight on
  // and does not hang.
  if (auto* focus = buyTinselBtn.Need(*this, "buyTinselBtn")) co_await focus->ShowAndWaitButtonClicked();
  SetActive(handClick, "handClick", false);
  SetActive(tutorialDrag, "tutorialDrag", true);
  engine::Ref<engine::SceneObject> drag = tutorialDrag;
  // Hides the drag hint on whichever comes first, a press on the fight button or a change of the
  // board; hiding it twice does no harm.
  auto hideDrag = [drag] {
    if (auto* d = drag.Get()) d->SetActive(false);
  };
  if (auto* fight = startFightBtn.Need(*this, "startFightBtn")) fight->onClick.Add(hideDrag);
  if (auto* board = playerBoard.Need(*this, "playerBoard")) board->onBoardChange.Add(hideDrag);
  SetActive(blackPanel, "blackPanel", false);
  SetActive(startFightBtn, "startFightBtn", true);
  // Stored only after the click, so quitting before it repeats the purchase step.
  SetFlag(kFirstBuyUnit);
  activeStep.clear();
}

engine::Routine GameTutorial::SecondBuySequence() {
  if (auto* focus = buyGruffoBtn.Need(*this, "buyGruffoBtn")) co_await focus->ShowAndWaitButtonClicked();
  SetActive(handClick, "handClick", false);
  SetActive(blackPanel, "blackPanel", false);
  SetFlag(kSecondBuyUnit);
  // The merge step follows at once, with no reload. The fight button has been hidden since
  // CheckTutorial and stays so until the merge is done.
  StartMergeStep();
}

// Entered from the second purchase, or directly from CheckTutorial when the player left between
// buying and merging.
void GameTutorial::StartMergeStep() {
  activeStep = "first_merge";
  SetActive(tutorialMerge, "tutorialMerge", true);
  MergeChamp* board = playerBoard.Need(*this, "playerBoard");
  if (!board) return;
  engine::Ref<GameTutorial> self(this);
  board->onMergeDone.Add([self](Champion*) {
    GameTutorial* t = self.Get();
    // The listener stays on the board after the step, so the step name is what limits it to the
    // first merge.
    if (!t || t->activeStep != "first_merge") return;
    t->SetActive(t->startFightBtn, "startFightBtn", true);
    t->SetActive(t->tutorialMerge, "tutorialMerge", false);
    SetFlag(kFirstMerge);
    t->activeStep.clear();
  });
}

// This flag runs the other way round from the step flags: 1, also assumed when nothing is stored,
// means the hint is still due, and 0 means it is done.
bool GameTutorial::DoDrawModeTutorial() { return Flag(kDrawModeFirstTime, 1) == 1; }

bool GameTutorial::CheckDrawModeTutorial() {
  if (skipTutorial || !DoDrawModeTutorial()) return false;
  // Cleared only when the player continues from the win screen, so a lost bonus level shows the
  // hint again.
  if (auto* win = winResult.Get()) win->onContinueAction.Add([] {
      Store().SetInt(kDrawModeFirstTime, 0);
      Store().Save();
    });
  return true;
}
