#include "game/art/SceneryLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/data/EnvironmentData.h"
#include "game/data/BoardShape.h"

namespace {

// The main scene's camera (kept in step with the main scene): the layout fills what it sees.
const glm::vec3 kCamPos{0, 11.5f, -10.f};
const glm::vec3 kCamTarget{0, 0, -0.3f};
constexpr float kCamFov = 55;            // vertical, degrees
constexpr float kCamAspect = 9.f / 16;   // portrait phone
constexpr float kSlotReach = 0.62f;      // slot disc radius and its highlight

// How many of each kind an environment gets, for a screen of scenery that feels full.
int CountOf(const std::string& kind) {
  static const std::map<std::string, int> counts = {
      {"tree", 18}, {"bush", 14}, {"flower", 18}, {"rock", 10}, {"cactus", 16}, {"bones", 6},
      {"dune", 10}, {"pine", 24}, {"ice", 10},    {"snowdrift", 10}, {"snowman", 2}};
  auto it = counts.find(kind);
  return it == counts.end() ? 10 : it->second;
}

float RectDistance(glm::vec2 p, glm::vec2 half) {
  const glm::vec2 d = glm::max(glm::abs(p) - half, glm::vec2(0));
  return glm::length(d);
}

}  // namespace

glm::vec2 SceneryLayout::BoardsHalfSize() {
  glm::vec2 h(0);
  for (auto team : {ChampionOrigin::Team::Player, ChampionOrigin::Team::Enemy})
    for (int i = 0; i < BoardShape::kSlotCount; ++i) {
      const glm::vec3 p = BoardShape::SlotPosition(team, i);
      h = glm::max(h, glm::vec2(std::abs(p.x), std::abs(p.z)));
    }
  return h + glm::vec2(kSlotReach);
}

glm::vec2 SceneryLayout::FieldHalfSize() { return BoardsHalfSize() + glm::vec2(0.55f, 0.65f); }

uint64_t SceneryLayout::Random::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
float SceneryLayout::Random::Value() { return float(Next() >> 40) / float(1ull << 24); }
float SceneryLayout::Random::Range(float a, float b) { return a + (b - a) * Value(); }
int SceneryLayout::Random::Below(int n) { return n > 0 ? int(Next() % uint64_t(n)) : 0; }

uint64_t SceneryLayout::Seed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool SceneryLayout::ClearOfField(glm::vec2 xz, float radius, float height) {
  if (height >= kCamPos.y - 0.5f) return false;
  const glm::vec2 keep = FieldHalfSize() + glm::vec2(kKeepOut);
  // The top seen from the camera lands on the ground further away, and bigger.
  const float k = kCamPos.y / (kCamPos.y - height);
  const glm::vec2 cam(kCamPos.x, kCamPos.z);
  const glm::vec2 top = cam + (xz - cam) * k;
  for (int i = 0; i <= 6; ++i) {
    const float t = float(i) / 6.f;
    if (RectDistance(glm::mix(xz, top, t), keep) < radius * (1.f + (k - 1.f) * t)) return false;
  }
  return true;
}

glm::vec3 SceneryLayout::GroundAtScreen(glm::vec2 ndc) {
  const glm::vec3 f = glm::normalize(kCamTarget - kCamPos);
  const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
  const glm::vec3 u = glm::cross(f, r);
  const float t = std::tan(glm::radians(kCamFov) * 0.5f);
  glm::vec3 d = f + r * (ndc.x * t * kCamAspect) + u * (ndc.y * t);
  if (d.y > -0.05f) d.y = -0.05f;  // above the horizon: the far ground instead
  return kCamPos + d * (-kCamPos.y / d.y);
}

std::vector<PropPlacement> SceneryLayout::Plan(const EnvironmentData& env) {
  Random rng{Seed(env.environmentName)};
  const SceneryFlavour flavour = SceneryProps::FlavourOf(env.groundColor);

  // Big pieces first so the small ones fill the gaps between them.
  struct Want {
    std::string kind;
    float radius;
    int count;
  };
  std::vector<Want> wants;
  for (const std::string& raw : env.props) {
    const std::string kind = SceneryProps::Resolve(raw);
    auto same = std::find_if(wants.begin(), wants.end(), [&](const Want& w) { return w.kind == kind; });
    if (same != wants.end()) continue;
    wants.push_back({kind, SceneryProps::Get(kind, 0, flavour).radius, CountOf(kind)});
  }
  std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.radius > b.radius; });
  wants.push_back({"detail", SceneryProps::Get("detail", 0, flavour).radius, 30});

  std::vector<PropPlacement> out;
  for (const Want& w : wants) {
    const int variants = SceneryProps::Variants(w.kind);
    const bool detail = w.kind == "detail";
    for (int n = 0; n < w.count; ++n) {
      const int variant = rng.Below(variants);
      const SceneryShape& shape = SceneryProps::Get(w.kind, variant, flavour);
      for (int attempt = 0; attempt < 40; ++attempt) {
        // Spread evenly over the screen, a little past its edges so pieces are cut by the frame.
        const glm::vec2 ndc(rng.Range(-1.25f, 1.25f), rng.Range(-1.08f, 1.05f));
        const glm::vec3 p = GroundAtScreen(ndc);
        const float scale = detail ? rng.Range(0.8f, 1.3f) : rng.Range(0.85f, 1.15f);
        const float radius = shape.radius * scale, height = shape.height * scale;
        if (!ClearOfField({p.x, p.z}, radius, height)) continue;
        // Keep the top of the screen readable behind the level and progress bar, and nothing
        // tall right under the camera, where it would loom.
        if (height > 1.2f && ndc.y > 0.5f && std::abs(ndc.x) < 0.7f) continue;
        if (height > 0.6f && ndc.y < -0.8f) continue;
        bool free = true;
        for (const PropPlacement& o : out) {
          // Small things may sit close; low mounds let props stand on their flanks.
          const bool mound = w.kind == "dune" || w.kind == "snowdrift" || o.kind == "dune" || o.kind == "snowdrift";
          const float gap = (detail || o.kind == "detail") ? 0.5f : mound ? 0.45f : 0.85f;
          if (glm::length(glm::vec2(p.x - o.position.x, p.z - o.position.z)) < (radius + o.radius) * gap) {
            free = false;
            break;
          }
        }
        if (!free) continue;
        out.push_back({w.kind, variant, {p.x, 0, p.z}, rng.Range(0.f, 360.f), scale, radius, height});
        break;
      }
    }
  }
  return out;
}
