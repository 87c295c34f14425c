#pragma once
// Pictures of environments for the progress bar and the new-environment popup: the environment's
// own scenery rendered from above its field into a round thumbnail when a GL context exists,
// else a drawn badge of its sky, ground and field colours, so headless runs show the same layout.
// One picture per environment, made on first use.
#include <memory>

#include "engine/ui/Sprite.h"

class EnvironmentData;

class EnvironmentIcons {
 public:
  static constexpr int kSize = 192;  // pixels, square

  static std::shared_ptr<engine::ui::Sprite> Get(const EnvironmentData& env);
  // The drawn badge (see above).
  static std::shared_ptr<engine::ui::Sprite> Badge(const EnvironmentData& env);
  // Forgets every picture (after the window or the content changes).
  static void Clear();
};
