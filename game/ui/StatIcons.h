#pragma once
// Small pictures that label a unit's numbers: a heart for hit points, a sword for damage.
#include <memory>

#include "engine/ui/Sprite.h"

class StatIcons {
 public:
  static std::shared_ptr<engine::ui::Sprite> Heart(int size = 96);
  static std::shared_ptr<engine::ui::Sprite> Sword(int size = 96);
};
