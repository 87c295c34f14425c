/*
 * Counts each play by kind and passes it to the installed player, if there is one; counts, player
 * and last-play times belong to the current engine. PlayAtMost goes through Play, so a play it
 * drops is not counted.
 */
#include "game/framework/BoardHaptics.h"

#include "engine/core/Time.h"
#include "game/framework/EngineOwned.h"


namespace {
std::map<BoardHaptics::Kind, int>& Counts() { return PerEngine<struct HapticCounts, std::map<BoardHaptics::Kind, int>>(); }
std::function<void(BoardHaptics::Kind)>& Player() {
  return PerEngine<struct HapticPlayer, std::function<void(BoardHaptics::Kind)>>();
}
std::map<BoardHaptics::Kind, double>& LastPlayed() {
  return PerEngine<struct HapticLastPlayed, std::map<BoardHaptics::Kind, double>>();
}
}  // namespace

void BoardHaptics::Play(Kind kind) {
  ++Counts()[kind];
  if (Player()) Player()(kind);
}

void BoardHaptics::PlayAtMost(Kind kind, float gap) {
  const double now = engine::Time::realTime();
  // try_emplace leaves an existing time alone; `first` lets the opening play through although its
  // measured gap is 0.
  auto [it, first] = LastPlayed().try_emplace(kind, now);
  if (!first && now - it->second < gap) return;
  // Dropped plays do not move the time: with gap 0.1, calls at 0, 0.06 and 0.12 play at 0 and
  // 0.12.
  it->second = now;
  Play(kind);
}
int BoardHaptics::Count(Kind kind) {
  auto it = Counts().find(kind);
  return it == Counts().end() ? 0 : it->second;
}
void BoardHaptics::SetPlayer(std::function<void(Kind)> player) { Player() = std::move(player); }
