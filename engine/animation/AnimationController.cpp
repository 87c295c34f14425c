/*
 * Runs a graph of animation states on an object's transforms, with Advance as the single per-frame
 * path. It moves the playing states on, fires the clip events they passed, steps the fade, lets
 * TryTransitions take at most one transition and writes or skips the pose. Listeners and hooks run
 * in the middle of this and may call Play, swap the graph or destroy the component, so Advance
 * holds the graph and tests for both after the steps that call out. bindings_ ties track paths to
 * transforms and their rest values, and settle_ asks the next written pose to put unused bones
 * back to rest.
 */
#include "engine/animation/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Enter starts the event cursor this far before the start time, because AdvanceState takes events
// strictly after the cursor. After each scan the cursor goes the same distance past the new time,
// so an event accepted within the slack does not fire again.
constexpr double kEventSlack = 1e-6;  // seconds; an event at 0 fires on the first advance
constexpr int kMaxLoopsPerFrame = 64;  // event cycles scanned in one advance of a looping clip
}  // namespace

// ---- registration -------------------------------------------------------------------------------

void AnimationController::OnEnable() {
  // Without a current engine the controller stays unregistered, and something else has to call
  // Advance.
  if (Engine* e = Engine::CurrentOrNull()) {
    e->System<AnimationSystem>().Register(this);
    registered_ = true;
  }
}

void AnimationController::OnDisable() {
  // FindSystem may give null here, so a missing system is skipped. The flag is cleared in any
  // case, so a later OnEnable starts afresh.
  if (Engine* e = Engine::CurrentOrNull(); e && registered_)
    if (auto* sys = e->FindSystem<AnimationSystem>()) sys->Unregister(this);
  registered_ = false;
}

// ---- parameters ---------------------------------------------------------------------------------

void AnimationController::SetGraph(std::shared_ptr<const AnimationGraph> graph) {
  // No exit hooks run for the state that was playing. Clearing entered_ below makes the next
  // Advance enter the new graph's default state, unless Play or CrossFade picks one first.
  // Bindings and their rest values are kept.
  graph_ = std::move(graph);
  eventTracks_.clear();  // learnt per clip, and the old clips may go
  // Makes the remembered result in untaken_ stale, since it was learnt from the old graph's
  // transitions.
  ++valuesVersion_;
  values_.clear();
  if (graph_)
    for (auto& p : graph_->Parameters()) {
      // When an id is declared twice, the later declaration replaces the type and default, so
      // values_ holds one entry per id.
      if (Value* v = const_cast<Value*>(FindValue(p.id))) *v = Value{p.type, p.defaultValue};
      else values_.push_back({p.id, Value{p.type, p.defaultValue}});
    }
  current_ = Playing{};
  previous_ = Playing{};
  fading_ = false;
  entered_ = false;
  rootPrevTime_ = -1;
}

// For writers. The version goes up even when the id is unknown or the value written equals the old
// one, which costs one full transition check and no more. The pointer is good until values_ is
// rebuilt by SetGraph.
AnimationController::Value* AnimationController::FindValue(int32_t id, const char* op) {
  ++valuesVersion_;  // every caller writes what it finds
  if (Value* v = const_cast<Value*>(FindValue(id))) return v;
  if (std::find(warned_.begin(), warned_.end(), id) == warned_.end()) {
    warned_.push_back(id);
    Log::Warning(fmt::format("AnimationController on '{}': {} of unknown parameter {}", Name(), op, id));
  }
  return nullptr;
}

// The quiet lookup: no warning and no version change. Code that writes through its result must
// raise valuesVersion_ itself, as TryTransitions does.
const AnimationController::Value* AnimationController::FindValue(int32_t id) const {
  for (const auto& [key, v] : values_)
    if (key == id) return &v;
  return nullptr;
}

