/*
 * Builds the scenery meshes from coloured primitives, and the ground shapes from a rounded
 * outline. Get is the way in for props: it resolves the name, wraps the variant into range and
 * looks in a per-engine cache, calling Make and the matching builder only on a miss. Builders
 * return the mesh with hand-written measurements, and the layout uses the radius and height to
 * space props, so they must change together with the geometry. RoundedSlab and SoftBand share
 * Outline for their points and Tri for facing, and return a new mesh on each call.
 */
#include "game/art/SceneryProps.h"

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/art/ToonPalette.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::Mesh;
using engine::MeshBuilder;
using MeshPtr = std::shared_ptr<Mesh>;
using V4 = glm::vec4;

// Angles are in degrees: 90 about Z lays an upright capsule along X.
glm::quat Euler(float x, float y, float z) { return engine::math::Euler(x, y, z); }

// Leaves, bark and stone of the scenery, linear RGBA.
const V4 kLeaf{0.3f, 0.62f, 0.22f, 1}, kLeafLight{0.45f, 0.74f, 0.28f, 1}, kLeafDark{0.2f, 0.47f, 0.2f, 1};
const V4 kBark{0.5f, 0.32f, 0.19f, 1}, kBarkDark{0.38f, 0.25f, 0.17f, 1};
const V4 kPine{0.16f, 0.42f, 0.34f, 1}, kPineLight{0.22f, 0.52f, 0.4f, 1};
const V4 kSnow{0.96f, 0.98f, 1.f, 1}, kIce{0.58f, 0.86f, 1.f, 1}, kIceLight{0.8f, 0.95f, 1.f, 1};
const V4 kCactus{0.33f, 0.62f, 0.3f, 1}, kCactusDark{0.25f, 0.5f, 0.26f, 1};
const V4 kBone{0.96f, 0.93f, 0.84f, 1}, kInk{0.12f, 0.09f, 0.12f, 1};
const V4 kPink{1.f, 0.5f, 0.68f, 1}, kYellow{1.f, 0.84f, 0.28f, 1}, kWhite{1.f, 1.f, 0.95f, 1};
const V4 kPurple{0.68f, 0.5f, 1.f, 1}, kRed{0.92f, 0.25f, 0.22f, 1}, kOrange{1.f, 0.55f, 0.15f, 1};

// Green ground, and a value not listed here, gets the neutral grey.
V4 RockColor(SceneryFlavour f) {
  switch (f) {
    case SceneryFlavour::Sand: return {0.8f, 0.52f, 0.36f, 1};
    case SceneryFlavour::Snow: return {0.55f, 0.62f, 0.73f, 1};
    default: return {0.6f, 0.62f, 0.64f, 1};
  }
}

// `scale` squashes the finished sphere, so the real half height is r * scale.y: a 0.4 snow cap
// scaled by 0.32 rises only 0.128. Low `seg` and `rings` leave visible facets, which the rocks
// use.
MeshBuilder& Ball(MeshBuilder& b, float r, glm::vec3 at, V4 c, glm::vec3 scale = glm::vec3(1), int seg = 10,
                  int rings = 7) {
  return b.Add(*Mesh::Sphere(r, seg, rings), at, {}, scale, c);
}

SceneryShape Tree(int v) {
  MeshBuilder b;
  b.Add(*Mesh::Cylinder(0.16f, 1.3f, 8), {0, 0.65f, 0}, {}, glm::vec3(1), kBark);
  b.Add(*Mesh::Cone(0.3f, 0.35f, 8), {0, 0.17f, 0}, {}, glm::vec3(1), kBarkDark);
  // The height covers the upper ball, 2.45 + 0.58 = 3.03.
  if (v == 1) {  // tall, two tiers
    Ball(b, 0.78f, {0, 1.65f, 0}, kLeaf);
    Ball(b, 0.58f, {0.05f, 2.45f, 0.05f}, kLeafLight);
    Ball(b, 0.42f, {-0.55f, 1.4f, 0.2f}, kLeafDark);
    return {b.Build(), 0.95f, 3.05f, 0.9f};
  }
  Ball(b, 0.85f, {0, 1.75f, 0}, kLeaf);
  Ball(b, 0.58f, {-0.55f, 1.45f, 0.15f}, kLeafDark);
  Ball(b, 0.6f, {0.55f, 1.5f, -0.1f}, kLeafDark);
  Ball(b, 0.55f, {0.1f, 2.3f, 0.08f}, kLeafLight);
  if (v == 2)  // fruit
    for (glm::vec3 p : {glm::vec3(0.5f, 1.9f, 0.55f), glm::vec3(-0.35f, 2.05f, 0.7f), glm::vec3(0.05f, 1.45f, 0.85f),
                        glm::vec3(-0.8f, 1.7f, 0.3f), glm::vec3(0.85f, 1.6f, 0.2f)})
      Ball(b, 0.1f, p, kRed, glm::vec3(1), 8, 6);
  // Radius and height follow the crown: the side ball reaches 0.55 + 0.6 = 1.15 and the top ball
  // 2.3 + 0.55 = 2.85. Fruit stays inside both, so variants 0 and 2 share them.
  return {b.Build(), 1.15f, 2.85f, 1.05f};
}

