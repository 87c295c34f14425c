#include "game/ui/UIResult.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "game/ads/Advertisements.h"
#include "game/data/GameFormula.h"
#include "game/data/PlayerSave.h"
#include "game/framework/Wiring.h"
#include "game/gameplay/GPExecutor.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/ResultRemoteConfig.h"
#include "game/ui/UIEarnAnimation.h"
#include "game/ui/WheelMath.h"

void UIResult::OnCreate() {
  segmentArc = WheelMath::SegmentArc(multipler.size());
  halfSegmentArc = segmentArc * 0.5f;
  if (auto* b = claimBtn.Need(*this, "claimBtn"))
    b->onClick.Add(engine::Callable<void()>::Bind(this, &UIResult::Claim));
  if (auto* b = getBtn.Need(*this, "getBtn"))
    b->onClick.Add(engine::Callable<void()>::Bind(this, &UIResult::Get));
  if (auto remote = ResultRemoteConfig::IntersStartLevel()) adIntersMinLevel = *remote;
}

void UIResult::OnEnable() {
  spinning = true;
  // Real time, as the screen's own delays: a paused or sped-up game must not stretch it.
  // It grows to the size the screen layout gave it.
  if (auto* p = panel.Get()) {
    pop.Kill(true);  // a pop cut short ends at that size first
    const glm::vec3 rest = p->GetTransform().LocalScale();
    p->GetTransform().SetLocalScale(rest * kPopFrom);
    pop = engine::Tween::Scale(&p->GetTransform(), rest, kPopSeconds).SetEase(engine::Ease::OutBack).SetRealTime().SetLink(p);
  }
}

void UIResult::OnUpdate() {
  if (!spinning) return;
  engine::Engine::Current().KeepAwake();  // the arrow turns every frame: no resting at a low rate
  if (arrow.Need(*this, "arrow")) SetArrowAngle(ArrowAngle() + spinSpeed * engine::Time::deltaTime());
  SetClaimGold(WheelMath::SaturatingMul(earnBase, GetCurrentMultipler()));
}

float UIResult::ArrowAngle() const {
  const auto* a = arrow.Need(*this, "arrow");
  if (!a) return 0;
  float z = a->GetTransform().LocalEulerAngles().z;
  z = std::fmod(z, 360.f);
  return z < 0 ? z + 360.f : z;
}

void UIResult::SetArrowAngle(float degrees) {
  if (auto* a = arrow.Need(*this, "arrow")) {
    const float z = std::fmod(degrees, 360.f);
    a->GetTransform().SetLocalRotation(engine::math::AngleAxis(z < 0 ? z + 360.f : z, {0, 0, 1}));
  }
}

void UIResult::UpdateResult(int64_t damageDealt, int64_t damageRequire, bool bonus, int32_t gameLevel) {
  earnBase = WheelMath::EarnedGold(GameFormula::Earning(gameLevel, bonus), damageDealt, damageRequire);
  SetEarnedGold(earnBase);
  SetClaimGold(WheelMath::SaturatingMul(earnBase, GetCurrentMultipler()));
  if (auto* b = levelCompleteBonusTxt.Get()) b->SetActive(bonus);
}

int64_t UIResult::GetCurrentMultipler() const {
  if (multipler.empty()) return 1;
  if (segmentArc <= 0) return multipler[0];
  const float b = std::fmod(ArrowAngle() + halfSegmentArc + 360.f, 360.f);
  size_t index = static_cast<size_t>(std::floor(b / segmentArc));
  // A count that does not divide 360 leaves a sliver past the last segment: it counts as the last.
  if (index >= multipler.size()) index = multipler.size() - 1;
  return multipler[index];
}

void UIResult::StopSpin() {
  spinning = false;
  if (auto* s = wheelSFX.Need(*this, "wheelSFX")) s->Stop();
}

void UIResult::DoSpin() { spinning = true; }

void UIResult::SetEarnedGold(int64_t gold) {
  if (auto* t = earnedTxt.Need(*this, "earnedTxt")) t->SetText(NumberFormat::Abbreviate(gold));
}

void UIResult::SetClaimGold(int64_t gold) {
  if (auto* t = goldClaimTxt.Need(*this, "goldClaimTxt")) t->SetText(NumberFormat::Abbreviate(gold));
}

void UIResult::Claim() {
  if (isEarned) return;
  StopSpin();
  engine::Ref<UIResult> self(this);
  auto* ads = Advertisements::Instance();
  if (!ads) {
    Wiring::ReportMissingService(*this, "the ad facade (Advertisements)");
    return;
  }
  ads->ShowRewardedVideo(
      [self](bool) {
        UIResult* me = self.Get();
        // A second claim whose video called back late must not pay again.
        if (!me || me->isEarned) return;
        const int64_t m = me->GetCurrentMultipler();
        const int64_t gold = WheelMath::SaturatingMul(me->earnBase, m);
        me->Pay(gold);
        me->SetEarnedGold(gold);
        if (auto* a = me->anim.Need(*me, "anim")) a->SetTrigger("Earn");
        me->isEarned = true;
        me->paidGold = gold;
        me->paidMultiplier = m;
        engine::Tween::DelayedCall(
            me->delayContinueAction, [self] { if (auto* r = self.Get()) r->ContinueAction(); }, true)
            .SetLink(me);
      },
      "ClaimMultiply");
}

void UIResult::Get() {
  if (isEarned) return;
  isEarned = true;
  StopSpin();
  // The level shown when the player took the gold decides the interstitial, as before paying.
  const int32_t level = PlayerSave::CurrentGameLevel();
  Pay(earnBase);
  paidGold = earnBase;
  paidMultiplier = 1;
  if (auto* a = anim.Need(*this, "anim")) a->SetTrigger("Earn");
  engine::Ref<UIResult> self(this);
  engine::Tween::DelayedCall(
      delayContinueAction,
      [self, level] {
        UIResult* me = self.Get();
        if (!me) return;
        if (level <= me->adIntersMinLevel - 2) {
          me->ContinueAction();
          return;
        }
        if (auto* ads = Advertisements::Instance())
          ads->ShowInterstitial([self] { if (auto* r = self.Get()) r->ContinueAction(); }, "EndLevel", false);
        else
          me->ContinueAction();
      },
      true)
      .SetLink(this);
}

void UIResult::Pay(int64_t gold) {
  PlayerSave::CommitScope together;
  PlayerSave::AddCoin(gold);
  // The level the payout leads to is saved with it: a quit before going on neither loses the
  // gold nor replays the won level to pay it twice.
  if (result == ResultType::WIN)
    if (auto* ex = GPExecutor::Instance(); ex && ex->IsNormalMode()) ex->AdvanceLevel();
}

void UIResult::ContinueAction() {
  onContinueAction.Invoke();
  auto* ex = GPExecutor::Instance();
  if (!ex) return;
  if (result == ResultType::WIN) {
    if (ex->IsNormalMode())
      ex->NextLevel();
    else if (ex->IsBonusMode())
      ex->PlayNormalLevel();
  } else {
    ex->Replay();
  }
}
