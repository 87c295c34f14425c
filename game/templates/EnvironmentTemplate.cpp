/*
 * Builds an environment's scenery as objects under one root, in layers from the ground up to the
 * props. Build first works out a ground tone corrected for the light, then derives the field,
 * kerb, patch and tinted prop colours from it, so they shift together. Placement comes from one
 * plan: its detail entries are merged into a single mesh, and the others become objects of their
 * own. Meshes and plans are kept in per-engine caches and reused between builds, while objects and
 * components are added on every call, so a root should be built once.
 */
#include "game/templates/EnvironmentTemplate.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Mesh.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SceneryLayout.h"
#include "game/art/SceneryLook.h"
#include "game/art/SceneryProps.h"
#include "game/art/ToonPalette.h"
#include "game/data/EnvironmentData.h"
#include "game/data/TemplateLibrary.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::Mesh;
using engine::MeshBuilder;
using MeshPtr = std::shared_ptr<Mesh>;

// Heights of the ground layers: each a little above the last, all below the slots (y = 0).
constexpr float kGroundY = -0.04f, kBandY = -0.03f, kRimY = -0.02f, kFieldY = -0.01f, kMarkY = -0.005f;

// Sand and snow blend towards a warm near-white, by 40% and 60%. Other grounds are brightened by a
// factor instead, which can pass 1, hence the clamp.
glm::vec3 FieldColor(glm::vec3 ground, SceneryFlavour f) {
  switch (f) {
    case SceneryFlavour::Sand: return glm::mix(ground, glm::vec3(1.f, 0.95f, 0.84f), 0.4f);
    case SceneryFlavour::Snow: return glm::mix(ground, glm::vec3(1.f, 0.99f, 0.97f), 0.6f);
    default: return glm::min(ground * glm::vec3(1.07f, 1.06f, 0.96f), glm::vec3(1));
  }
}

engine::SceneObject* Child(engine::SceneObject& root, const std::string& name, glm::vec3 at) {
  auto* o = engine::CreateObject(name, &root.GetTransform());
  o->GetTransform().SetLocalPosition(at);
  return o;
}

// Made once: shapes that do not depend on the environment.
const MeshPtr& GroundPlane() {
  auto& m = PerEngine<struct GroundPlaneMesh, MeshPtr>();
  if (!m) m = Mesh::Plane(glm::vec2(160));
  return m;
}
// The corner radius grows with the half size, so a larger slab keeps an even margin round a
// smaller one, corners included. The cache compares the floats exactly, so callers should pass the
// same literals to share a mesh.
const MeshPtr& FieldSlab(float grow, float thickness) {
  auto& cache = PerEngine<struct FieldSlabs, std::map<std::pair<float, float>, MeshPtr>>();
  auto& m = cache[{grow, thickness}];
  if (!m)
    m = SceneryProps::RoundedSlab(SceneryLayout::FieldHalfSize() + glm::vec2(grow),
                                  SceneryLayout::kFieldCorner + grow, thickness);
  return m;
}
// Mowing stripes across the field and the line between the two boards, as white to blend.
const MeshPtr& FieldMarks() {
  auto& m = PerEngine<struct FieldMarksMesh, MeshPtr>();
  if (m) return m;
  m = [] {
    const glm::vec2 half = SceneryLayout::FieldHalfSize();
    MeshBuilder b;
    auto stripe = Mesh::Plane(glm::vec2(1));
    const float width = 0.625f;
    // Steps of two widths leave a gap as wide as each stripe: with width 0.625, stripes start 1.25
    // apart. The small tolerance keeps a last stripe that ends right at the limit, which summed
    // rounding could otherwise drop.
    for (float z = -half.y + SceneryLayout::kFieldCorner; z + width <= half.y - SceneryLayout::kFieldCorner + 1e-3f;
         z += 2 * width)
      b.Add(*stripe, {0, 0, z + width * 0.5f}, {}, {2 * half.x - 0.2f, 1, width}, glm::vec4(1, 1, 1, 0.05f));
    // Raised a hair above the stripes, so the two do not fight for the same depth where they
    // cross.
    b.Add(*stripe, {0, 0.001f, 0}, {}, {2 * half.x - 0.5f, 1, 0.08f}, glm::vec4(1, 1, 1, 0.3f));
    return b.Build();
  }();
  return m;
}