SceneryShape Bush(int v) {
  MeshBuilder b;
  Ball(b, 0.42f, {0, 0.3f, 0}, kLeaf);
  Ball(b, 0.3f, {-0.38f, 0.2f, 0.1f}, kLeafDark);
  Ball(b, 0.32f, {0.36f, 0.22f, -0.05f}, kLeafLight);
  if (v == 1)
    for (glm::vec3 p : {glm::vec3(0.15f, 0.62f, 0.25f), glm::vec3(-0.3f, 0.42f, 0.3f), glm::vec3(0.45f, 0.4f, 0.2f),
                        glm::vec3(-0.1f, 0.5f, -0.3f)})
      Ball(b, 0.07f, p, kPink, glm::vec3(1), 8, 6);
  return {b.Build(), 0.72f, 0.75f, 0.6f};
}

// `at` is the foot of the stem and `h` its length. Cylinders are centred on their middle, hence
// the lift by half of `h`.
void Flower(MeshBuilder& b, glm::vec3 at, float h, V4 petal) {
  b.Add(*Mesh::Cylinder(0.025f, h, 5), at + glm::vec3(0, h * 0.5f, 0), {}, glm::vec3(1), kLeafDark);
  const glm::vec3 head = at + glm::vec3(0, h, 0);
  for (int i = 0; i < 5; ++i) {
    // 1.2566 is a fifth of a full turn in radians, so the five petals stand 72 degrees apart.
    const float a = float(i) * 1.2566f;
    // A few pixels on screen: the smallest balls that still read as round.
    Ball(b, 0.065f, head + glm::vec3(std::cos(a) * 0.08f, 0, std::sin(a) * 0.08f), petal, {1, 0.6f, 1}, 6, 4);
  }
  Ball(b, 0.055f, head + glm::vec3(0, 0.02f, 0), kYellow, glm::vec3(1), 6, 4);
}

SceneryShape FlowerPatch(int v) {
  const V4 petals[] = {kPink, kWhite, kYellow, kPurple};
  // The second colour is the next in the list, wrapping at the end: variant 3 is purple with pink.
  // `v` must not be negative, which Get ensures.
  const V4 petal = petals[v % 4], other = petals[(v + 1) % 4];
  MeshBuilder b;
  // Each blade is 0.26 high and centred at 0.12, so its base sits 0.01 below the ground and no gap
  // shows.
  for (glm::vec3 p : {glm::vec3(-0.18f, 0, 0.1f), glm::vec3(0.22f, 0, -0.05f), glm::vec3(0.02f, 0, -0.25f)})
    b.Add(*Mesh::Cone(0.06f, 0.26f, 4), p + glm::vec3(0, 0.12f, 0), Euler(0, 45, 0), glm::vec3(1), kLeafLight);
  Flower(b, {0, 0, 0}, 0.42f, petal);
  Flower(b, {0.28f, 0, 0.18f}, 0.32f, petal);
  Flower(b, {-0.3f, 0, -0.12f}, 0.36f, other);
  Flower(b, {0.05f, 0, 0.32f}, 0.26f, petal);
  return {b.Build(), 0.45f, 0.5f, 0};
}

