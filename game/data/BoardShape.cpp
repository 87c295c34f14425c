/*
 * Centres the slot grid on its root and mirrors the enemy side by flipping the sign of z.
 */
#include "game/data/BoardShape.h"

namespace BoardShape {

namespace {
constexpr float kMiddleColumn = float(kColumns - 1) * 0.5f;
constexpr float kMiddleRow = float(kRows - 1) * 0.5f;  // the board's root stands on it
}  // namespace

glm::vec3 RootPosition(ChampionOrigin::Team team) {
  // With three rows the middle one is 1, so z = 1.5 + 1.25 * (2 - 1) = 2.75.
  const float z = kFrontRowZ + kRowSpacing * (float(kRows - 1) - kMiddleRow);
  return {0, 0, team == ChampionOrigin::Team::Player ? -z : z};
}

glm::vec3 SlotLocalPosition(ChampionOrigin::Team team, int slot) {
  const float toward = team == ChampionOrigin::Team::Player ? 1.f : -1.f;  // towards the field line
  return {(float(Column(slot)) - kMiddleColumn) * kColumnSpacing, 0, (float(Row(slot)) - kMiddleRow) * kRowSpacing * toward};
}

}  // namespace BoardShape
