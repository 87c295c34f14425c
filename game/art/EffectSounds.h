#pragma once
// The game's short effect sounds, synthesised once at first use: "appear", "merge", "pick",
// "place", "swap", "cancel", "hit", "impact", "shot", "death", "click", "coin", "win", "lose", "wheel".
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SoundClip;
}

class EffectSounds {
 public:
  // The clip of that name, or null for an unknown name.
  static std::shared_ptr<engine::SoundClip> Get(const std::string& name);
  static const std::vector<std::string>& Names();
};