// Ground patches and small detail of one environment, merged into two meshes (one per material).
struct Details {
  MeshPtr patches;  // drawn with the ground material: vertex colours lighten or darken it
  MeshPtr pieces;   // drawn with the piece material
};
const Details& DetailsOf(const EnvironmentData& env, const std::vector<PropPlacement>& plan) {
  auto& cache = PerEngine<struct DetailMeshes, std::map<std::string, Details>>();
  auto& d = cache[env.environmentName];
  // The patches pointer doubles as the mark of a filled entry; both meshes are made in the same
  // pass.
  if (d.patches) return d;
  const SceneryFlavour flavour = SceneryProps::FlavourOf(env.groundColor);
  // Seeded from the name, so an environment gets its patches from its identity and not from the
  // time or the order of loading.
  SceneryLayout::Random rng{SceneryLayout::Seed(env.environmentName) ^ 0x9a7c4e5full};
  auto disc = Mesh::Cylinder(1, 0.01f, 14);
  MeshBuilder patches;
  for (int i = 0; i < 26; ++i) {
    const glm::vec3 p = SceneryLayout::GroundAtScreen({rng.Range(-1.2f, 1.2f), rng.Range(-1.1f, 1.05f)});
    const float r = rng.Range(0.6f, 1.6f);
    // A patch that fails the clearance test is dropped and not retried, so 26 is an upper limit.
    if (!SceneryLayout::ClearOfField({p.x, p.z}, r, 0)) continue;
    const float shade = rng.Value() < 0.5f ? 0.93f : 1.06f;
    patches.Add(*disc, {p.x, 0, p.z}, engine::math::Euler(0, rng.Range(0, 180), 0), {r, 1, r * rng.Range(0.5f, 0.9f)},
                glm::vec4(shade, shade, shade * 0.98f, 1));
  }
  d.patches = patches.Build();
  MeshBuilder pieces;
  for (const PropPlacement& pl : plan) {
    // Build skips this same kind in its prop loop; the two tests must stay opposite, or a
    // placement would be drawn twice or not at all.
    if (pl.kind != "detail") continue;
    pieces.Add(*SceneryProps::Get(pl.kind, pl.variant, flavour).mesh, pl.position,
               engine::math::Euler(0, pl.yaw, 0), glm::vec3(pl.scale));
  }
  d.pieces = pieces.Build();
  return d;
}

// The key joins the name and the prop list, as in "Meadow|tree|rock", so a changed list gets a new
// plan. Map entries do not move when others are added, so the returned reference outlasts later
// insertions.
const std::vector<PropPlacement>& PlanOf(const EnvironmentData& env) {
  auto& cache = PerEngine<struct PropPlans, std::map<std::string, std::vector<PropPlacement>>>();
  std::string key = env.environmentName;
  for (const auto& k : env.props) key += "|" + k;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, SceneryLayout::Plan(env)).first;
  return it->second;
}

// The ground's material colour: the light multiplies it, so part of a bright or dim light is
// taken back out and the ground reads close to the colour the environment asks for.
glm::vec3 GroundTone(const EnvironmentData& data) {
  const glm::vec3 l = data.lightColor * data.lightIntensity;
  // The weights sum to 1, so a white light of intensity 1.5 gives 1.5, and the factor below
  // becomes 0.4 + 0.6 / 1.5 = 0.8. The floor of 0.5 limits the brightening in a dim light to 0.4 +
  // 0.6 / 0.5 = 1.6.
  const float luma = std::max(0.5f, 0.3f * l.r + 0.55f * l.g + 0.15f * l.b);
  return glm::min(data.groundColor * glm::mix(1.f, 1.f / luma, 0.6f), glm::vec3(1));
}
}  // namespace

