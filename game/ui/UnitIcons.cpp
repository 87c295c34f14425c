#include "game/ui/UnitIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteFactory.h"
#include "game/art/ToonPalette.h"
#include "game/data/ChampionData.h"
#include "game/templates/UnitTemplate.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::Image;
using SpritePtr = std::shared_ptr<engine::ui::Sprite>;

std::map<std::string, SpritePtr>& Cache() {
  return PerEngine<struct UnitIconSprites, std::map<std::string, SpritePtr>>();
}

float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }
float SdRoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
glm::vec2 Rotate(glm::vec2 p, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

std::string KeyOf(const ChampionData& unit, bool rendered) {
  std::string key = unit.unique_name.empty() ? std::to_string(reinterpret_cast<uintptr_t>(&unit)) : unit.unique_name;
  return key + (rendered ? "#3d" : "#2d");
}

engine::RenderSystem* Renderer() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  auto* rs = e ? e->FindSystem<engine::RenderSystem>() : nullptr;
  return rs && rs->HasContext() ? rs : nullptr;
}

// The unit's figure, built far from the field, rendered alone and removed again.
SpritePtr Render(engine::RenderSystem& rs, const ChampionData& unit, int size) {
  engine::Engine& e = engine::Engine::Current();
  engine::SceneObject* obj = e.Instantiate(unit.objectTemplate, glm::vec3(500, 0, 500), glm::quat(1, 0, 0, 0));
  // The card may be asked for while a scene is being built; the unit must be live to be drawn.
  if (obj) e.DeliverHooksNow(*obj);
  if (!obj) return nullptr;
  auto img = std::make_shared<Image>();
  std::string error;
  // From the front (units face +Z), a little from the left and above. Every card frames the same
  // space over the unit's feet, so a unit drawn larger is a larger unit: the levels grow on the
  // cards as they do on the board.
  const glm::vec3 feet = obj->GetTransform().Position();
  const glm::vec4 frame(feet + glm::vec3(0, UnitIcons::kFrameRadius * 0.95f, 0), UnitIcons::kFrameRadius);
  const bool ok = rs.RenderObjectIcon(*obj, glm::ivec2(size), *img, &error, glm::vec3(0.4f, -0.38f, -1.f), 28, frame);
  e.DestroyImmediate(obj);
  if (!ok) {
    engine::Log::Warning("unit icon of " + unit.unique_name + ": " + error);
    return nullptr;
  }
  return engine::ui::Sprite::FromImage(img);
}
}  // namespace

SpritePtr UnitIcons::Badge(ChampionOrigin::Team team, int type) {
  const std::string key = "badge." + std::to_string(static_cast<int>(team)) + "." + std::to_string(type);
  auto& s = Cache()[key];
  if (s) return s;
  const int n = kSize;
  const float r = n * 0.5f - 8;
  const glm::vec4 main = ToonPalette::TeamMain(team), dark = ToonPalette::TeamDark(team);
  auto base = engine::ui::SpriteFactory::Shape(
      n, n, [&](glm::vec2 p) { return SdCircle(p, {0, 0}, r - 6); }, main, 6, dark, 3);
  // A figure: head, shoulders and the weapon of its type, clipped to the disc.
  auto figure = [&](glm::vec2 at) {
    const glm::vec2 p = at + glm::vec2(12, 0);  // the figure stands left of centre, its weapon right
    float d = std::min(SdCircle(p, {0, 26}, 27), SdRoundBox(p, {0, -44}, {46, 34}, 26));
    if (type == 1) {  // bow
      const glm::vec2 c(26, -4);
      const float arc = std::max(std::abs(SdCircle(p, c, 50)) - 5, -(p.x - c.x - 32));
      d = std::min(d, std::min(arc, SdRoundBox(p, {c.x + 32, c.y}, {1.5f, 38}, 1)));
    } else {  // sword
      const glm::vec2 q = Rotate(p - glm::vec2(46, 6), -30);
      d = std::min(d, std::min(SdRoundBox(q, {0, 14}, {7, 44}, 3), SdRoundBox(q, {0, -28}, {20, 5}, 3)));
    }
    return std::max(d, SdCircle(at, {0, 0}, r - 10));
  };
  auto shape = engine::ui::SpriteFactory::Shape(n, n, figure, glm::vec4(1, 1, 1, 0.95f), 4, dark);
  base->DrawOver(*shape);
  base->Touch();
  s = engine::ui::Sprite::FromImage(base);
  return s;
}

SpritePtr UnitIcons::Get(const ChampionData& unit) {
  engine::RenderSystem* rs = unit.objectTemplate ? Renderer() : nullptr;
  const std::string key = KeyOf(unit, rs != nullptr);
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  SpritePtr sprite = rs ? Render(*rs, unit, kSize) : nullptr;
  if (!sprite) sprite = Badge(UnitTemplate::TeamOf(unit), UnitTemplate::TypeOf(unit));
  Cache()[key] = sprite;
  return sprite;
}

SpritePtr UnitIcons::Rendered(const ChampionData& unit, int size) {
  engine::RenderSystem* rs = unit.objectTemplate ? Renderer() : nullptr;
  return rs ? Render(*rs, unit, size) : nullptr;
}


SpritePtr UnitIcon(const ChampionData& unit) { return UnitIcons::Get(unit); }
