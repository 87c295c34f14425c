#include "game/art/UnitModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ToonPalette.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::Mesh;
using engine::MeshBuilder;
using MeshPtr = std::shared_ptr<Mesh>;

// Meshes are made once per shape and shared by every unit.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
  auto& cache = PerEngine<struct UnitMeshes, std::map<std::string, MeshPtr>>();
  auto& m = cache[key];
  if (!m) m = make();
  return m;
}

// A figure drawn with fewer than this many pixels per figure unit (the board and the fight show
// ~50 upright, ~30 across) is drawn from its coarse meshes: fewer rings, segments only on the
// smallest parts, none reaching a pixel further or shorter than the full ones at this size. A
// figure singled out keeps its full meshes (its DrawGroup's fullDetail).
constexpr float kCoarseBelow = 70.f;

// A shape made at two details: `make(false)` the full mesh, `make(true)` its coarse stand-in.
MeshPtr CachedLod(const std::string& key, const std::function<MeshPtr(bool coarse)>& make) {
  return Cached(key, [&make] {
    MeshPtr full = make(false), coarse = make(true);
    if (coarse->TriangleCount() < full->TriangleCount()) full->coarse = coarse, full->coarseBelow = kCoarseBelow;
    return full;
  });
}

glm::quat Euler(float x, float y, float z) { return engine::math::Euler(x, y, z); }

constexpr float kBackWeaponReach = 0.36f;  // figure units a weapon on the back reaches sideways at most

engine::SceneObject* Bone(engine::SceneObject& parent, const char* name, glm::vec3 at) {
  auto* o = engine::CreateObject(name, &parent.GetTransform());
  o->GetTransform().SetLocalPosition(at);
  return o;
}

engine::MeshRenderer* Skin(engine::SceneObject& o, MeshPtr mesh, glm::vec4 color, UnitParts& parts) {
  auto* r = o.AddComponent<engine::MeshRenderer>(std::move(mesh), ToonPalette::Toon(color));
  parts.renderers.push_back(r);
  return r;
}

// A child piece with its own mesh (armour, eyes, trim), so colours stay separate materials.
void Piece(engine::SceneObject& bone, const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 at,
           glm::quat rot, UnitParts& parts, glm::vec3 scale = glm::vec3(1)) {
  auto* o = Bone(bone, name, at);
  o->GetTransform().SetLocalRotation(rot);
  o->GetTransform().SetLocalScale(scale);
  Skin(*o, std::move(mesh), color, parts);
}