SceneryShape Rock(int v, SceneryFlavour f) {
  const V4 c = RockColor(f), dark = c * V4(0.82f, 0.82f, 0.85f, 1);
  MeshBuilder b;
  // Holds for the round boulder; the two other shapes below set their own, and sandstone returns
  // before it is used.
  float top = 0.6f;
  if (f == SceneryFlavour::Sand) {  // layered sandstone with flat tops
    // The clamp also catches alpha, which the factor would raise from 1 to 1.08.
    const V4 band = c * V4(0.85f, 0.8f, 0.8f, 1), light = glm::min(c * 1.08f, V4(1));
    const float s = v == 1 ? 1.25f : v == 2 ? 0.7f : 1.f;
    b.Add(*Mesh::RoundedBox({0.95f * s, 0.32f * s, 0.8f * s}, 0.1f * s, 2), {0, 0.14f * s, 0}, Euler(0, 10, 0),
          glm::vec3(1), band);
    b.Add(*Mesh::RoundedBox({0.75f * s, 0.3f * s, 0.62f * s}, 0.1f * s, 2), {0.05f * s, 0.43f * s, 0.02f * s},
          Euler(0, 25, 0), glm::vec3(1), c);
    // The smallest stack does without the third slab, and so the height differs: 0.7 + 0.13 = 0.83
    // with it, 0.43 + 0.15 = 0.58 without, both times `s`.
    if (v != 2)
      b.Add(*Mesh::RoundedBox({0.45f * s, 0.26f * s, 0.4f * s}, 0.08f * s, 2), {-0.05f * s, 0.7f * s, 0},
            Euler(0, 40, 0), glm::vec3(1), light);
    // Only the position follows `s`; this loose stone keeps its size, so it looks large beside the
    // small stack and small beside the big one.
    b.Add(*Mesh::RoundedBox({0.32f, 0.22f, 0.3f}, 0.07f, 2), {0.62f * s, 0.1f, 0.35f * s}, Euler(0, 30, 0),
          glm::vec3(1), band);
    return {b.Build(), 0.78f * s, (v != 2 ? 0.83f : 0.58f) * s, 0.7f * s};
  }
  if (v == 1) {  // upright boulder
    b.Add(*Mesh::RoundedBox({0.9f, 0.6f, 0.75f}, 0.2f, 2), {0, 0.22f, 0}, Euler(10, 25, -12), glm::vec3(1), c);
    b.Add(*Mesh::RoundedBox({0.45f, 0.4f, 0.42f}, 0.12f, 2), {0.5f, 0.1f, 0.3f}, Euler(-8, 50, 14), glm::vec3(1), dark);
    top = 0.65f;
    if (f == SceneryFlavour::Snow) Ball(b, 0.4f, {-0.05f, 0.55f, 0}, kSnow, {1.1f, 0.32f, 0.9f});
  } else if (v == 2) {  // low pile
    Ball(b, 0.4f, {-0.2f, 0.12f, 0}, c, {1.2f, 0.6f, 1}, 7, 5);
    Ball(b, 0.3f, {0.3f, 0.1f, 0.15f}, dark, {1.1f, 0.7f, 1}, 7, 5);
    Ball(b, 0.22f, {0.1f, 0.08f, -0.3f}, c, {1, 0.8f, 1}, 6, 5);
    top = 0.35f;
    if (f == SceneryFlavour::Snow) Ball(b, 0.34f, {-0.2f, 0.32f, 0}, kSnow, {1.2f, 0.3f, 1});
  } else {
    Ball(b, 0.5f, {0, 0.22f, 0}, c, {1.15f, 0.8f, 0.95f}, 8, 5);
    Ball(b, 0.26f, {0.52f, 0.08f, 0.22f}, dark, {1, 0.75f, 1}, 7, 5);
    if (f == SceneryFlavour::Snow) Ball(b, 0.45f, {0, 0.52f, 0}, kSnow, {1.1f, 0.3f, 1});
    if (f == SceneryFlavour::Green)  // moss
      Ball(b, 0.3f, {-0.2f, 0.5f, 0.05f}, kLeafLight, {1.2f, 0.3f, 1}, 8, 5);
  }
  return {b.Build(), 0.75f, top, 0.7f};
}

