/*
 * Limits how often a clip may start, then passes it to the installed player. The start times are
 * kept by clip name and shared by all units, so one unit's sound can use up another's turn.
 */
#include "game/battle/UnitSound.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "game/framework/EngineOwned.h"

namespace {
std::function<void(const std::string&, float, engine::Component&)>& Player() {
  return PerEngine<struct UnitSoundPlayer, std::function<void(const std::string&, float, engine::Component&)>>();
}
// Real start times of each clip within the last window.
std::map<std::string, std::vector<double>>& Recent() {
  return PerEngine<struct UnitSoundRecent, std::map<std::string, std::vector<double>>>();
}
}  // namespace

bool UnitSound::Admit(const std::string& clip) {
  const double now = engine::Time::realTime();
  std::vector<double>& starts = Recent()[clip];
  // Old starts are dropped before counting: after starts at 0.00 and 0.02, a request at 0.05 is
  // refused but one at 0.07 is let through.
  std::erase_if(starts, [now](double t) { return now - t >= kWindow; });
  if (static_cast<int>(starts.size()) >= kMaxStarts) return false;
  starts.push_back(now);
  return true;
}

void UnitSound::Play() {
  if (clip.empty() || !Admit(clip)) return;
  // Counts admitted plays even when no player is installed.
  ++playCount;
  if (Player()) Player()(clip, volume, *this);
}

void UnitSound::SetPlayer(std::function<void(const std::string&, float, engine::Component&)> player) {
  Player() = std::move(player);
}
