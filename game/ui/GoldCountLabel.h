#pragma once
// Feeds every gold change to a counting label: the first amount (the level's start) shows at
// once, later ones count up or down to the new amount.
#include <any>

#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"

class UITextCountAnimation;

class GoldCountLabel : public engine::Behaviour {
 public:
  Required<UITextCountAnimation> counter;

  void OnGoldChange(std::any dat);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool shown = false;  // an amount has been shown
};
