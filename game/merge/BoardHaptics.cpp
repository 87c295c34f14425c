/*
 * Counts haptic requests by kind and passes each to the player function, if one is set.
 */
#include "game/merge/BoardHaptics.h"
#include "game/framework/EngineOwned.h"


namespace {
std::map<BoardHaptics::Kind, int>& Counts() { return PerEngine<struct HapticCounts, std::map<BoardHaptics::Kind, int>>(); }
std::function<void(BoardHaptics::Kind)>& Player() {
  return PerEngine<struct HapticPlayer, std::function<void(BoardHaptics::Kind)>>();
}
}  // namespace

void BoardHaptics::Play(Kind kind) {
  // Counted before the player is looked at, so Count works with none set.
  ++Counts()[kind];
  if (Player()) Player()(kind);
}
int BoardHaptics::Count(Kind kind) {
  // Unlike operator[], find adds no entry for a kind never played.
  auto it = Counts().find(kind);
  return it == Counts().end() ? 0 : it->second;
}
void BoardHaptics::SetPlayer(std::function<void(Kind)> player) { Player() = std::move(player); }
