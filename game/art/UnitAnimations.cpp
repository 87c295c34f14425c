/*
 * Builds the units' movement clips from keyframes written in code and wires them into state
 * graphs. Small helpers add rotation and position tracks, one function per movement assembles a
 * clip, and the two public functions join the clips with parameters and transitions. One graph
 * serves runners that slap each other, the other serves fighting units and comes in a melee and a
 * shooter form. Each graph is built on first request, cached, and handed out as const from then
 * on. Game code steers a graph by parameter name, and the attack clips report back through named
 * events.
 */
#include "game/art/UnitAnimations.h"

#include <array>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;
using engine::TrackChannel;
using Clip = std::shared_ptr<AnimationClip>;

// Paths spell out the nesting from the hips down, so they have to change together with the names
// or parents in the unit's rig.
constexpr const char* kHips = "Hips";
constexpr const char* kTorso = "Hips/Torso";
constexpr const char* kHead = "Hips/Torso/Head";
constexpr const char* kArmL = "Hips/Torso/ArmL";
constexpr const char* kArmR = "Hips/Torso/ArmR";
constexpr const char* kLegL = "Hips/LegL";
constexpr const char* kLegR = "Hips/LegR";
constexpr glm::vec3 kHipsRest{0, 0.55f, 0};

void Rot(AnimationClip& c, const char* path, std::vector<Keyframe> keys) {
  c.AddTrack(path, TrackChannel::Rotation, std::move(keys), Interpolation::Smooth);
}
void Pos(AnimationClip& c, const char* path, std::vector<Keyframe> keys) {
  c.AddTrack(path, TrackChannel::Position, std::move(keys), Interpolation::Smooth);
}
// Position keys hold full positions, not offsets, so each one starts from the rest height:
// HipsAt(-0.42f) puts the hips at 0.13.
glm::vec3 HipsAt(float dy) { return kHipsRest + glm::vec3(0, dy, 0); }

// A slow breath. First and last keys are equal in each track, which keeps the loop free of a jump;
// the other looping clips follow the same rule.
Clip Idle() {
  auto c = std::make_shared<AnimationClip>("Idle", 1.6f, true);
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.8f, HipsAt(-0.025f)}, {1.6f, HipsAt(0)}});
  Rot(*c, kTorso, {{0, {0, 0, 0}}, {0.8f, {4, 0, 0}}, {1.6f, {0, 0, 0}}});
  Rot(*c, kHead, {{0, {0, 0, 0}}, {0.8f, {-3, 6, 0}}, {1.6f, {0, 0, 0}}});
  Rot(*c, kArmL, {{0, {0, 0, -8}}, {0.8f, {4, 0, -12}}, {1.6f, {0, 0, -8}}});
  Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.8f, {4, 0, 12}}, {1.6f, {0, 0, 8}}});
  Rot(*c, kLegL, {{0, {0, 0, 0}}, {1.6f, {0, 0, 0}}});
  Rot(*c, kLegR, {{0, {0, 0, 0}}, {1.6f, {0, 0, 0}}});
  return c;
}

Clip Run() {
  auto c = std::make_shared<AnimationClip>("Run", 0.5f, true);
  // The hips rise twice per cycle, once for each step, while the legs swing through only one full
  // cycle.
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.125f, HipsAt(0.06f)}, {0.25f, HipsAt(0)}, {0.375f, HipsAt(0.06f)}, {0.5f, HipsAt(0)}});
  Rot(*c, kTorso, {{0, {12, -6, 0}}, {0.25f, {12, 6, 0}}, {0.5f, {12, -6, 0}}});
  Rot(*c, kLegL, {{0, {-38, 0, 0}}, {0.25f, {38, 0, 0}}, {0.5f, {-38, 0, 0}}});
  Rot(*c, kLegR, {{0, {38, 0, 0}}, {0.25f, {-38, 0, 0}}, {0.5f, {38, 0, 0}}});
  // Each arm swings against the leg on its own side: at time 0 the left leg is at -38 and the left
  // arm at 40.
  Rot(*c, kArmL, {{0, {40, 0, -10}}, {0.25f, {-40, 0, -10}}, {0.5f, {40, 0, -10}}});
  Rot(*c, kArmR, {{0, {-40, 0, 10}}, {0.25f, {40, 0, 10}}, {0.5f, {-40, 0, 10}}});
  return c;
}

