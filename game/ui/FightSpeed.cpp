/*
 * Combines the stored choice with the state of the fight to set the engine's time scale. Toggle
 * changes the choice, OnUpdate notices a fight starting or ending, and both end in Apply, which
 * writes the label and the scale.
 */
#include "game/ui/FightSpeed.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/gameplay/GPBase.h"
#include "game/gameplay/GPExecutor.h"

bool FightSpeed::IsOn() { return engine::Engine::Current().Store().GetInt(kStoreKey, 0) == 1; }

void FightSpeed::SetOn(bool on) {
  auto& store = engine::Engine::Current().Store();
  store.SetInt(kStoreKey, on ? 1 : 0);
  store.Save();
}

void FightSpeed::Toggle() {
  SetOn(!IsOn());
  Apply();
}

void FightSpeed::OnStart() {
  if (auto* b = speedBtn.Need(*this, "speedBtn")) {
    engine::Ref<FightSpeed> self(this);
    b->onClick.Add([self] {
      if (auto* s = self.Get()) s->Toggle();
    });
  }
  Apply();
}

void FightSpeed::OnUpdate() {
  const GPExecutor* ex = GPExecutor::Instance();
  const GPBase* mode = ex ? ex->GameplayBase() : nullptr;
  const bool now = mode && mode->IsGameStared();
  // Apply runs only on a change, so a scale set elsewhere during a fight is not overwritten every
  // frame.
  if (now == fighting) return;
  fighting = now;
  Apply();
}

void FightSpeed::OnDestroy() {
  // A scene left mid-fight must not hand its speed to the next one.
  if (sped && engine::Time::timeScale() == kFastScale) engine::Time::SetTimeScale(1);
}

void FightSpeed::Apply() {
  if (auto* t = speedTxt.Need(*this, "speedTxt")) t->text = IsOn() ? "x2" : "x1";
  if (engine::Time::timeScale() == 0) return;  // paused
  const bool fast = fighting && IsOn();
  // Leaving a fight arrives with fast false and sped true, which puts back 1. With both false the
  // scale is left to whoever set it.
  if (fast || sped) engine::Time::SetTimeScale(fast ? kFastScale : 1);
  sped = fast;
}
