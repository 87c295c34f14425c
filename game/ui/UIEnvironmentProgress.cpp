/*
 * Sets the two environment pictures and turns a level number into one state per step of the bar.
 * The states are recorded even for steps without an image, so StepState reports the whole bar.
 */
#include "game/ui/UIEnvironmentProgress.h"

#include "game/framework/Wiring.h"

void UIEnvironmentProgress::SetCurrentEnvironmentImage(std::shared_ptr<engine::ui::Sprite> picture) {
  if (auto* i = currEnvironmentImg.Get()) i->SetSprite(std::move(picture));
}

void UIEnvironmentProgress::SetNextEnvironmentImage(std::shared_ptr<engine::ui::Sprite> picture) {
  if (auto* i = nextEnvironmentImg.Get()) i->SetSprite(std::move(picture));
}

void UIEnvironmentProgress::FillEnvironmentBar(int n) {
  const int m = static_cast<int>(environmentBarSteps.size());
  if (!Wiring::IsSet(*this, m > 0, "environmentBarSteps")) return;
  // With five steps, n = 7 gives k = 2: steps 0 and 1 are passed, 2 is current. The remainder of a
  // negative n is negative, so -1 is lifted to 4.
  int k = n % m;
  if (k < 0) k += m;
  stepStates.assign(static_cast<size_t>(m), 0);
  for (int i = 0; i < m; ++i) {
    const int state = i < k ? 0 : (i == k ? 1 : 2);
    stepStates[static_cast<size_t>(i)] = state;
    if (auto* img = environmentBarSteps[static_cast<size_t>(i)].Get())
      if (const auto& pic = environmentBarStepFillPictures[static_cast<size_t>(state)]) img->SetSprite(pic);
  }
}
