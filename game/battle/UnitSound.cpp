#include "game/battle/UnitSound.h"

namespace {
std::function<void(const std::string&, float, engine::Component&)>& Player() {
  static std::function<void(const std::string&, float, engine::Component&)> p;
  return p;
}
}  // namespace

void UnitSound::Play() {
  if (clip.empty()) return;
  ++playCount;
  if (Player()) Player()(clip, volume, *this);
}

void UnitSound::SetPlayer(std::function<void(const std::string&, float, engine::Component&)> player) {
  Player() = std::move(player);
}