// Attacks: a wind-up, the blow (the hit or release frame) and a recovery.
Clip Attack(int style, bool shooter) {
  // The length comes from the constant, but the last pose keys and the end event sit at a literal
  // 0.7. Changing the constant means moving those as well.
  auto c = std::make_shared<AnimationClip>("Attack" + std::to_string(style), UnitAnimations::kAttackLength, false);
  // Time of the blow, which must match the key where the weapon arm lands. The chop and the swipe
  // keep 0.35; the shooter and the slam set their own value.
  float hit = 0.35f;
  if (shooter) {
    // Draw, aim and release: the variants differ in stance.
    const float lean = style == 1 ? -10.f : style == 2 ? 8.f : 0.f;
    // Equal keys at 0.25 and 0.4 hold the aim still until the shot leaves.
    Rot(*c, kTorso, {{0, {0, 0, 0}}, {0.25f, {lean, -25, 0}}, {0.4f, {lean, -25, 0}}, {0.7f, {0, 0, 0}}});
    // The arm is at -95 on release, then kicks to -80 at 0.5 before it drops back to rest.
    Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.25f, {-90, 0, 0}}, {0.4f, {-95, 0, 0}}, {0.5f, {-80, 0, 0}}, {0.7f, {0, 0, 8}}});
    Rot(*c, kArmL, {{0, {0, 0, -8}}, {0.25f, {-85, 30, 0}}, {0.4f, {-85, 30, 0}}, {0.7f, {0, 0, -8}}});
    hit = 0.4f;
    c->AddEvent(hit, "FireProjectile");
  } else if (style == 0) {  // overhead chop
    // The arm whips from -150 to 30 in 0.15 seconds, and the torso pitches forward over the same
    // keys to give the chop weight.
    Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.2f, {-150, 0, 10}}, {0.35f, {30, 0, 5}}, {0.7f, {0, 0, 8}}});
    Rot(*c, kTorso, {{0, {0, 0, 0}}, {0.2f, {-10, 0, 0}}, {0.35f, {18, 0, 0}}, {0.7f, {0, 0, 0}}});
    c->AddEvent(hit, "DoAttack");
  } else if (style == 1) {  // side swipe
    // The torso carries this blow, turning from 40 to -45 while the arm stays raised at -80 and
    // only closes inwards.
    Rot(*c, kTorso, {{0, {0, 0, 0}}, {0.2f, {0, 40, 0}}, {0.35f, {0, -45, 0}}, {0.7f, {0, 0, 0}}});
    Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.2f, {-80, 0, 60}}, {0.35f, {-80, 0, 10}}, {0.7f, {0, 0, 8}}});
    c->AddEvent(hit, "DoAttack");
  } else {  // jump slam with both arms
    // The hips climb to 0.8 at the top of the jump and are at 0.47, below rest, when both arms
    // come down at 0.38.
    Pos(*c, kHips, {{0, HipsAt(0)}, {0.2f, HipsAt(0.25f)}, {0.38f, HipsAt(-0.08f)}, {0.7f, HipsAt(0)}});
    Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.2f, {-160, 0, 0}}, {0.38f, {-20, 0, 0}}, {0.7f, {0, 0, 8}}});
    Rot(*c, kArmL, {{0, {0, 0, -8}}, {0.2f, {-160, 0, 0}}, {0.38f, {-20, 0, 0}}, {0.7f, {0, 0, -8}}});
    hit = 0.38f;
    c->AddEvent(hit, "DoAttack");
  }
  // Every branch has added exactly one blow event by now; these two bracket it for all styles,
  // shooters included.
  c->AddEvent(0.f, "OnStartAttackAnimation");
  c->AddEvent(0.7f, "OnEndAttackAnimation");
  return c;
}

// Tips the body onto its back while the hips sink. The clip does not loop and its last keys differ
// from the rest pose, so it ends lying down.
Clip Dead() {
  auto c = std::make_shared<AnimationClip>("Dead", 0.9f, false);
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.25f, HipsAt(0.1f)}, {0.6f, HipsAt(-0.4f)}, {0.9f, HipsAt(-0.42f)}});
  Rot(*c, kHips, {{0, {0, 0, 0}}, {0.6f, {-88, 0, 0}}, {0.9f, {-90, 0, 0}}});
  Rot(*c, kArmL, {{0, {0, 0, -8}}, {0.6f, {-160, 0, -40}}, {0.9f, {-170, 0, -40}}});
  Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.6f, {-160, 0, 40}}, {0.9f, {-170, 0, 40}}});
  Rot(*c, kHead, {{0, {0, 0, 0}}, {0.9f, {-20, 0, 15}}});
  return c;
}