SceneryShape Cactus(int v) {
  MeshBuilder b;
  if (v == 1) {  // barrel
    Ball(b, 0.4f, {0, 0.34f, 0}, kCactus, {1, 1.05f, 1}, 10, 8);
    for (glm::vec3 p : {glm::vec3(0, 0.78f, 0), glm::vec3(0.14f, 0.74f, 0.1f), glm::vec3(-0.12f, 0.74f, -0.08f)})
      Ball(b, 0.08f, p, kYellow, glm::vec3(1), 7, 5);
    return {b.Build(), 0.5f, 0.85f, 0.45f};
  }
  b.Add(*Mesh::Capsule(0.23f, 2.0f, 10), {0, 1.0f, 0}, {}, glm::vec3(1), kCactus);
  // An arm is an elbow: one capsule laid along X out of the trunk, then an upright one near its
  // outer end.
  b.Add(*Mesh::Capsule(0.14f, 0.6f, 8), {0.32f, 0.95f, 0}, Euler(0, 0, 90), glm::vec3(1), kCactusDark);
  b.Add(*Mesh::Capsule(0.14f, 0.75f, 8), {0.55f, 1.25f, 0}, {}, glm::vec3(1), kCactus);
  // Variant 0 has arms on both sides, variant 2 only the one above.
  if (v == 0) {
    b.Add(*Mesh::Capsule(0.12f, 0.5f, 8), {-0.28f, 0.75f, 0}, Euler(0, 0, 90), glm::vec3(1), kCactusDark);
    b.Add(*Mesh::Capsule(0.12f, 0.55f, 8), {-0.48f, 0.95f, 0}, {}, glm::vec3(1), kCactus);
  }
  Ball(b, 0.1f, {0, 2.02f, 0}, kPink, glm::vec3(1), 8, 6);
  return {b.Build(), 0.75f, 2.1f, 0.55f};
}

SceneryShape Bones(int v) {
  MeshBuilder b;
  // `at` is the middle of the bone. `dir` is half its length along the turned axis, so a bone of
  // 0.6 gets a pair of knobs 0.3 away at either end.
  auto bone = [&](glm::vec3 at, float yaw, float len) {
    const glm::quat q = Euler(0, yaw, 90);
    b.Add(*Mesh::Capsule(0.05f, len, 6), at, q, glm::vec3(1), kBone);
    const glm::vec3 dir = q * glm::vec3(0, len * 0.5f, 0);
    for (float s : {-1.f, 1.f})
      for (float side : {-0.05f, 0.05f})
        Ball(b, 0.065f, at + dir * s + q * glm::vec3(side, 0, 0), kBone, glm::vec3(1), 6, 5);
  };
  if (v == 1) {  // ribs of some big beast
    b.Add(*Mesh::Capsule(0.06f, 1.2f, 6), {0, 0.05f, 0}, Euler(0, 0, 90), glm::vec3(1), kBone);
    for (int i = 0; i < 4; ++i) {
      // Four pairs of ribs from x = -0.36 to 0.36, shrinking from 0.42 to 0.27 along the spine;
      // `s` mirrors each rib and its lean to the other side.
      const float x = -0.36f + 0.24f * float(i), h = 0.42f - 0.05f * float(i);
      for (float s : {-1.f, 1.f})
        b.Add(*Mesh::Capsule(0.04f, h * 1.3f, 6), {x, h * 0.45f, 0.17f * s}, Euler(28.f * s, 0, 0), glm::vec3(1),
              kBone);
    }
    return {b.Build(), 0.7f, 0.5f, 0.45f};
  }
  Ball(b, 0.22f, {0, 0.2f, 0}, kBone, {1, 0.9f, 1.1f}, 10, 8);
  b.Add(*Mesh::RoundedBox({0.26f, 0.1f, 0.18f}, 0.04f, 2), {0, 0.06f, 0.12f}, {}, glm::vec3(1), kBone);
  for (float s : {-1.f, 1.f}) Ball(b, 0.06f, {0.085f * s, 0.23f, 0.2f}, kInk, glm::vec3(1), 6, 5);
  // The skull looks along +Z, so these two cross behind it, turned 35 degrees to either side.
  bone({0.1f, 0.04f, -0.3f}, 35, 0.6f);
  bone({-0.05f, 0.04f, -0.3f}, -35, 0.6f);
  return {b.Build(), 0.65f, 0.42f, 0.35f};
}