void AnimationController::SetBool(int32_t id, bool v) {
  if (auto* p = FindValue(id, "SetBool")) p->value = v ? 1.f : 0.f;
}
void AnimationController::SetFloat(int32_t id, float v) {
  if (auto* p = FindValue(id, "SetFloat")) p->value = v;
}
void AnimationController::SetInteger(int32_t id, int v) {
  if (auto* p = FindValue(id, "SetInteger")) p->value = static_cast<float>(v);
}
void AnimationController::SetTrigger(int32_t id) {
  if (auto* p = FindValue(id, "SetTrigger")) p->value = 1;
}
void AnimationController::ResetTrigger(int32_t id) {
  if (auto* p = FindValue(id, "ResetTrigger")) p->value = 0;
}
bool AnimationController::GetBool(int32_t id) const {
  auto* p = FindValue(id);
  return p && p->value != 0;
}
float AnimationController::GetFloat(int32_t id) const {
  auto* p = FindValue(id);
  return p ? p->value : 0.f;
}
int AnimationController::GetInteger(int32_t id) const {
  auto* p = FindValue(id);
  // All values are stored as floats, so a float parameter is rounded to the nearest integer: 2.6
  // reads as 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
bool AnimationController::HasParameter(int32_t id) const { return FindValue(id) != nullptr; }

// ---- states -------------------------------------------------------------------------------------

float AnimationController::StateSpeed(int state) const {
  if (!graph_ || state < 0) return 0;
  const auto& def = graph_->States()[state];
  float s = def.speed * speed;
  if (def.speedParameter) {
    auto* p = FindValue(def.speedParameter);
    s *= p ? p->value : 1.f;
  }
  return s;
}

// Not wrapped: 5 s into a 2 s looping clip gives 2.5, the middle of the third pass. A state
// without a clip counts as one second long.
double AnimationController::NormalizedTime(const Playing& p) const {
  if (!graph_ || p.state < 0) return 0;
  const auto& clip = graph_->States()[p.state].clip;
  return clip ? p.time / clip->Length() : p.time;
}

AnimatorStateInfo AnimationController::Info(const Playing& p) const {
  AnimatorStateInfo info;
  if (!graph_ || p.state < 0) return info;
  const auto& def = graph_->States()[p.state];
  info.name = def.name;
  info.nameHash = def.nameHash;
  // The reported length uses the size of the state's own speed and leaves out the controller's
  // speed and the speed parameter: a 2 s clip at speed -0.5 reports 4 s. A speed near 0 is taken
  // as 1 to avoid dividing by it.
  float base = std::abs(def.speed) > 1e-6f ? std::abs(def.speed) : 1.f;
  info.length = def.clip ? def.clip->Length() / base : 1.f;
  info.normalizedTime = static_cast<float>(NormalizedTime(p));
  info.speed = StateSpeed(p.state);
  info.loop = def.clip && def.clip->Loop();
  return info;
}

AnimatorStateInfo AnimationController::CurrentStateInfo() const { return Info(current_); }
AnimatorStateInfo AnimationController::PreviousStateInfo() const {
  return fading_ ? Info(previous_) : AnimatorStateInfo{};
}
bool AnimationController::IsInState(std::string_view name) const {
  return graph_ && current_.state >= 0 && graph_->States()[current_.state].nameHash == StringToHash(name);
}

void AnimationController::AddStateHook(std::string_view state, std::shared_ptr<StateHook> hook) {
  if (hook) hooks_.emplace_back(StringToHash(state), std::move(hook));
}

void AnimationController::RunEnterHooks(const Playing& p) {
  AnimatorStateInfo info = Info(p);
  onStateEnter.Invoke(info);
  // Matching hooks are copied first, because a hook may call AddStateHook and reallocate hooks_
  // during the loop. The shared pointers also keep the hooks alive while they run.
  std::vector<std::shared_ptr<StateHook>> list;
  for (auto& [hash, hook] : hooks_)
    if (hash == info.nameHash) list.push_back(hook);
  for (auto& h : list) h->OnStateEnter(*this, info);
}

void AnimationController::RunExitHooks(const Playing& p) {
  AnimatorStateInfo info = Info(p);
  onStateExit.Invoke(info);
  std::vector<std::shared_ptr<StateHook>> list;
  for (auto& [hash, hook] : hooks_)
    if (hash == info.nameHash) list.push_back(hook);
  for (auto& h : list) h->OnStateExit(*this, info);
}

// A hard switch. Exit hooks run while current_ still holds the old state: first for a state still
// fading out, then for the current one. Entering the state already playing restarts it, with both
// exit and enter hooks. The caller must pass a valid index and have a graph set.
void AnimationController::Enter(int state, float normalizedTime) {
  if (fading_) EndFade();
  if (current_.state >= 0) RunExitHooks(current_);
  const auto& clip = graph_->States()[state].clip;
  Playing p;
  p.state = state;
  // Normalized time becomes seconds: 0.25 on a 2 s clip starts at 0.5 s.
  p.time = normalizedTime * (clip ? clip->Length() : 1.f);
  p.eventCursor = p.time - kEventSlack;
  current_ = p;
  // A negative time makes the next pose record the root without moving the object, so the jump
  // between two clips does not turn into movement.
  rootPrevTime_ = -1;
  settle_ = true;
  RunEnterHooks(current_);
}

// The old state moves to previous_ and keeps advancing there, and its exit hooks wait for EndFade.
// Without a duration this is a plain Enter.
void AnimationController::StartTransition(int to, float duration, float offset) {
  if (duration <= 0) {
    Enter(to, offset);
    return;
  }
  // There is room for one outgoing state, so a fade still running is cut short: its old state
  // exits now, and the state that was fading in becomes the outgoing one.
  if (fading_) EndFade();
  const auto& clip = graph_->States()[to].clip;
  previous_ = current_;
  Playing p;
  p.state = to;
  p.time = offset * (clip ? clip->Length() : 1.f);
  p.eventCursor = p.time - kEventSlack;
  current_ = p;
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
  rootPrevTime_ = -1;
  RunEnterHooks(current_);
}

// The fade is fully closed before the exit hooks run, so a hook sees IsInTransition as false and
// may start another fade. settle_ is set because bones moved by the old clip alone now have no
// source.
void AnimationController::EndFade() {
  if (!fading_) return;
  fading_ = false;
  settle_ = true;
  Playing old = previous_;
  previous_ = Playing{};
  RunExitHooks(old);
}

bool AnimationController::Play(std::string_view state, float normalizedTime) {
  int i = graph_ ? graph_->FindState(state) : -1;
  if (i < 0) return false;
  // Keeps the next Advance from entering the default state over this choice.
  entered_ = true;
  Enter(i, normalizedTime);
  return true;
}

bool AnimationController::CrossFade(std::string_view state, float seconds) {
  int i = graph_ ? graph_->FindState(state) : -1;
  if (i < 0) return false;
  // Before a first state there is nothing to fade from, so the state is entered directly, and
  // `seconds` has no effect.
  if (!entered_ || current_.state < 0) {
    entered_ = true;
    Enter(i, 0);
    return true;
  }
  StartTransition(i, seconds, 0);
  return true;
}

// ---- evaluation ---------------------------------------------------------------------------------

void AnimationController::AdvanceState(Playing& p, float dt) {
  if (p.state < 0) return;
  const auto& clip = graph_->States()[p.state].clip;
  double next = p.time + static_cast<double>(dt) * StateSpeed(p.state);
  // When time stands still or runs backwards, `next` does not pass the cursor, so nothing fires
  // and the cursor stays. Playing forwards again over that stretch does not repeat its events.
  if (clip && !clip->Events().empty() && next > p.eventCursor) {
    const double len = clip->Length();
    AnimatorStateInfo info;  // filled once, only when something fires
    bool haveInfo = false;
    auto push = [&](const engine::ClipEvent& e) {
      if (!haveInfo) {
        // p.time is not yet updated, so the info is made from a copy at the new time. Events of
        // the same step share it: it tells where the step ended, not when each event was due.
        Playing at = p;
        at.time = next;
        info = Info(at);
        haveInfo = true;
      }
      // Points into the clip's event list, so the clip must outlive the entry; FireEvents holds
      // the graph for this.
      pendingEvents_.emplace_back(&e, info);
    };
    if (!clip->Loop()) {
      for (auto& e : clip->Events())
        if (e.time > p.eventCursor && e.time <= next + kEventSlack) push(e);
    } else {
      // Unwrapped time is cut into cycles and each event is placed in each of them. With length 1,
      // an event at 0.4, the cursor at 0.9 and next at 1.5, cycles 0 and 1 are scanned: 0.4 is
      // already past and 1.4 fires.
      int64_t k0 = static_cast<int64_t>(std::floor(p.eventCursor / len));
      int64_t k1 = static_cast<int64_t>(std::floor(next / len));
      // A very large step loses the events of its oldest cycles instead of scanning them all.
      k0 = std::max(k0, k1 - kMaxLoopsPerFrame);
      for (int64_t k = k0; k <= k1; ++k)
        for (auto& e : clip->Events()) {
          double x = static_cast<double>(k) * len + e.time;
          if (x > p.eventCursor && x <= next + kEventSlack) push(e);
        }
    }
    p.eventCursor = next + kEventSlack;
  }
  p.time = next;
}

void AnimationController::FireEvents() {
  if (pendingEvents_.empty()) return;
  auto keepGraph = graph_;  // a callback may swap the graph; the clips stay alive meanwhile
  // Taken out of the member first, so callbacks that lead to new pending events do not change the
  // list being walked.
  auto events = std::move(pendingEvents_);
  pendingEvents_.clear();
  Ref<AnimationController> self(this);
  for (auto& [event, info] : events) {
    // A callback may have destroyed the component, so this is tested before each event. A mere
    // graph swap does not stop the rest of the events.
    if (!self) return;
    try {
      onClipEvent.Invoke(ClipEventInfo{event, &info});
      auto it = clipEvents_.find(event->function);
      if (it != clipEvents_.end()) it->second.Invoke();
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Clip event '{}' on '{}' failed: {}", event->function, Name(), e.what()));
    }
  }
}

// All conditions must hold, and an empty list does. A parameter the graph does not declare fails
// the transition, even for IfNot. Equals and NotEqual compare floats exactly.
bool AnimationController::ConditionsHold(const AnimationTransition& t) const {
  for (auto& c : t.conditions) {
    const Value* v = FindValue(c.parameter);
    if (!v) return false;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v->value != 0; break;
      case ConditionMode::IfNot: ok = v->value == 0; break;
      case ConditionMode::Greater: ok = v->value > c.threshold; break;
      case ConditionMode::Less: ok = v->value < c.threshold; break;
      case ConditionMode::Equals: ok = v->value == c.threshold; break;
      case ConditionMode::NotEqual: ok = v->value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// List order is priority: the first ready transition wins, and those from any state come before
// the current state's own. During a fade the state's own transitions wait, while those from any
// state can still interrupt.
bool AnimationController::TryTransitions() {
  if (!graph_ || current_.state < 0) return false;
  const auto& all = graph_->Transitions();
  auto ready = [&](const AnimationTransition& t) {
    if (t.hasExitTime) {
      // Compared with unwrapped time, so an exit time of 0.9 on a looping clip holds from 0.9 on
      // and still holds at 1.2, not just near the end of each pass.
      if (NormalizedTime(current_) + 1e-6 < t.exitTime) return false;
    } else if (t.conditions.empty()) {
      return false;  // would fire every frame
    }
    return ConditionsHold(t);
  };
  // Conditions read only the parameters: unchanged since a check that took nothing, they still
  // fail wherever no exit time is awaited, so only those transitions are looked at again.
  const bool onlyTimed = untaken_.known && untaken_.valuesVersion == valuesVersion_ &&
                         untaken_.state == current_.state && untaken_.fading == fading_;
  auto consider = [&](const AnimationTransition& t) { return (!onlyTimed || t.hasExitTime) && ready(t); };
  const AnimationTransition* chosen = nullptr;
  for (int idx : graph_->AnyTransitions()) {
    const auto& t = all[idx];
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (consider(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen && !fading_)
    for (int idx : graph_->States()[current_.state].transitions)
      if (consider(all[idx])) {
        chosen = &all[idx];
        break;
      }
  if (!chosen) {
    // The state and fade flag are stored too, because they decide which lists are searched and
    // which self transitions are left out.
    untaken_ = Untaken{true, valuesVersion_, current_.state, fading_};
    return false;
  }
  // Cleared before StartTransition, whose hooks can change parameters and state.
  untaken_.known = false;
  // The taken transition consumes its triggers, so no other transition sees them.
  ++valuesVersion_;
  for (auto& c : chosen->conditions)
    if (auto* v = const_cast<Value*>(FindValue(c.parameter)); v && v->type == ParameterType::Trigger) v->value = 0;
  StartTransition(chosen->to, chosen->duration, chosen->offset);
  return true;
}

// Returned pointers are kept in pose entries. That works because unordered_map elements stay in
// place when others are added; clearing bindings_ must go together with ForgetUsers, as Rebind
// does.
AnimationController::Binding* AnimationController::Bind(const std::string& path) {
  auto it = bindings_.find(path);
  if (it != bindings_.end()) return it->second.transform ? &it->second : nullptr;
  Transform& self = GetTransform();
  Transform* t = path.empty() ? &self : self.Find(path);
  // A bare name may match deeper in the hierarchy, while a path with a slash must match as
  // written.
  if (!t && path.find('/') == std::string::npos) t = self.FindDeep(path);
  Binding b;
  if (t) {
    b.transform = Ref<Transform>(t);
    // Read before this controller first writes the bone, since WritePose binds an entry before
    // setting it. After a Rebind, the rest is whatever the transform holds at that moment.
    b.rest.position = t->LocalPosition();
    b.rest.rotation = t->LocalRotation();
    b.rest.scale = t->LocalScale();
  }
  auto& stored = bindings_[path] = b;  // a missing path is remembered until Rebind
  return t ? &stored : nullptr;
}

// Samples into its own scratch pose, because WritePose still needs poseA_ when it asks for the
// clip's ends.
glm::vec3 AnimationController::RootPosition(const AnimationClip& clip, float clipTime) {
  rootScratch_.Clear();
  clip.Sample(clipTime, rootScratch_);
  const BonePose* r = rootScratch_.Find("");
  return r ? r->position : glm::vec3(0);
}

// The returned reference lasts until another clip is added to eventTracks_. The answers are kept
// here and in the bindings, so a later change to eventBones takes effect after Rebind.
const std::vector<uint8_t>& AnimationController::EventTracks(const AnimationClip& clip) {
  for (const auto& [c, tracks] : eventTracks_)
    if (c == &clip) return tracks;
  std::vector<uint8_t> tracks(clip.TrackCount(), 0);
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Binding* b = Bind(clip.TrackPath(i))) tracks[i] = ReadByEvents(*b) ? 1 : 0;
  eventTracks_.emplace_back(&clip, std::move(tracks));
  return eventTracks_.back().second;
}

// With root motion on, everything is sampled, as the object's movement comes from the root entry.
// The `moves` test in WritePose relies on this same condition.
void AnimationController::SampleInto(const AnimationClip& clip, float seconds, Pose& out, bool onlyEventBones) {
  // Unseen, a bone no event reads is never written: its tracks are not worth sampling.
  if (onlyEventBones && !applyRootMotion)
    clip.Sample(seconds, out, EventTracks(clip));
  else
    clip.Sample(seconds, out);
}

void AnimationController::WritePose() {
  if (!graph_ || current_.state < 0) return;
  // Unseen with event bones listed, only those and the bones above them are posed.
  const bool onlyEventBones = !eventBones.empty() && !PosesAll();
  const auto& clip = graph_->States()[current_.state].clip;
  const AnimationClip* prevClip = fading_ && previous_.state >= 0 ? graph_->States()[previous_.state].clip.get() : nullptr;
  poseA_.Clear();
  if (clip) SampleInto(*clip, clip->ClipTime(current_.time), poseA_, onlyEventBones);
  poseB_.Clear();
  if (prevClip) SampleInto(*prevClip, prevClip->ClipTime(previous_.time), poseB_, onlyEventBones);

  // Root motion: the current state's root position change moves the object.
  rootDelta_ = glm::vec3(0);
  if (applyRootMotion && clip) {
    const BonePose* r = poseA_.Find("");
    if (r && (r->mask & BonePose::kPosition)) {
      glm::vec3 now = r->position;
      // The first pose after a switch and any backward step add no movement; they just record the
      // root below.
      if (rootPrevTime_ >= 0 && current_.time >= rootPrevTime_) {
        const double len = clip->Length();
        int64_t wraps = clip->Loop() ? static_cast<int64_t>(std::floor(current_.time / len)) -
                                           static_cast<int64_t>(std::floor(rootPrevTime_ / len))
                                     : 0;
        glm::vec3 d = now - rootPrevPos_;
        // Adds the rest of the old pass, the whole passes between and the start of the new one.
        // With length 1 and a root going from 0 to 2, a step from 0.9 to 2.1 has 2 wraps: (2 -
        // 1.8) + 1 * 2 + (0.2 - 0) = 2.4.
        if (wraps > 0) {
          glm::vec3 end = RootPosition(*clip, clip->Length()), start = RootPosition(*clip, 0);
          d = (end - rootPrevPos_) + static_cast<float>(wraps - 1) * (end - start) + (now - start);
        }
        Transform& t = GetTransform();
        rootDelta_ = t.Rotation() * d;
        t.SetPosition(t.Position() + rootDelta_);
      }
      rootPrevTime_ = current_.time;
      rootPrevPos_ = now;
    }
  }

  // Writes entry i of `pose`; its binding is kept in the entry, looked up by path once.
  auto write = [&](Pose& pose, size_t i, const BonePose* from, const BonePose* to, float w) {
    // `from` is the outgoing pose and `to` the incoming one; either may be null. A channel set by
    // one side blends with the rest value on the other, so a bone that just the old clip moves, at
    // 4 with rest 0, stands at 3 when w is 0.25.
    const std::string& path = pose.PathAt(i);
    auto* b = static_cast<Binding*>(pose.UserAt(i));
    if (!b) {
      b = Bind(path);
      pose.SetUserAt(i, b);
    }
    Transform* t = b ? b->transform.Get() : nullptr;
    if (!t || (onlyEventBones && !ReadByEvents(*b))) return;
    uint8_t mask = static_cast<uint8_t>((from ? from->mask : 0) | (to ? to->mask : 0));
    // Root motion has already moved the object, so writing the root's position as a pose as well
    // would undo it.
    if (path.empty() && applyRootMotion) mask &= static_cast<uint8_t>(~BonePose::kPosition);
    auto has = [](const BonePose* p, uint8_t c) { return p && (p->mask & c); };
    if (mask & BonePose::kPosition) {
      glm::vec3 a = has(from, BonePose::kPosition) ? from->position : b->rest.position;
      glm::vec3 c = has(to, BonePose::kPosition) ? to->position : b->rest.position;
      t->SetLocalPosition(w >= 1.f ? c : glm::mix(a, c, w));
    }
    if (mask & BonePose::kRotation) {
      glm::quat a = has(from, BonePose::kRotation) ? from->rotation : b->rest.rotation;
      glm::quat c = has(to, BonePose::kRotation) ? to->rotation : b->rest.rotation;
      // Outside a cross-fade the pose is the clip's own: no blend to pay for.
      t->SetLocalRotation(w >= 1.f ? c : glm::normalize(glm::slerp(a, c, w)));
    }
    if (mask & BonePose::kScale) {
      glm::vec3 a = has(from, BonePose::kScale) ? from->scale : b->rest.scale;
      glm::vec3 c = has(to, BonePose::kScale) ? to->scale : b->rest.scale;
      t->SetLocalScale(w >= 1.f ? c : glm::mix(a, c, w));
    }
  };
  if (settle_) {
    // Bones no playing clip moves go back to rest once, so what a state shows never depends on
    // what played before it (nor on frames whose poses were skipped).
    settle_ = false;
    // A clip sampled in part still moves the bones of its other tracks: those are not at rest.
    auto moves = [&](const AnimationClip* c, const Pose& pose, const std::string& path) {
      if (pose.Find(path)) return true;
      // When sampling was partial, the clip's track list must be searched, as a bone missing from
      // the pose may still be animated. After a full sample the pose alone gives the answer.
      if (!c || !onlyEventBones || applyRootMotion) return false;
      for (size_t i = 0; i < c->TrackCount(); ++i)
        if (c->TrackPath(i) == path) return true;
      return false;
    };
    for (auto& [path, b] : bindings_) {
      Transform* t = b.transform.Get();
      if (!t || moves(clip.get(), poseA_, path) || (fading_ && moves(prevClip, poseB_, path))) continue;
      // Under root motion the object's position is its place in the world, and resting it would
      // throw it back to where it was first bound.
      if (!(path.empty() && applyRootMotion)) t->SetLocalPosition(b.rest.position);
      t->SetLocalRotation(b.rest.rotation);
      t->SetLocalScale(b.rest.scale);
    }
  }
  if (!fading_) {
    for (size_t i = 0; i < poseA_.Size(); ++i) write(poseA_, i, nullptr, &poseA_.At(i), 1.f);
    return;
  }
  float w = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
  // Bones of the outgoing pose come first, blended with the incoming pose where both have them.
  // The second loop takes those the outgoing pose lacks, so no entry is written twice.
  for (size_t i = 0; i < poseB_.Size(); ++i) write(poseB_, i, &poseB_.At(i), poseA_.Find(poseB_.PathAt(i)), w);
  for (size_t i = 0; i < poseA_.Size(); ++i)
    if (!poseB_.Find(poseA_.PathAt(i))) write(poseA_, i, nullptr, &poseA_.At(i), w);
}

// Without an engine or an animation system everything is posed, so a controller advanced on its
// own behaves as if shown.
bool AnimationController::PosesAll() const {
  Engine* e = Engine::CurrentOrNull();
  auto* sys = e ? e->FindSystem<AnimationSystem>() : nullptr;
  return !sys || (sys->writePoses && e->Presenting());
}

// The answer is cached in the binding. A bone above an event bone counts because its transform
// carries the ones below: for a listed muzzle, the arm holding it must be posed too.
bool AnimationController::ReadByEvents(Binding& b) const {
  if (b.readByEvents < 0) {
    const Transform* t = b.transform.Get();
    b.readByEvents = 0;
    for (const auto& bone : eventBones)
      if (const Transform* x = bone.Get(); x && t && (x == t || x->IsChildOf(t))) b.readByEvents = 1;
  }
  return b.readByEvents == 1;
}

// Needs a graph, which Advance has checked. A clip with events asks for a pose on each evaluation,
// not just on frames where one fires.
bool AnimationController::NeedsPose() const {
  if (applyRootMotion || PosesAll()) return true;
  if (!eventsReadPose) return false;
  auto hasEvents = [&](const Playing& p) {
    if (p.state < 0) return false;
    const auto& clip = graph_->States()[p.state].clip;
    return clip && !clip->Events().empty();
  };
  return hasEvents(current_) || (fading_ && hasEvents(previous_));
}

void AnimationController::Advance(float dt) {
  // Reset first, so an evaluation that writes no pose reports no root movement.
  rootDelta_ = glm::vec3(0);
  if (!graph_ || graph_->States().empty()) return;
  Ref<AnimationController> self(this);
  auto keepGraph = graph_;
  if (!entered_) {
    entered_ = true;
    // The first evaluation leaves dt unused and stays at time 0; transitions are still checked and
    // the pose written if needed.
    Enter(graph_->DefaultState(), 0);
  } else {
    // Both states move before any event fires, so callbacks see the two at the same frame.
    AdvanceState(current_, dt);
    if (fading_) AdvanceState(previous_, dt);
    FireEvents();
    // Stop if a callback destroyed the component or replaced the graph: state indices belong to
    // the old graph, and the new one is entered on the next Advance.
    if (!self || graph_ != keepGraph) return;
    if (fading_) {
      // Fades follow the controller's speed but not the states' speeds: at speed 2, a 0.4 s fade
      // takes 0.2 s.
      fadeElapsed_ += dt * speed;
      if (fadeElapsed_ + 1e-6f >= fadeDuration_) EndFade();
    }
  }
  if (!self || graph_ != keepGraph) return;
  TryTransitions();
  if (!self || graph_ != keepGraph) return;
  // When the pose is skipped, settle_ is raised instead, so the next one written also rests bones
  // left over from states that came and went unseen.
  if (NeedsPose())
    WritePose();
  else
    settle_ = true;
  if (current_.state < 0) return;
  // The state's info is made only when a hook of this state will read it.
  const int32_t hash = graph_->States()[current_.state].nameHash;
  if (std::none_of(hooks_.begin(), hooks_.end(), [hash](const auto& h) { return h.first == hash; })) return;
  AnimatorStateInfo info = Info(current_);
  // Called through copies of the matching hooks, so hooks added meanwhile wait; mostly one.
  std::shared_ptr<StateHook> first;
  std::vector<std::shared_ptr<StateHook>> more;
  for (auto& [h, hook] : hooks_) {
    if (h != hash) continue;
    if (first) more.push_back(hook);
    else first = hook;
  }
  // Not null here: the none_of test above has already returned when no hook matches.
  first->OnStateUpdate(*this, info);
  for (auto& h : more) h->OnStateUpdate(*this, info);
}

}  // namespace engine