// Weapon meshes grow along +Y from the grip at the origin.
MeshPtr WeaponMesh(const std::string& w) {
  return CachedLod("weapon." + w, [&w](bool coarse) {
    MeshBuilder b;
    const glm::vec4 wood = ToonPalette::kWood, metal = ToonPalette::kMetal, gold = ToonPalette::kGold;
    const int round = coarse ? 6 : 8;  // segments of the thin handles
    auto handle = [&](float len) {
      b.Add(*Mesh::Cylinder(0.035f, len, round), {0, len * 0.5f - 0.08f, 0}, {}, glm::vec3(1), wood);
    };
    if (w == "sword" || w == "greatsword") {
      const float len = w == "sword" ? 0.55f : 0.85f;
      handle(0.22f);
      b.Add(*Mesh::Box({0.22f, 0.05f, 0.06f}), {0, 0.14f, 0}, {}, glm::vec3(1), gold);
      b.Add(*Mesh::Box({0.09f, len, 0.025f}), {0, 0.16f + len * 0.5f, 0}, {}, glm::vec3(1), metal);
      b.Add(*Mesh::Cone(0.065f, 0.12f, 4), {0, 0.16f + len + 0.05f, 0}, Euler(0, 45, 0), {1, 1, 0.3f}, metal);
    } else if (w == "axe") {
      handle(0.7f);
      b.Add(*Mesh::Box({0.28f, 0.22f, 0.04f}), {0.1f, 0.5f, 0}, {}, glm::vec3(1), metal);
    } else if (w == "cleaver") {
      handle(0.3f);
      b.Add(*Mesh::Box({0.2f, 0.42f, 0.03f}), {0.06f, 0.42f, 0}, {}, glm::vec3(1), metal);
    } else if (w == "hammer") {
      handle(0.7f);
      b.Add(*Mesh::RoundedBox({0.34f, 0.2f, 0.2f}, 0.04f, 1), {0, 0.58f, 0}, {}, glm::vec3(1), metal);
      b.Add(*Mesh::Box({0.36f, 0.04f, 0.22f}), {0, 0.58f, 0}, {}, glm::vec3(1), gold);
    } else if (w == "claw") {
      for (int i = -1; i <= 1; ++i)
        b.Add(*Mesh::Cone(0.035f, 0.28f, 6), {0.06f * i, 0.16f, 0}, Euler(0, 0, -8.f * i), glm::vec3(1), metal);
    } else if (w == "bow") {
      for (int i = -3; i <= 3; ++i) {
        const float y = 0.11f * i, z = -0.012f * (9 - i * i);
        b.Add(*Mesh::Box({0.045f, 0.13f, 0.045f}), {0, y + 0.3f, z}, Euler(-9.f * i, 0, 0), glm::vec3(1), wood);
      }
      b.Add(*Mesh::Box({0.01f, 0.74f, 0.01f}), {0, 0.3f, 0.02f}, {}, glm::vec3(1), glm::vec4(0.95f, 0.95f, 0.9f, 1));
    } else if (w == "crossbow") {
      b.Add(*Mesh::Box({0.07f, 0.5f, 0.08f}), {0, 0.2f, 0}, {}, glm::vec3(1), wood);
      b.Add(*Mesh::Box({0.55f, 0.05f, 0.05f}), {0, 0.38f, 0}, {}, glm::vec3(1), metal);
    } else if (w == "sling") {
      b.Add(*Mesh::Box({0.02f, 0.3f, 0.02f}), {0, 0.15f, 0}, {}, glm::vec3(1), wood);
      b.Add(*Mesh::Sphere(0.06f, 8, coarse ? 4 : 6), {0, 0.32f, 0}, {}, glm::vec3(1), glm::vec4(0.5f, 0.5f, 0.52f, 1));
    } else if (w == "staff") {
      b.Add(*Mesh::Cylinder(0.035f, 1.0f, round), {0, 0.35f, 0}, {}, glm::vec3(1), wood);
      b.Add(*Mesh::Sphere(0.1f, 8, coarse ? 4 : 6), {0, 0.9f, 0}, {}, glm::vec3(1), glm::vec4(0.55f, 0.95f, 1.0f, 1));
      b.Add(*Mesh::Cone(0.07f, 0.12f, 6), {0, 0.8f, 0}, Euler(180, 0, 0), glm::vec3(1), gold);
    } else {  // club and anything unknown
      b.Add(*Mesh::Cone(0.11f, 0.62f, 8), {0, 0.3f, 0}, Euler(180, 0, 0), glm::vec3(1), wood);
    }
    return b.Build();
  });
}

float WeaponTip(const std::string& w) {
  if (w == "staff") return 0.9f;
  if (w == "bow") return 0.3f;
  if (w == "crossbow") return 0.4f;
  return 0.32f;
}
}  // namespace

bool UnitModel::IsRangedWeapon(const std::string& w) {
  return w == "bow" || w == "crossbow" || w == "sling" || w == "staff";
}

