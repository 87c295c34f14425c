/*
 * Builds tweens out of closures: capture reads the start value when the tween starts, and apply
 * writes the value for an eased progress. The factories fill a TweenCore and pass it to Start,
 * which queues it with the current engine's TweenSystem and wraps it in a handle. Nothing is read
 * or written until that system advances the core, so settings chained onto a factory call are in
 * place before the first write. Setters act on the shared core, so they show through each copy of
 * the handle.
 */
#include "engine/motion/Tween.h"

#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/motion/MotionSystems.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/TweenSystem.h"

namespace engine {
namespace {

// Common base of the factories. A negative or NaN duration fails the comparison and becomes 0,
// which makes the tween finish on its first advance past the delay. A target links the core to
// that object.
std::shared_ptr<TweenCore> NewCore(float duration, Object* target) {
  auto c = std::make_shared<TweenCore>();
  c->duration = duration > 0 ? duration : 0;
  if (target) {
    c->hasTarget = true;
    c->target = Ref<Object>(target);
    c->targetKey = target;
  }
  return c;
}

// A tween from the value read at start to `to`, written through `set`.
template <class V>
std::shared_ptr<TweenCore> ValueCore(std::function<V()> get, std::function<void(V)> set, V to,
                                     float duration, Object* target) {
  auto c = NewCore(duration, target);
  // capture and apply are separate closures, so the start value lives in a shared allocation that
  // both hold. Without a getter it keeps V's default value.
  auto from = std::make_shared<V>();
  c->capture = [get = std::move(get), from] {
    if (get) *from = get();
  };
  c->apply = [set = std::move(set), from, to](float e) {
    // Interpolates from the captured start: from 2 to 6 at e = 0.25 gives 3. An ease that goes
    // past 1 carries the value past the end, as nothing is clamped here.
    if (set) set(*from + (to - *from) * e);
  };
  return c;
}

// The closures keep a raw pointer to the transform and rely on the link set by NewCore: GoTo and
// Finish test that link before they call capture or apply.
std::shared_ptr<TweenCore> RotationCore(Transform* t, glm::quat to, float duration, bool local) {
  auto c = NewCore(duration, t);
  auto from = std::make_shared<glm::quat>();
  c->capture = [t, from, local] { *from = local ? t->LocalRotation() : t->Rotation(); };
  c->apply = [t, from, to, local](float e) {
    // Normalising keeps rounding, or an ease that overshoots, from writing a quaternion that is
    // not unit length.
    glm::quat q = glm::normalize(glm::slerp(*from, to, e));  // slerp takes the shorter arc
    local ? t->SetLocalRotation(q) : t->SetRotation(q);
  };
  return c;
}

// One axis of the world or local position; the other axes are left as they are each frame.
std::shared_ptr<TweenCore> AxisCore(Transform* t, int axis, float to, float duration, bool local) {
  return ValueCore<float>(
      [t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; },
      [t, axis, local](float v) {
        // Reads the position afresh on each write, so a MoveX and a MoveY on the same transform
        // can run together without undoing each other.
        glm::vec3 p = local ? t->LocalPosition() : t->Position();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
      },
      to, duration, t);
}

// Decaying swing in [-elasticity, 1] x (1 - e): 0 at both ends.
float Punch(float e, int vibrato, float elasticity) {
  // The sine passes through `vibrato` half waves while e goes from 0 to 1. With vibrato 10 and
  // elasticity 0.5, e = 0.05 gives 1 * 0.95 = 0.95, and e = 0.15 gives -1 * 0.5 * 0.85 = -0.425.
  float s = std::sin(e * static_cast<float>(vibrato) * 3.14159265f);
  if (s < 0) s *= elasticity;
  return s * (1 - e);
}

}  // namespace

// Only queues the core; the first GoTo comes from the system's animate phase. Without an engine
// the handle still holds a core, so settings are stored but no frame advances it.
Tween Tween::Start(std::shared_ptr<TweenCore> core) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return Tween(std::move(core));  // never runs, but calls on it stay safe
  EnsureMotionSystems(*engine);
  // Marks the creation frame so the system advances the tween by 0 in it. Outside a frame the
  // marker keeps its default and the first advance uses a full delta.
  if (engine->InFrame()) core->bornFrame = engine->GetTime().frameCount;
  engine->System<TweenSystem>().Add(core);
  return Tween(std::move(core));
}

