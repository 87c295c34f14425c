#pragma once
// Interface pictures by name (unit cards, environment pictures). The art code registers the real
// pictures; a name nobody registered gets a plain coloured disc, so every screen still shows
// something and headless runs need no art.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

class UIIcons {
 public:
  using Maker = std::function<std::shared_ptr<engine::ui::Sprite>()>;

  // Replaces an earlier maker of the same name; made on first use and kept.
  static void Register(const std::string& name, Maker maker);
  // Null for the empty name.
  static std::shared_ptr<engine::ui::Sprite> Get(const std::string& name);
};