Clip Victory() {
  auto c = std::make_shared<AnimationClip>("Victory", 0.8f, true);
  // The hop fills the first half of the loop; the equal keys at 0.4 and 0.8 make a pause before
  // the next one.
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.2f, HipsAt(0.3f)}, {0.4f, HipsAt(0)}, {0.8f, HipsAt(0)}});
  Rot(*c, kArmL, {{0, {-150, 0, -20}}, {0.2f, {-175, 0, -30}}, {0.4f, {-150, 0, -20}}, {0.8f, {-150, 0, -20}}});
  Rot(*c, kArmR, {{0, {-150, 0, 20}}, {0.2f, {-175, 0, 30}}, {0.4f, {-150, 0, 20}}, {0.8f, {-150, 0, 20}}});
  Rot(*c, kLegL, {{0, {0, 0, 0}}, {0.2f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}, {0.8f, {0, 0, 0}}});
  return c;
}

// Held up by the pointer: legs kick, arms flail.
Clip Drag() {
  auto c = std::make_shared<AnimationClip>("Drag", 0.6f, true);
  // The legs kick in opposite phase, whereas the arms below rise and fall together.
  Rot(*c, kLegL, {{0, {-25, 0, -10}}, {0.3f, {20, 0, -10}}, {0.6f, {-25, 0, -10}}});
  Rot(*c, kLegR, {{0, {20, 0, 10}}, {0.3f, {-25, 0, 10}}, {0.6f, {20, 0, 10}}});
  Rot(*c, kArmL, {{0, {-120, 0, -30}}, {0.3f, {-140, 0, -45}}, {0.6f, {-120, 0, -30}}});
  Rot(*c, kArmR, {{0, {-120, 0, 30}}, {0.3f, {-140, 0, 45}}, {0.6f, {-120, 0, 30}}});
  Rot(*c, kHead, {{0, {10, -10, 0}}, {0.3f, {10, 10, 0}}, {0.6f, {10, -10, 0}}});
  return c;
}

// A squash on touching down, then back to rest.
Clip Land() {
  auto c = std::make_shared<AnimationClip>("Land", 0.35f, false);
  // Widens while it flattens, then overshoots slightly tall and thin at 0.2 before settling at
  // normal size. The hips dip at the same 0.08 key.
  c->AddTrack(kHips, TrackChannel::Scale, {{0, {1, 1, 1}}, {0.08f, {1.25f, 0.75f, 1.25f}}, {0.2f, {0.92f, 1.1f, 0.92f}}, {0.35f, {1, 1, 1}}},
              Interpolation::Smooth);
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.08f, HipsAt(-0.08f)}, {0.35f, HipsAt(0)}});
  return c;
}
// A running slap: the arm swings out wide to the side and back, the torso turning into it.
Clip Slap(bool left) {
  auto c = std::make_shared<AnimationClip>(left ? "SlapLeft" : "SlapRight", 0.45f, false);
  // Mirrors the swing by flipping Y and Z and leaving X alone: the arm starts at Z -10 on the left
  // and 10 on the right, as in Run. The forward lean of 12 is also Run's, so the slap blends out
  // of running smoothly.
  const float s = left ? -1.f : 1.f;
  Rot(*c, left ? kArmL : kArmR, {{0, {-40, 0, 10 * s}}, {0.12f, {-20, 0, 110 * s}}, {0.25f, {-70, 40 * s, 80 * s}}, {0.45f, {-40, 0, 10 * s}}});
  Rot(*c, kTorso, {{0, {12, 0, 0}}, {0.12f, {12, 25 * s, 0}}, {0.25f, {12, -20 * s, 0}}, {0.45f, {12, 0, 0}}});
  Pos(*c, kHips, {{0, HipsAt(0)}, {0.2f, HipsAt(0.05f)}, {0.45f, HipsAt(0)}});
  return c;
}

// Knocked back by a slap: the head snaps, the torso leans away, the arms fly up.
Clip BeSlapped() {
  auto c = std::make_shared<AnimationClip>("BeSlapped", 0.5f, false);
  Rot(*c, kTorso, {{0, {0, 0, 0}}, {0.1f, {-25, 20, 0}}, {0.5f, {0, 0, 0}}});
  // The head peaks at 0.08, just ahead of the torso and arms at 0.1, so it reads as the part that
  // was hit.
  Rot(*c, kHead, {{0, {0, 0, 0}}, {0.08f, {-20, 40, 0}}, {0.5f, {0, 0, 0}}});
  Rot(*c, kArmL, {{0, {0, 0, -8}}, {0.1f, {-120, 0, -40}}, {0.5f, {0, 0, -8}}});
  Rot(*c, kArmR, {{0, {0, 0, 8}}, {0.1f, {-120, 0, 40}}, {0.5f, {0, 0, 8}}});
  return c;
}
}  // namespace