// Dunes and drifts take the ground's colour from their material; the mesh only shades them.
SceneryShape Mound(int v, bool drift) {
  MeshBuilder b;
  // Factors rather than colours: 1.05 makes the crown a little brighter than the ground, 0.93
  // makes the flanks a little darker.
  const V4 top{1.05f, 1.05f, 1.05f, 1}, base{0.93f, 0.93f, 0.95f, 1};
  if (drift) {
    // Unit balls flattened and sunk, so that only a low cap shows: the top is at 0.55 - 0.12 =
    // 0.43. The returned radius is the flank's reach, 0.95 + 0.8 = 1.75.
    Ball(b, 1, {0, -0.12f, 0}, top, {1.4f, 0.55f, 0.95f}, 16, 9);
    Ball(b, 1, {0.95f, -0.15f, 0.35f}, base, {0.8f, 0.42f, 0.65f}, 14, 8);
    if (v == 1) Ball(b, 1, {-0.9f, -0.15f, -0.2f}, base, {0.7f, 0.35f, 0.6f}, 14, 8);
    return {b.Build(), 1.75f, 0.45f, 0, true};
  }
  // Measured in the same way: 0.85 - 0.2 = 0.65 high and 1.7 + 1.5 = 3.2 wide from the middle.
  Ball(b, 1, {0, -0.2f, 0}, top, {2.6f, 0.85f, 1.6f}, 18, 10);
  Ball(b, 1, {1.7f, -0.25f, 0.6f}, base, {1.5f, 0.55f, 1.1f}, 16, 9);
  if (v == 1) Ball(b, 1, {-1.6f, -0.25f, -0.4f}, base, {1.3f, 0.5f, 1.0f}, 16, 9);
  return {b.Build(), 3.2f, 0.65f, 0, true};
}

SceneryShape Pine(int v, SceneryFlavour f) {
  MeshBuilder b;
  const bool snowy = f == SceneryFlavour::Snow;
  const float s = v == 1 ? 0.8f : 1.f;  // a younger, smaller tree
  b.Add(*Mesh::Cylinder(0.13f * s, 0.7f * s, 8), {0, 0.35f * s, 0}, {}, glm::vec3(1), kBarkDark);
  // `y` is the middle of a cone, and the tiers overlap so that no trunk shows between them: the
  // first ends at 1.05 + 0.525 = 1.575, the second begins at 1.65 - 0.475 = 1.175.
  const float tiers[3][3] = {{0.95f, 1.05f, 1.05f}, {0.75f, 0.95f, 1.65f}, {0.52f, 0.85f, 2.2f}};  // r, h, y
  for (int i = 0; i < 3; ++i) {
    const float r = tiers[i][0] * s, h = tiers[i][1] * s, y = tiers[i][2] * s;
    b.Add(*Mesh::Cone(r, h, 9), {0, y, 0}, Euler(0, 20.f * float(i), 0), glm::vec3(1), i == 1 ? kPineLight : kPine);
    if (snowy) {  // a flatter cap sharing the tier's tip, so it sits just outside the needles
      // Halfway down from the tip the tier is 0.5 * r wide, so 0.56 * r stays outside it. For the
      // lowest tier at full size the tip is at 1.575 and the cap is 0.525 high, which puts its
      // middle at 1.3125, plus the lift of 0.005.
      const float ch = h * 0.5f;
      b.Add(*Mesh::Cone(r * 0.56f, ch, 9), {0, y + h * 0.5f - ch * 0.5f + 0.005f, 0}, Euler(0, 20.f * float(i), 0),
            glm::vec3(1), kSnow);
    }
  }
  return {b.Build(), 1.0f * s, 2.65f * s, 0.85f * s};
}

SceneryShape Ice(int v) {
  MeshBuilder b;
  struct Shard {
    glm::vec3 at;
    float r, h;
    glm::vec3 tilt;
  };
  const Shard shards[] = {{{0, 0, 0}, 0.2f, 1.1f, {0, 0, 0}},
                          {{0.25f, 0, 0.1f}, 0.15f, 0.75f, {0, 30, -22}},
                          {{-0.22f, 0, -0.05f}, 0.14f, 0.65f, {0, 10, 26}},
                          {{0.05f, 0, -0.25f}, 0.12f, 0.5f, {-28, 0, 0}},
                          {{-0.1f, 0, 0.25f}, 0.1f, 0.4f, {25, 0, 8}}};
  // The shards are listed from tallest to shortest and the smaller cluster takes the first three,
  // so reordering them changes variant 1.
  const int count = v == 1 ? 3 : 5;
  for (int i = 0; i < count; ++i) {
    const Shard& s = shards[i];
    const glm::quat q = Euler(s.tilt.x, s.tilt.y, s.tilt.z);
    // The offset is turned with the shard, which keeps its foot at `at` however far it leans.
    // Using 0.45 of the height instead of half buries the base a little: 0.055 for the tallest.
    b.Add(*Mesh::Cone(s.r, s.h, 5), s.at + q * glm::vec3(0, s.h * 0.45f, 0), q, glm::vec3(1),
          i % 2 ? kIceLight : kIce);
  }
  Ball(b, 0.35f, {0, 0, 0}, kSnow, {1.2f, 0.35f, 1.1f}, 9, 6);
  return {b.Build(), 0.55f, 1.05f, 0.45f};
}

