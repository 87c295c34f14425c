#include "game/merge/BoardHaptics.h"

#include "engine/core/Time.h"

namespace {
std::map<BoardHaptics::Kind, int>& Counts() {
  static std::map<BoardHaptics::Kind, int> c;
  return c;
}
std::function<void(BoardHaptics::Kind)>& Player() {
  static std::function<void(BoardHaptics::Kind)> p;
  return p;
}
}  // namespace

void BoardHaptics::Play(Kind kind) {
  ++Counts()[kind];
  if (Player()) Player()(kind);
}
int BoardHaptics::Count(Kind kind) {
  auto it = Counts().find(kind);
  return it == Counts().end() ? 0 : it->second;
}
void BoardHaptics::ResetCounts() { Counts().clear(); }
void BoardHaptics::SetPlayer(std::function<void(Kind)> player) { Player() = std::move(player); }

void HapticShortcut::PlayHaptic() {
  const double now = engine::Time::time();
  if (now < hapticReadyTime) return;
  hapticReadyTime = now + hapticCooldown;
  BoardHaptics::Play(hapticType);
}