UnitParts UnitModel::Build(engine::SceneObject& model, const UnitLook& look) {
  UnitParts parts;
  const glm::vec4 main = ToonPalette::TeamMain(look.team), dark = ToonPalette::TeamDark(look.team);
  const glm::vec4 skin = ToonPalette::Skin(look.team, look.type);
  const int tier = look.armourTier;
  model.GetTransform().SetLocalScale(glm::vec3(look.modelScale));
  model.AddComponent<engine::DrawGroup>();  // the figure's parts drawn together

  auto* hips = Bone(model, "Hips", {0, 0.55f, 0});
  Skin(*hips, CachedLod("hips", [](bool c) { return Mesh::RoundedBox({0.44f, 0.22f, 0.3f}, 0.06f, c ? 1 : 2); }), dark,
       parts);

  auto* torso = Bone(*hips, "Torso", {0, 0.1f, 0});
  const bool bulky = look.type == 0;
  Skin(*torso, CachedLod(bulky ? "torso.bulky" : "torso.slim", [bulky](bool c) {
         return MeshBuilder()
             .Add(*Mesh::RoundedBox({bulky ? 0.56f : 0.46f, 0.46f, bulky ? 0.36f : 0.3f}, 0.1f, c ? 1 : 2),
                  {0, 0.23f, 0})
             .Build();
       }),
       main, parts);

  auto* head = Bone(*torso, "Head", {0, 0.48f, 0});
  Skin(*head, CachedLod("head", [](bool c) {
         return MeshBuilder().Add(*Mesh::Sphere(0.25f, 12, c ? 6 : 8), {0, 0.2f, 0}).Build();
       }),
       skin, parts);
  auto eye = CachedLod("eye", [](bool c) { return Mesh::Sphere(0.045f, 6, c ? 3 : 4); });
  Piece(*head, "EyeL", eye, ToonPalette::kInk, {-0.09f, 0.24f, 0.21f}, {}, parts);
  Piece(*head, "EyeR", eye, ToonPalette::kInk, {0.09f, 0.24f, 0.21f}, {}, parts);
  if (look.team == ChampionOrigin::Team::Enemy)  // goblin ears
    for (float s : {-1.f, 1.f})
      Piece(*head, s < 0 ? "EarL" : "EarR", Cached("ear", [] { return Mesh::Cone(0.07f, 0.22f, 6); }), skin,
            {0.25f * s, 0.24f, 0}, Euler(0, 0, -70.f * s), parts);

  auto arm = Cached("arm", [] {
    return MeshBuilder()
        .Add(*Mesh::Capsule(0.09f, 0.42f, 8), {0, -0.18f, 0})
        .Build();
  });
  auto hand = CachedLod("hand", [](bool c) { return Mesh::Sphere(0.1f, 8, c ? 4 : 6); });
  engine::SceneObject* handR = nullptr;
  for (float s : {-1.f, 1.f}) {
    auto* a = Bone(*torso, s < 0 ? "ArmL" : "ArmR", {0.34f * s * (bulky ? 1.f : 0.88f), 0.4f, 0});
    Skin(*a, arm, main, parts);
    auto* h = Bone(*a, s < 0 ? "HandL" : "HandR", {0, -0.4f, 0.02f});
    Skin(*h, hand, skin, parts);
    if (s > 0) handR = h;
    if (tier >= 2)
      Piece(*a, "Pad", CachedLod("pad", [](bool c) { return Mesh::Sphere(0.14f, 8, c ? 4 : 5); }),
            ToonPalette::kMetal, {0, 0.02f, 0}, {}, parts);
  }
  for (float s : {-1.f, 1.f}) {
    auto* l = Bone(*hips, s < 0 ? "LegL" : "LegR", {0.12f * s, -0.06f, 0});
    Skin(*l, CachedLod("leg", [](bool c) {
           // The foot's rounding is under a pixel and a half in the coarse one: a plain box.
           return MeshBuilder()
               .Add(*Mesh::Capsule(0.1f, 0.42f, 8), {0, -0.2f, 0})
               .Add(*Mesh::RoundedBox({0.16f, 0.09f, 0.24f}, c ? 0.f : 0.03f, 1), {0, -0.42f, 0.05f})
               .Build();
         }),
         dark, parts);
  }

  // Armour and trim grow with the tier.
  if (tier >= 1) {
    // A cap over the crown with a brim, leaving the eyes free.
    Piece(*head, "Helmet", CachedLod("helmet", [](bool c) { return Mesh::Sphere(0.27f, 12, c ? 5 : 7); }),
          ToonPalette::kMetal, {0, 0.3f, -0.03f}, {}, parts, {1.f, 0.72f, 1.f});
    Piece(*head, "Brim", Cached("brim", [] { return Mesh::Cylinder(0.29f, 0.04f, 12); }),
          tier >= 4 ? ToonPalette::kGold : ToonPalette::kMetal, {0, 0.31f, 0}, {}, parts);
  }
  if (tier >= 3)
    Piece(*torso, "Plate", Cached("plate", [] { return Mesh::RoundedBox({0.5f, 0.34f, 0.1f}, 0.04f, 1); }),
          ToonPalette::kMetal, {0, 0.26f, bulky ? 0.16f : 0.13f}, {}, parts);
  if (tier >= 4) {
    Piece(*hips, "Belt", Cached("belt", [] { return Mesh::Box({0.48f, 0.07f, 0.34f}); }), ToonPalette::kGold,
          {0, 0.06f, 0}, {}, parts);
    Piece(*head, "Crest", Cached("crest", [] { return Mesh::Cone(0.08f, 0.22f, 6); }), ToonPalette::kGold,
          {0, 0.55f, 0}, {}, parts);
  }
  if (tier >= 2)
    Piece(*torso, "Trim", Cached("trim", [] { return Mesh::Box({0.5f, 0.05f, 0.38f}); }),
          tier >= 3 ? ToonPalette::kGold : dark, {0, 0.44f, 0}, {}, parts);

  // Rank: a collar in the level's colour and one to three studs on the chest and the back, so
  // that the levels sharing a tier and a weapon still tell apart at a glance.
  if (look.level > 0) {
    Piece(*torso, "Collar", Cached("collar", [] { return Mesh::RoundedBox({0.34f, 0.09f, 0.3f}, 0.03f, 1); }),
          ToonPalette::LevelColor(look.level), {0, 0.47f, 0}, {}, parts);
    const int studs = (look.level - 1) % 3 + 1;
    const float front = (bulky ? 0.18f : 0.15f) + (tier >= 3 ? 0.06f : 0.01f), back = bulky ? 0.19f : 0.16f;
    auto stud = CachedLod("stud", [](bool c) { return Mesh::Sphere(0.055f, c ? 6 : 8, c ? 3 : 5); });
    for (int i = 0; i < studs; ++i) {
      const float x = (float(i) - float(studs - 1) * 0.5f) * 0.13f;
      Piece(*torso, "StudFront", stud, ToonPalette::kGold, {x, 0.3f, front}, {}, parts);
      Piece(*torso, "StudBack", stud, ToonPalette::kGold, {x, 0.4f, -back}, {}, parts);
    }
  }

  // The weapon: on the back while idle on the board, in the hand in the fight.
  auto weapon = WeaponMesh(look.weapon);
  auto* back = Bone(*torso, "WeaponBack", {0, 0.25f, -0.22f});
  // Slanted across the back, long weapons more upright, so none reaches far past the shoulders
  // (and into the next slot on the board).
  const float length = std::max(0.1f, weapon->BoundsMax().y - weapon->BoundsMin().y);
  const float slant = std::min(35.f, std::asin(std::min(1.f, kBackWeaponReach / length)) * engine::math::kRad2Deg);
  back->GetTransform().SetLocalRotation(Euler(0, 0, slant));
  Skin(*back, weapon, glm::vec4(1), parts);
  auto* inHand = Bone(*handR, "WeaponHand", {0, 0, 0});
  inHand->GetTransform().SetLocalRotation(look.type == 1 && look.weapon != "staff" ? Euler(90, 0, 0) : Euler(70, 0, 0));
  Skin(*inHand, weapon, glm::vec4(1), parts);
  parts.muzzle = Bone(*inHand, "Muzzle", {0, WeaponTip(look.weapon), 0});
  parts.weaponOnBack = back;
  parts.weaponOnHand = inHand;
  parts.height = 1.45f * look.modelScale;
  return parts;
}