// There is one variant, so the argument is ignored. The balls sink into each other, the upper two
// between 1.19 and 1.31, and the scarf at 1.2 covers that seam.
SceneryShape Snowman(int) {
  MeshBuilder b;
  Ball(b, 0.45f, {0, 0.4f, 0}, kSnow, glm::vec3(1), 12, 9);
  Ball(b, 0.33f, {0, 0.98f, 0}, kSnow, glm::vec3(1), 12, 9);
  Ball(b, 0.24f, {0, 1.43f, 0}, kSnow, glm::vec3(1), 12, 9);
  b.Add(*Mesh::Cylinder(0.27f, 0.09f, 12), {0, 1.2f, 0}, {}, glm::vec3(1), kRed);
  b.Add(*Mesh::Box({0.1f, 0.3f, 0.04f}), {0.14f, 1.08f, 0.26f}, Euler(0, 0, 12), glm::vec3(1), kRed);
  b.Add(*Mesh::Cone(0.05f, 0.22f, 6), {0, 1.43f, 0.3f}, Euler(90, 0, 0), glm::vec3(1), kOrange);
  for (float s : {-1.f, 1.f}) Ball(b, 0.035f, {0.08f * s, 1.5f, 0.21f}, kInk, glm::vec3(1), 6, 4);
  for (float y : {0.85f, 1.0f}) Ball(b, 0.035f, {0, y, 0.32f}, kInk, glm::vec3(1), 6, 4);
  b.Add(*Mesh::Cylinder(0.02f, 0.55f, 5), {0.42f, 1.05f, 0}, Euler(0, 0, -60), glm::vec3(1), kBarkDark);
  b.Add(*Mesh::Cylinder(0.02f, 0.55f, 5), {-0.42f, 1.05f, 0}, Euler(0, 0, 60), glm::vec3(1), kBarkDark);
  return {b.Build(), 0.55f, 1.7f, 0.45f};
}

// Ground detail too small to carry a shadow: grass tufts, pebbles.
SceneryShape Detail(int v, SceneryFlavour f) {
  MeshBuilder b;
  if (f == SceneryFlavour::Green) {
    // On grass the variant only changes the shade; on sand and snow it adds a third pebble.
    const V4 c = v == 1 ? kLeafLight : kLeaf;
    b.Add(*Mesh::Cone(0.07f, 0.3f, 4), {0, 0.13f, 0}, Euler(0, 45, 0), glm::vec3(1), c);
    b.Add(*Mesh::Cone(0.06f, 0.22f, 4), {0.1f, 0.09f, 0.04f}, Euler(0, 10, -20), glm::vec3(1), c);
    b.Add(*Mesh::Cone(0.06f, 0.24f, 4), {-0.09f, 0.1f, -0.02f}, Euler(0, 30, 22), glm::vec3(1), c);
  } else {
    const V4 c = f == SceneryFlavour::Snow ? V4(0.7f, 0.76f, 0.86f, 1) : V4(0.72f, 0.55f, 0.38f, 1);
    Ball(b, 0.09f, {0, 0.03f, 0}, c, {1.2f, 0.7f, 1}, 6, 4);
    Ball(b, 0.06f, {0.14f, 0.02f, 0.05f}, c, {1, 0.7f, 1}, 6, 4);
    if (v == 1) Ball(b, 0.05f, {-0.1f, 0.02f, 0.1f}, c, {1, 0.7f, 1}, 6, 4);
  }
  return {b.Build(), 0.22f, 0.3f, 0};
}

// Keep this in step with Make. A name listed here without a branch there becomes a rock, and a
// branch there without a name here is not reached through Get, because Resolve has already
// replaced the name.
const char* const kKnown[] = {"tree", "bush", "flower", "rock", "cactus", "bones", "dune",
                              "pine", "ice", "snowdrift", "snowman", "detail"};

SceneryShape Make(const std::string& kind, int v, SceneryFlavour f) {
  if (kind == "tree") return Tree(v);
  if (kind == "bush") return Bush(v);
  if (kind == "flower") return FlowerPatch(v);
  if (kind == "cactus") return Cactus(v);
  if (kind == "bones") return Bones(v);
  if (kind == "dune") return Mound(v, false);
  if (kind == "snowdrift") return Mound(v, true);
  if (kind == "pine") return Pine(v, f);
  if (kind == "ice") return Ice(v);
  if (kind == "snowman") return Snowman(v);
  if (kind == "detail") return Detail(v, f);
  return Rock(v, f);
}

