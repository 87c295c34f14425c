/*
 * Turns a weapon name and a team into a recipe for a shot. The weapon is reduced to one of four
 * kinds, which picks the flight path, the body mesh and the glow. The returned template holds just
 * the kind and team; components, model and effects are created when it runs on a root, and bodies
 * of one kind share a cached mesh.
 */
#include "game/templates/ProjectileTemplate.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/EffectLibrary.h"
#include "game/art/ToonPalette.h"
#include "game/battle/DealDamageSingleTarget.h"
#include "game/battle/Projectile.h"
#include "game/battle/TrajectoryArc.h"
#include "game/battle/TrajectoryLinear.h"
#include "game/battle/TrajectoryParabola.h"
#include "game/battle/UnitSound.h"
#include "game/framework/EngineOwned.h"

namespace {
enum class Kind { Arrow, Bolt, Stone, Orb };
// Names not listed, "bow" among them, fall through to an arrow, so a new weapon still gets a shot.
Kind KindOf(const std::string& w) {
  if (w == "crossbow") return Kind::Bolt;
  if (w == "sling") return Kind::Stone;
  if (w == "staff") return Kind::Orb;
  return Kind::Arrow;
}

std::shared_ptr<engine::Mesh> BodyMesh(Kind k) {
  // Indexed by the enum's value: a fifth kind needs a larger array.
  auto& meshes = PerEngine<struct ProjectileMeshes, std::array<std::shared_ptr<engine::Mesh>, 4>>();
  auto& m = meshes[static_cast<int>(k)];
  if (m) return m;
  engine::MeshBuilder b;
  // A quarter turn about X carries +Y to +Z, laying the shaft along Z with its head at the front.
  const glm::quat alongZ = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
  switch (k) {
    case Kind::Arrow:
    case Kind::Bolt: {
      // Head and fletching are placed from the length: an arrow of 0.75 has them at 0.425 and
      // -0.325.
      const float len = k == Kind::Arrow ? 0.75f : 0.5f;
      b.Add(*engine::Mesh::Cylinder(0.028f, len, 6), {0, 0, 0}, alongZ, glm::vec3(1), ToonPalette::kWood);
      b.Add(*engine::Mesh::Cone(0.05f, 0.12f, 6), {0, 0, len * 0.5f + 0.05f}, alongZ, glm::vec3(1), ToonPalette::kMetal);
      b.Add(*engine::Mesh::Box({0.12f, 0.01f, 0.1f}), {0, 0, -len * 0.5f + 0.05f}, {}, glm::vec3(1), {1, 1, 1, 1});
      break;
    }
    case Kind::Stone:
      b.Add(*engine::Mesh::Sphere(0.09f, 8, 6), {0, 0, 0}, {}, glm::vec3(1), {0.55f, 0.55f, 0.58f, 1});
      break;
    case Kind::Orb:
      b.Add(*engine::Mesh::Sphere(0.17f, 12, 8), {0, 0, 0}, {}, glm::vec3(1), {0.6f, 0.95f, 1, 1});
      break;
  }
  m = b.Build();
  return m;
}
}  // namespace

engine::ObjectTemplate ProjectileTemplate::For(const std::string& weapon, ChampionOrigin::Team team) {
  const Kind kind = KindOf(weapon);
  // Captured by value, because the template can run after the weapon string and this call are
  // gone.
  return engine::ObjectTemplate{"Projectile", [kind, team](engine::SceneObject& root) {
    switch (kind) {
      case Kind::Arrow: root.AddComponent<TrajectoryParabola>()->height = 1.2f; break;
      case Kind::Stone: root.AddComponent<TrajectoryParabola>()->height = 0.8f; break;
      case Kind::Bolt: root.AddComponent<TrajectoryLinear>(); break;
      case Kind::Orb: root.AddComponent<TrajectoryArc>()->outerRange = 1.5f; break;
    }
    root.AddComponent<DealDamageSingleTarget>();
    auto* p = root.AddComponent<Projectile>();
    p->diposingTime = 0.5f;
    auto* model = engine::CreateObject("Model", &root.GetTransform());
    model->AddComponent<engine::MeshRenderer>(BodyMesh(kind), ToonPalette::Toon(glm::vec4(1)));
    p->model = model;
    // An orb glows the same for both teams; other shots carry their team's colour.
    const glm::vec4 glow = kind == Kind::Orb ? glm::vec4(0.5f, 0.9f, 1, 0.9f) : ToonPalette::TeamMain(team);
    p->trailVFX = EffectLibrary::Trail(root, glow);
    p->impactVFX = EffectLibrary::Impact(root, glow);
    auto* thud = root.AddComponent<UnitSound>();
    thud->clip = "impact";
    p->impactSFX = thud;
  }};
}