Tween Tween::Move(Transform* t, const glm::vec3& to, float duration) {
  if (!t) return {};
  return Start(ValueCore<glm::vec3>([t] { return t->Position(); },
                                    [t](glm::vec3 p) { t->SetPosition(p); }, to, duration, t));
}
Tween Tween::MoveX(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 0, to, d, false)) : Tween(); }
Tween Tween::MoveY(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 1, to, d, false)) : Tween(); }
Tween Tween::MoveZ(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 2, to, d, false)) : Tween(); }
Tween Tween::LocalMove(Transform* t, const glm::vec3& to, float duration) {
  if (!t) return {};
  return Start(ValueCore<glm::vec3>([t] { return t->LocalPosition(); },
                                    [t](glm::vec3 p) { t->SetLocalPosition(p); }, to, duration, t));
}
Tween Tween::LocalMoveX(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 0, to, d, true)) : Tween(); }
Tween Tween::LocalMoveY(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 1, to, d, true)) : Tween(); }
Tween Tween::LocalMoveZ(Transform* t, float to, float d) { return t ? Start(AxisCore(t, 2, to, d, true)) : Tween(); }

Tween Tween::Scale(Transform* t, const glm::vec3& to, float duration) {
  if (!t) return {};
  return Start(ValueCore<glm::vec3>([t] { return t->LocalScale(); },
                                    [t](glm::vec3 s) { t->SetLocalScale(s); }, to, duration, t));
}
Tween Tween::Scale(Transform* t, float uniform, float duration) {
  return Scale(t, glm::vec3(uniform), duration);
}

// Euler angles become one quaternion, so the turn follows the shorter arc to that orientation:
// asking for 270 degrees from 0 turns 90 the other way.
Tween Tween::Rotate(Transform* t, const glm::vec3& e, float d) { return Rotate(t, math::Euler(e), d); }
Tween Tween::Rotate(Transform* t, const glm::quat& to, float d) {
  return t ? Start(RotationCore(t, to, d, false)) : Tween();
}
Tween Tween::LocalRotate(Transform* t, const glm::vec3& e, float d) {
  return LocalRotate(t, math::Euler(e), d);
}
Tween Tween::LocalRotate(Transform* t, const glm::quat& to, float d) {
  return t ? Start(RotationCore(t, to, d, true)) : Tween();
}

Tween Tween::PunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                        float elasticity) {
  if (!t) return {};
  auto c = NewCore(duration, t);
  auto from = std::make_shared<glm::vec3>();
  // Linear because Punch already shapes the motion; the default ease would bunch the swings
  // towards one end.
  c->ease = Ease::Linear;
  c->capture = [t, from] { *from = t->LocalScale(); };
  c->apply = [t, from, punch, vibrato, elasticity](float e) {
    t->SetLocalScale(*from + punch * Punch(e, vibrato, elasticity));
  };
  return Start(c);
}

Tween Tween::PunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                           float elasticity) {
  if (!t) return {};
  auto c = NewCore(duration, t);
  auto from = std::make_shared<glm::vec3>();
  c->ease = Ease::Linear;
  // Punches work on the local position, so the transform still follows its parent while it swings.
  c->capture = [t, from] { *from = t->LocalPosition(); };
  c->apply = [t, from, punch, vibrato, elasticity](float e) {
    t->SetLocalPosition(*from + punch * Punch(e, vibrato, elasticity));
  };
  return Start(c);
}