// Adds triangle (a, b, c) of `m`, turned so that its front faces along `n`.
void Tri(engine::Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 n) {
  const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // The cross product gives the side that the current order faces; if it points away from `n`,
  // swapping two corners turns the triangle over. Callers can thus pass corners in either order,
  // and `n` need not have unit length.
  if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corner centres and outward directions (XZ) around a rounded rectangle, counter-clockwise.
std::vector<std::pair<glm::vec2, glm::vec2>> Outline(glm::vec2 half, float radius, int perCorner) {
  // A radius above the shorter half size would push the corner centres past each other. With
  // halves of 1 and 0.5, a radius of 0.9 becomes 0.5 and the short sides turn into half circles.
  radius = std::min(radius, std::min(half.x, half.y));
  std::vector<std::pair<glm::vec2, glm::vec2>> out;
  const glm::vec2 c(half.x - radius, half.y - radius);
  const glm::vec2 centres[4] = {{c.x, c.y}, {-c.x, c.y}, {-c.x, -c.y}, {c.x, -c.y}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= perCorner; ++i) {
      // 1.5707964 is a quarter turn: corner 1 at step 3 of 6 gives 1.5 quarters, or 135 degrees.
      // Both ends of a corner are included, so 6 steps make 7 points a corner and 28 in all, and
      // the straight sides are the gaps between corners. `perCorner` must be at least 1.
      const float a = (float(k) + float(i) / float(perCorner)) * 1.5707964f;
      out.push_back({centres[k], {std::cos(a), std::sin(a)}});
    }
  return out;
}
}  // namespace

bool SceneryProps::IsKnown(const std::string& kind) {
  for (const char* k : kKnown)
    if (kind == k) return true;
  return false;
}

// The match is exact, including case; anything else becomes a rock.
std::string SceneryProps::Resolve(const std::string& kind) { return IsKnown(kind) ? kind : "rock"; }

// The counts must agree with the variants the builders tell apart. They must also stay above zero,
// since Get divides by them.
int SceneryProps::Variants(const std::string& kind) {
  const std::string k = Resolve(kind);
  if (k == "tree" || k == "rock" || k == "cactus") return 3;
  if (k == "flower") return 4;
  if (k == "snowman") return 1;
  return 2;
}

const SceneryShape& SceneryProps::Get(const std::string& kind, int variant, SceneryFlavour flavour) {
  // The tag type only gives this cache its own slot among the engine's stores. Returned references
  // stay valid while other shapes are added, because a std::map does not move its elements.
  auto& cache = PerEngine<struct SceneryShapes, std::map<std::tuple<std::string, int, int>, SceneryShape>>();
  const std::string k = Resolve(kind);
  const int n = Variants(k);
  // Wraps negative numbers as well: with 3 variants, -1 gives -1, then 2, and stays 2.
  const int v = ((variant % n) + n) % n;
  // Only pieces with stone, snow or grass change with the flavour.
  const bool flavoured = k == "rock" || k == "pine" || k == "detail";
  // Other kinds share one entry under -1, so a tree is built once and not again for each flavour.
  auto key = std::make_tuple(k, v, flavoured ? int(flavour) : -1);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Make(k, v, flavour)).first;
  return it->second;
}

// Snow is tested first and needs a bright ground that is no redder than blue. Sand needs red over
// green over blue with a clear spread: {0.8, 0.6, 0.4} has a luma of 0.63 and a spread of 0.4, so
// it is sand. The rest, plain grey included, counts as green.
SceneryFlavour SceneryProps::FlavourOf(glm::vec3 g) {
  const float luma = 0.3f * g.r + 0.55f * g.g + 0.15f * g.b;
  if (luma > 0.75f && g.b >= g.r) return SceneryFlavour::Snow;
  if (g.r > g.g && g.g > g.b && g.r - g.b > 0.2f) return SceneryFlavour::Sand;
  return SceneryFlavour::Green;
}

// White leaves the colouring to the mesh's vertices, so differently coloured pieces can use the
// same material.
std::shared_ptr<engine::Material> SceneryProps::PieceMaterial() { return ToonPalette::Toon(glm::vec4(1)); }

