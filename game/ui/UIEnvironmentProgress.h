#pragma once
// The current and next environment pictures and a step bar of the progress through the current
// environment (one step a level).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Wiring.h"

class UIEnvironmentProgress : public engine::Behaviour {
 public:
  Optional<engine::ui::UIImage> currEnvironmentImg;
  Optional<engine::ui::UIImage> nextEnvironmentImg;
  std::vector<Optional<engine::ui::UIImage>> environmentBarSteps;  // first step first
  // 0 a passed step, 1 the current step, 2 a step still ahead.
  std::array<std::shared_ptr<engine::ui::Sprite>, 3> environmentBarStepFillPictures;

  void SetCurrentEnvironmentImage(std::shared_ptr<engine::ui::Sprite> picture);
  void SetNextEnvironmentImage(std::shared_ptr<engine::ui::Sprite> picture);
  void FillEnvironmentBar(int n);
  // Which picture step i shows now (0, 1, 2), -1 before any fill; for tests and dumps.
  int StepState(size_t i) const { return i < stepStates.size() ? stepStates[i] : -1; }

 private:
  std::vector<int> stepStates;
};
