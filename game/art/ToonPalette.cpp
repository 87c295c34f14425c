/*
 * Holds fixed team, skin and rank colours and hands out shared materials built from a colour. Toon
 * and Overlay turn the colour into a key, look it up in one cache map and create the material only
 * when the slot is still empty. Later callers get the same pointer, so a change made to that
 * material shows everywhere it is used.
 */
#include "game/art/ToonPalette.h"

#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "game/framework/EngineOwned.h"

namespace {
using Key = std::tuple<int, int, int, int, int>;
// Rounds each channel to 8-bit steps, so 0.24 becomes 61 and nearly equal colours share whichever
// material was made first. The leading kind keeps Toon (0) and Overlay (1) apart for equal
// colours.
Key KeyOf(int kind, glm::vec4 c) {
  auto q = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
  return {kind, q(c.r), q(c.g), q(c.b), q(c.a)};
}
std::map<Key, std::shared_ptr<engine::Material>>& Cache() {
  return PerEngine<struct ToonMaterials, std::map<Key, std::shared_ptr<engine::Material>>>();
}
}  // namespace

glm::vec4 ToonPalette::TeamMain(ChampionOrigin::Team team) {
  return team == ChampionOrigin::Team::Player ? glm::vec4(0.24f, 0.52f, 0.95f, 1) : glm::vec4(0.9f, 0.28f, 0.24f, 1);
}
glm::vec4 ToonPalette::TeamDark(ChampionOrigin::Team team) {
  return team == ChampionOrigin::Team::Player ? glm::vec4(0.14f, 0.24f, 0.5f, 1) : glm::vec4(0.42f, 0.12f, 0.12f, 1);
}
glm::vec4 ToonPalette::Skin(ChampionOrigin::Team team, int type) {
  if (team == ChampionOrigin::Team::Player) return type == 0 ? glm::vec4(0.86f, 0.64f, 0.46f, 1) : glm::vec4(0.98f, 0.82f, 0.68f, 1);
  return type == 0 ? glm::vec4(0.5f, 0.72f, 0.32f, 1) : glm::vec4(0.62f, 0.78f, 0.42f, 1);
}

std::shared_ptr<engine::Material> ToonPalette::Toon(glm::vec4 color) {
  auto& m = Cache()[KeyOf(0, color)];
  if (!m) {
    m = engine::Material::CreateToon(color, "Toon");
    m->SetColor("_OtlColor", kOutline);
    m->SetFloat("_OtlWidth", kOutlineWidth);
  }
  return m;
}

std::shared_ptr<engine::Material> ToonPalette::Overlay(glm::vec4 color) {
  auto& m = Cache()[KeyOf(1, color)];
  if (!m) {
    m = std::make_shared<engine::Material>(engine::ShaderKind::Overlay, "Overlay");
    m->SetColor("_Color", color);
  }
  return m;
}

glm::vec4 ToonPalette::LevelColor(int level) {
  // Warmer and brighter with rank: white, green, sky, violet, orange, then gold for the top ranks.
  static constexpr glm::vec4 kRanks[] = {{1, 1, 1, 1},           {0.55f, 1, 0.45f, 1},  {0.45f, 0.8f, 1, 1},
                                         {0.8f, 0.55f, 1, 1},    {1, 0.6f, 0.3f, 1},    {1, 0.4f, 0.45f, 1}};
  if (level <= 0) return kRanks[0];
  // Past the table the colours alternate: 7 is gold, 8 pale yellow, 9 gold again.
  if (level > 6) return level % 2 ? kGold : glm::vec4(1, 0.95f, 0.6f, 1);
  return kRanks[level - 1];
}