std::shared_ptr<engine::Material> SceneryProps::GroundMaterial(glm::vec4 color) {
  auto& cache = PerEngine<struct GroundMaterials, std::map<std::tuple<int, int, int, int>, std::shared_ptr<engine::Material>>>();
  // Rounds a channel to 8-bit steps, so 0.5 becomes 128. Colours that round alike share the
  // material made for the first of them; exact floats as keys would split near-equal colours.
  auto q = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
  // A reference into the map: a new key starts as null, and the assignment below fills the cache
  // directly.
  auto& m = cache[{q(color.r), q(color.g), q(color.b), q(color.a)}];
  if (!m) {
    m = engine::Material::CreateToon(color, "Ground");
    m->SetFloat("_OtlWidth", 0);
    m->SetColor("_RimColor", glm::vec4(1, 1, 1, 0));  // grazing views would light the far ground up
    m->SetColor("_ShadeColor", glm::vec4(0.8f, 0.78f, 0.9f, 1));
  }
  return m;
}

// The top lies at y = 0 and the sides hang down by `thickness`; there is no underside. An outline
// of 28 points gives 1 + 28 + 56 = 85 vertices and 84 triangles.
std::shared_ptr<engine::Mesh> SceneryProps::RoundedSlab(glm::vec2 half, float cornerRadius, float thickness,
                                                        glm::vec4 color) {
  auto m = std::make_shared<engine::Mesh>();
  const auto ring = Outline(half, cornerRadius, 6);
  // Must repeat the clamp in Outline, whose centres were placed for the clamped radius; the raw
  // one would push the rim beyond `half`.
  const float r = std::min(cornerRadius, std::min(half.x, half.y));
  const auto n = static_cast<uint32_t>(ring.size());
  m->vertices.push_back({{0, 0, 0}, {0, 1, 0}, color});
  for (const auto& [c, d] : ring) m->vertices.push_back({{c.x + d.x * r, 0, c.y + d.y * r}, {0, 1, 0}, color});
  // A fan around the centre vertex 0; the modulo joins the last rim point back to the first.
  for (uint32_t i = 0; i < n; ++i) Tri(*m, 0, 1 + i, 1 + (i + 1) % n, {0, 1, 0});
  const auto side = static_cast<uint32_t>(m->vertices.size());
  for (const auto& [c, d] : ring) {
    const glm::vec3 p(c.x + d.x * r, 0, c.y + d.y * r), nrm(d.x, 0, d.y);
    // The rim points are added again with sideways normals. Shared with the top, they would have
    // one normal for both faces and blur the edge.
    m->vertices.push_back({p, nrm, color});
    m->vertices.push_back({p - glm::vec3(0, thickness, 0), nrm, color});
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = side + 2 * i, b = side + 2 * ((i + 1) % n);
    // The sum points outwards between the two neighbours; Tri looks only at its sign, so it is not
    // normalised.
    const glm::vec3 out = m->vertices[a].normal + m->vertices[b].normal;
    Tri(*m, a, a + 1, b, out);
    Tri(*m, b, a + 1, b + 1, out);
  }
  return m;
}

// A flat ring whose colour runs from `inner` at the outline to `outer` at `width` beyond it, with
// the middle left open. Given the same half sizes and corner radius as a slab, its inner edge
// follows the slab's rim.
std::shared_ptr<engine::Mesh> SceneryProps::SoftBand(glm::vec2 half, float cornerRadius, float width,
                                                     glm::vec4 inner, glm::vec4 outer) {
  auto m = std::make_shared<engine::Mesh>();
  const auto ring = Outline(half, cornerRadius, 6);
  const float r = std::min(cornerRadius, std::min(half.x, half.y));
  const auto n = static_cast<uint32_t>(ring.size());
  for (const auto& [c, d] : ring) {
    m->vertices.push_back({{c.x + d.x * r, 0, c.y + d.y * r}, {0, 1, 0}, inner});
    // Moves outwards from the same corner centre, so the band is equally wide along sides and
    // corners.
    m->vertices.push_back({{c.x + d.x * (r + width), 0, c.y + d.y * (r + width)}, {0, 1, 0}, outer});
  }
  for (uint32_t i = 0; i < n; ++i) {
    // Vertices come in pairs, the inner one at an even index and the outer one right after it; two
    // neighbouring pairs form a quad of two triangles.
    const uint32_t a = 2 * i, b = 2 * ((i + 1) % n);
    Tri(*m, a, a + 1, b, {0, 1, 0});
    Tri(*m, b, a + 1, b + 1, {0, 1, 0});
  }
  return m;
}