void EnvironmentTemplate::Build(engine::SceneObject& root, const EnvironmentData& data) {
  const SceneryFlavour flavour = SceneryProps::FlavourOf(data.groundColor);
  const glm::vec3 ground = GroundTone(data);

  root.AddComponent<engine::DrawGroup>();  // the props drawn together (the ground and the field alone)
  auto* look = root.AddComponent<SceneryLook>();
  look->skyColor = data.skyColor;
  look->lightColor = data.lightColor;
  look->lightIntensity = data.lightIntensity;
  look->Apply();

  auto* groundObj = Child(root, "Ground", {0, kGroundY, 0});
  groundObj->AddComponent<engine::MeshRenderer>(GroundPlane(), SceneryProps::GroundMaterial(glm::vec4(ground, 1)));

  // The battlefield: a lighter slab on a darker kerb, a soft shade around it, stripes on top.
  auto* field = Child(root, "Field", {0, 0, 0});
  const float bandWidth = 0.75f;
  // The shade's colours are baked into its vertices, so it is cached by environment, unlike the
  // slabs, which take their colour from a material. It starts 0.14 out, at the kerb's edge, and
  // fades to nothing over the band's width.
  auto band = [&] {
    auto& bands = PerEngine<struct FieldBands, std::map<std::string, MeshPtr>>();
    auto& m = bands[data.environmentName];
    if (!m)
      m = SceneryProps::SoftBand(SceneryLayout::FieldHalfSize() + glm::vec2(0.14f), SceneryLayout::kFieldCorner + 0.14f,
                                 bandWidth, glm::vec4(ground * 0.45f, 0.3f), glm::vec4(ground * 0.45f, 0));
    return m;
  }();
  Child(*field, "Shade", {0, kBandY, 0})
      ->AddComponent<engine::MeshRenderer>(band, ToonPalette::Overlay(glm::vec4(1)));
  // Larger than the pitch by 0.14 and slightly lower, so just its rim shows.
  Child(*field, "Kerb", {0, kRimY, 0})
      ->AddComponent<engine::MeshRenderer>(FieldSlab(0.14f, 0.1f), SceneryProps::GroundMaterial(glm::vec4(ground * 0.8f, 1)));
  Child(*field, "Pitch", {0, kFieldY, 0})
      ->AddComponent<engine::MeshRenderer>(FieldSlab(0, 0.1f),
                                           SceneryProps::GroundMaterial(glm::vec4(FieldColor(ground, flavour), 1)));
  Child(*field, "Marks", {0, kMarkY, 0})->AddComponent<engine::MeshRenderer>(FieldMarks(), ToonPalette::Overlay(glm::vec4(1)));
  // Runs once the four layers exist; the details and props added later keep their own shadow
  // setting.
  for (auto* r : field->GetComponentsInChildren<engine::MeshRenderer>(true)) r->castShadow = false;

  const auto& plan = PlanOf(data);
  const Details& details = DetailsOf(data, plan);
  auto* detailObj = Child(root, "Details", {0, 0, 0});
  // Lifted just off the ground but still under the field's shade. The material repeats the
  // ground's colour, so the patches differ from it by their vertex shades alone.
  Child(*detailObj, "Patches", {0, kGroundY + 0.002f, 0})
      ->AddComponent<engine::MeshRenderer>(details.patches, SceneryProps::GroundMaterial(glm::vec4(ground, 1)));
  detailObj->AddComponent<engine::MeshRenderer>(details.pieces, SceneryProps::PieceMaterial());

  // One material made before the loop and shared by the ground-tinted props.
  const auto tinted = ToonPalette::Toon(glm::vec4(glm::min(ground * 1.04f, glm::vec3(1)), 1));
  for (const PropPlacement& p : plan) {
    if (p.kind == "detail") continue;
    const SceneryShape& shape = SceneryProps::Get(p.kind, p.variant, flavour);
    auto* o = Child(root, "Prop." + p.kind, p.position);
    o->GetTransform().SetLocalRotation(engine::math::Euler(0, p.yaw, 0));
    o->GetTransform().SetLocalScale(glm::vec3(p.scale));
    o->AddComponent<engine::MeshRenderer>(shape.mesh, shape.groundTinted ? tinted : SceneryProps::PieceMaterial());
    if (shape.shadowRadius > 0) {
      auto* s = o->AddComponent<engine::BlobShadow>();
      // The shape gives its radius unscaled, so the prop's scale is applied here: 0.5 at scale 1.2
      // gives 0.6.
      s->radius = shape.shadowRadius * p.scale;
      s->opacity = 0.35f;
    }
  }
}

void RegisterEnvironmentTemplates() {
  TemplateLibrary::Register(TemplateLibrary::kEnvironment, [](engine::SceneObject& root, const engine::DataAsset* source) {
    // The cast gives null for a null source or another asset type, and then nothing is built.
    if (auto* data = dynamic_cast<const EnvironmentData*>(source)) EnvironmentTemplate::Build(root, *data);
  });
}
