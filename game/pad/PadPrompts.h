#pragma once
// The pad's key hints on the HUD's main buttons ("LT", "RT", "Start"): shown while a pad is
// connected and was the last device used, hidden at the first touch, click or key.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PadPrompts : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> hints;  // inspector-set

  bool Shown() const { return shown_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(bool on);
  bool shown_ = true;  // so the first frame hides them
};