std::shared_ptr<const engine::AnimationGraph> UnitAnimations::RunnerGraph() {
  auto& cached = PerEngine<struct RunnerGraphTag, std::shared_ptr<const engine::AnimationGraph>>();
  if (cached) return cached;
  auto g = std::make_shared<engine::AnimationGraph>();
  // Parameter names are case-sensitive strings: the trigger is "beSlapped", the state "BeSlapped".
  // Each slap's trigger and state share one name, which lets the loop below use it for both.
  g->AddBool("IsRun").AddTrigger("Slap Left").AddTrigger("Slap Right").AddTrigger("beSlapped");
  g->AddState("Idle", Idle());
  g->AddState("Run", Run());
  g->AddState("Slap Left", Slap(true));
  g->AddState("Slap Right", Slap(false));
  g->AddState("BeSlapped", BeSlapped());
  g->AddTransition("Idle", "Run").When("IsRun").Fade(0.1f);
  g->AddTransition("Run", "Idle").WhenNot("IsRun").Fade(0.15f);
  for (const char* slap : {"Slap Left", "Slap Right"}) {
    // ToSelf lets a new slap restart the clip while the same one is still playing.
    g->AddAnyTransition(slap).When(slap).ToSelf().Fade(0.05f);
    // At the end of the clip a runner still moving meets this condition as well as the
    // unconditional one to Idle, so the Run transition is added first.
    g->AddTransition(slap, "Run").AtExitTime(1.f).When("IsRun").Fade(0.1f);
    g->AddTransition(slap, "Idle").AtExitTime(1.f).Fade(0.1f);
  }
  g->AddAnyTransition("BeSlapped").When("beSlapped").ToSelf().Fade(0.05f);
  g->AddTransition("BeSlapped", "Idle").AtExitTime(1.f).Fade(0.15f);
  // Stored only once complete, so the cache never holds a half-wired graph.
  cached = g;
  return cached;
}

// Slot 0 holds the melee graph and slot 1 the shooter graph. States and parameters are identical
// and only the attack clips differ, so callers can drive both the same way.
std::shared_ptr<const engine::AnimationGraph> UnitAnimations::Graph(bool shooter) {
  auto& graphs = PerEngine<UnitAnimations, std::array<std::shared_ptr<const engine::AnimationGraph>, 2>>();
  auto& cached = graphs[shooter ? 1 : 0];
  if (cached) return cached;
  auto g = std::make_shared<engine::AnimationGraph>();
  g->AddBool("isMoving").AddFloat("attackStyle").AddTrigger("attack").AddBool("victory").AddTrigger("dead");
  g->AddBool("drag").AddTrigger("land");
  g->AddState("Idle", Idle());
  g->AddState("Run", Run());
  for (int s = 0; s < 3; ++s) g->AddState("Attack" + std::to_string(s), Attack(s, shooter));
  g->AddState("Dead", Dead());
  g->AddState("Victory", Victory());
  g->AddState("Drag", Drag());
  g->AddState("Land", Land());
  // Idle and the attacks take their playback speed from separate parameters, so speeding up
  // attacks leaves idling alone; the other states are given none.
  g->SetSpeedParameter("Idle", kIdleSpeedParam);
  for (int s = 0; s < 3; ++s) g->SetSpeedParameter("Attack" + std::to_string(s), kAttackSpeedParam);

  g->AddAnyTransition("Dead").When("dead").Fade(0.05f);
  // Victory and drag are bools that stay set, so these transitions leave out ToSelf; re-entering
  // would keep restarting the clip. Dead and Victory get no exit of their own, while Drag and Land
  // return to Idle.
  g->AddAnyTransition("Victory").When("victory").Fade(0.2f);
  g->AddAnyTransition("Drag").When("drag").Fade(0.1f);
  g->AddTransition("Drag", "Idle").WhenNot("drag").Fade(0.1f);
  g->AddAnyTransition("Land").When("land").Fade(0.05f);
  g->AddTransition("Land", "Idle").AtExitTime(1.f).Fade(0.1f);
  for (int s = 0; s < 3; ++s) {
    const std::string name = "Attack" + std::to_string(s);
    // Needs the trigger and a style exactly equal to 0, 1 or 2; a value such as 1.5 or 3 selects
    // no attack. ToSelf allows the same style twice in a row.
    g->AddAnyTransition(name).When("attack").When("attackStyle", engine::ConditionMode::Equals, float(s)).ToSelf().Fade(0.05f);
    g->AddTransition(name, "Run").AtExitTime(1.f).When("isMoving").Fade(0.1f);
    g->AddTransition(name, "Idle").AtExitTime(1.f).Fade(0.15f);
  }
  g->AddTransition("Idle", "Run").When("isMoving").Fade(0.1f);
  g->AddTransition("Run", "Idle").WhenNot("isMoving").Fade(0.1f);
  cached = g;
  return cached;
}
