/*
 * Polls the input once per update and hands the answer to Show, which leaves the hint objects
 * alone until that answer changes.
 */
#include "game/pad/PadPrompts.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

void PadPrompts::OnStart() { Show(false); }

void PadPrompts::OnUpdate() {
  const engine::Input& in = engine::Engine::Current().GetInput();
  Show(in.PadsConnected() > 0 && in.LastDevice() == engine::InputDevice::Pad);
}

void PadPrompts::Show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  for (auto& h : hints)
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}
