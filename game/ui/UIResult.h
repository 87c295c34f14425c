#pragma once
// The end-of-fight screen (one for a win, one for a loss): shows the gold earned, spins an arrow
// over a wheel of multipliers, and pays either the earning times the multiplier under the arrow
// (claim, after a rewarded video) or the plain earning (take, maybe followed by an
// interstitial). After a real-time delay it goes on to the next level or replays.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/Wiring.h"

class UIEarnAnimation;

class UIResult : public engine::Behaviour {
 public:
  enum class ResultType : int32_t { LOSE = 0, WIN = 1 };

  // Inspector-set (by the scene builder).
  ResultType result = ResultType::WIN;
  float delayContinueAction = 2;  // real seconds between the payout and going on
  Required<UIEarnAnimation> anim;
  Required<engine::ui::Text> earnedTxt;
  Required<engine::ui::Text> goldClaimTxt;
  Required<engine::ui::Button> claimBtn, getBtn;
  std::vector<int64_t> multipler{2, 3, 4, 5, 4, 3};  // segment 0 first; the count divides 360
  Required<engine::SceneObject> arrow;  // turns about the screen normal
  bool spinning = false;
  float spinSpeed = 180;  // degrees per second of game time
  Optional<engine::SceneObject> levelCompleteBonusTxt;  // the win screen's bonus badge; none on the lose screen
  Required<engine::SoundSource> wheelSFX;  // the wheel's sound; stopped with the spin
  Optional<engine::SceneObject> panel;  // pops in each time the screen shows
  static constexpr float kPopFrom = 0.6f, kPopSeconds = 0.35f;  // start scale, real seconds
  engine::Event<> onContinueAction;
  int32_t adIntersMinLevel = 2;  // first shown level whose take shows an interstitial

  void UpdateResult(int64_t damageDealt, int64_t damageRequire, bool bonus, int32_t gameLevel);
  int64_t GetCurrentMultipler() const;
  // The arrow's angle about the screen normal, degrees in [0, 360); 0 without an arrow.
  float ArrowAngle() const;
  void SetArrowAngle(float degrees);
  void StopSpin();
  void DoSpin();
  void SetEarnedGold(int64_t gold);

  int64_t EarnBase() const { return earnBase; }
  bool IsEarned() const { return isEarned; }
  float SegmentArc() const { return segmentArc; }
  // Gold actually paid by this screen (0 until paid), and the multiplier it used (1 for take).
  int64_t PaidGold() const { return paidGold; }
  int64_t PaidMultiplier() const { return paidMultiplier; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  // Adds `gold` to the save and commits it with the level it leads to.
  void Pay(int64_t gold);
  void Claim();
  void Get();
  void ContinueAction();
  void SetClaimGold(int64_t gold);

  float segmentArc = 0;      // degrees
  float halfSegmentArc = 0;  // degrees
  int64_t earnBase = 0;      // gold before any multiplier
  bool isEarned = false;     // set once paid; both payouts are refused afterwards
  int64_t paidGold = 0;
  int64_t paidMultiplier = 0;
  engine::Tween pop;
};