Tween Tween::ShakePosition(Transform* t, const glm::vec3& strength, float duration, int vibrato,
                           uint32_t seed) {
  if (!t) return {};
  // At least one segment is needed, since the index below is capped at vibrato - 1. With exactly
  // one, both of its points are zero and nothing moves.
  if (vibrato < 1) vibrato = 1;
  auto c = NewCore(duration, t);
  c->ease = Ease::Linear;
  // Offsets at each vibration; the first and last are zero so it starts and ends in place.
  auto points = std::make_shared<std::vector<glm::vec3>>(static_cast<size_t>(vibrato) + 1, glm::vec3(0));
  // A local generator makes the offsets depend on the seed alone: the same seed, strength and
  // vibrato repeat the same shake.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  for (int i = 1; i < vibrato; ++i) (*points)[i] = glm::vec3(u(rng), u(rng), u(rng)) * strength;
  auto from = std::make_shared<glm::vec3>();
  c->capture = [t, from] { *from = t->LocalPosition(); };
  c->apply = [t, from, points, vibrato](float e) {
    // Finds the segment and blends its two points. With vibrato 10, e = 0.25 gives x = 2.5,
    // halfway between points 2 and 3, faded by 0.75. At e = 1 the cap picks segment 9 with weight
    // 1, which is the zero last point.
    float x = std::clamp(e, 0.f, 1.f) * static_cast<float>(vibrato);
    int i = std::min(static_cast<int>(x), vibrato - 1);
    glm::vec3 off = glm::mix((*points)[i], (*points)[i + 1], x - static_cast<float>(i));
    t->SetLocalPosition(*from + off * (1 - e));
  };
  return Start(c);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  auto c = NewCore(duration, nullptr);
  // Has no capture: the start value is fixed when the tween is made, not read after the delay.
  c->apply = [from, to, onValue = std::move(onValue)](float e) {
    if (onValue) onValue(from + (to - from) * e);
  };
  return Start(c);
}

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return Start(ValueCore<float>(std::move(get), std::move(set), to, d, nullptr));
}
Tween Tween::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                const glm::vec3& to, float d) {
  return Start(ValueCore<glm::vec3>(std::move(get), std::move(set), to, d, nullptr));
}
Tween Tween::Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                   const glm::vec4& to, float d) {
  return Start(ValueCore<glm::vec4>(std::move(get), std::move(set), to, d, nullptr));
}

// A tween with no apply, whose duration is the wait. Finish runs `fn` as onComplete, so a later
// OnComplete on the handle replaces it, and Complete runs it early.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
  auto c = NewCore(seconds, nullptr);
  c->ease = Ease::Linear;
  c->realTime = realTime;
  c->onComplete = std::move(fn);
  return Start(c);
}

Sequence Tween::NewSequence() {
  auto c = std::make_shared<TweenCore>();
  // The sequence is registered like any tween. It stays linear, and its own ease is not used,
  // because GoTo hands plain seconds to the steps.
  c->isSequence = true;
  c->ease = Ease::Linear;
  Start(c);
  return Sequence(c);
}

int Tween::KillAll(const Object* target, bool complete) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return 0;
  // Looks the system up without setting up the motion systems; if there is none, there is nothing
  // to kill.
  auto* sys = engine->FindSystem<TweenSystem>();
  return sys ? sys->KillAll(target, complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // A custom curve takes precedence over `ease`, so it has to be cleared for the new ease to
    // show.
    core_->customEase = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (core_) core_->customEase = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Any negative count is stored as -1, meaning endless. 0 is kept but plays once, like 1.
    core_->loops = loops < 0 ? -1 : loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetLink(Object* target) {
  if (core_) {
    // A core has one link, so this replaces the earlier one. Null removes it, and KillAll by
    // target then no longer finds the tween.
    core_->hasTarget = target != nullptr;
    core_->target = Ref<Object>(target);
    core_->targetKey = target;
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  // Each callback slot holds one function; setting it again replaces the previous one.
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}
void Tween::Complete() {
  // Finish marks the tween completed rather than killed, so onKill does not run here, unlike with
  // Kill(true).
  if (core_) core_->Finish();
}

}  // namespace engine
