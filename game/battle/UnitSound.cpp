#include "game/battle/UnitSound.h"

#include "game/framework/EngineOwned.h"

namespace {
std::function<void(const std::string&, float, engine::Component&)>& Player() {
  return PerEngine<struct UnitSoundPlayer, std::function<void(const std::string&, float, engine::Component&)>>();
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