namespace {
engine::RigidBody* Body(engine::SceneObject& bone, engine::Collider& shape, float mass, uint32_t group, uint32_t mask) {
  shape.collisionGroup = group;
  shape.collisionMask = mask;
  auto* body = bone.AddComponent<engine::RigidBody>();
  body->mass = mass;
  body->drag = 0.1f;
  body->angularDrag = 0.6f;
  return body;
}

// A limb hangs from its parent body at its own pivot, twisting about the bone's length.
void Limb(engine::SceneObject& bone, engine::RigidBody* parent, float swing, float twist) {
  auto* j = bone.AddComponent<engine::CharacterJoint>();
  j->connectedBody = parent;
  j->axis = {0, -1, 0};
  j->swing1Limit = swing;
  j->swing2Limit = swing;
  j->twistLimit = twist;
}
}  // namespace

void UnitModel::AddRagdollBodies(engine::SceneObject& model, uint32_t group, uint32_t mask) {
  engine::Transform& t = model.GetTransform();
  auto bone = [&](const char* name) -> engine::SceneObject* {
    engine::Transform* b = t.FindDeep(name);
    return b ? &b->GetSceneObject() : nullptr;
  };
  auto* hips = bone("Hips");
  auto* torso = bone("Torso");
  if (!hips || !torso) return;
  auto* hb = hips->AddComponent<engine::BoxCollider>();
  hb->size = {0.44f, 0.22f, 0.3f};
  engine::RigidBody* hipsBody = Body(*hips, *hb, 3, group, mask);

  auto* tb = torso->AddComponent<engine::BoxCollider>();
  tb->size = {0.5f, 0.44f, 0.32f};
  tb->center = {0, 0.24f, 0};
  engine::RigidBody* torsoBody = Body(*torso, *tb, 3, group, mask);
  Limb(*torso, hipsBody, 25, 15);

  if (auto* head = bone("Head")) {
    auto* s = head->AddComponent<engine::SphereCollider>();
    s->radius = 0.24f;
    s->center = {0, 0.2f, 0};
    Body(*head, *s, 1, group, mask);
    Limb(*head, torsoBody, 30, 20);
  }
  for (const char* name : {"ArmL", "ArmR", "LegL", "LegR"}) {
    engine::SceneObject* limb = bone(name);
    if (!limb) continue;
    const bool leg = name[0] == 'L';
    auto* c = limb->AddComponent<engine::CapsuleCollider>();
    c->radius = leg ? 0.1f : 0.09f;
    c->height = 0.48f;
    c->center = {0, -0.2f, 0};
    Body(*limb, *c, leg ? 1.f : 0.7f, group, mask);
    Limb(*limb, leg ? hipsBody : torsoBody, leg ? 45.f : 70.f, 20);
  }
}
