/*
 * Builds the data that controllers play. Names are hashed to ids, while states and transitions
 * point at each other by index into vectors that only grow, so an index stays good where a
 * reference may not. A state has to be added before a transition, default or speed parameter names
 * it. Conditions keep just the hash of their parameter and are not checked against the declared
 * ones.
 */
#include "engine/animation/AnimationGraph.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Bytes are taken as unsigned; a signed char of 0x80 or more would sign-extend and flip the
  // upper 24 bits in the xor.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

AnimationTransition& AnimationTransition::When(std::string_view parameter, ConditionMode mode, float threshold) {
  conditions.push_back(TransitionCondition{StringToHash(parameter), mode, threshold});
  return *this;
}
AnimationTransition& AnimationTransition::AtExitTime(float normalized) {
  hasExitTime = true;
  exitTime = normalized;
  return *this;
}
AnimationTransition& AnimationTransition::Fade(float seconds) {
  // A negative time becomes 0, and so does NaN, because the comparison with it is false.
  duration = seconds > 0 ? seconds : 0;
  return *this;
}
AnimationTransition& AnimationTransition::StartAt(float normalized) {
  offset = normalized;
  return *this;
}
AnimationTransition& AnimationTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimationGraph& AnimationGraph::AddParameter(std::string name, ParameterType type, float defaultValue) {
  int32_t id = StringToHash(name);
  // Declaring a name again changes its type and default in place, so an id occurs once in the
  // list. The match is by hash alone.
  for (auto& p : parameters_)
    if (p.id == id) {
      p.type = type;
      p.defaultValue = defaultValue;
      return *this;
    }
  parameters_.push_back(AnimationParameter{std::move(name), id, type, defaultValue});
  return *this;
}

AnimationGraph& AnimationGraph::AddFloat(std::string n, float d) { return AddParameter(std::move(n), ParameterType::Float, d); }
AnimationGraph& AnimationGraph::AddInt(std::string n, int d) {
  return AddParameter(std::move(n), ParameterType::Int, static_cast<float>(d));
}
AnimationGraph& AnimationGraph::AddBool(std::string n, bool d) { return AddParameter(std::move(n), ParameterType::Bool, d ? 1.f : 0.f); }
AnimationGraph& AnimationGraph::AddTrigger(std::string n) { return AddParameter(std::move(n), ParameterType::Trigger, 0); }

int AnimationGraph::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  AnimationStateDef s;
  // The hash has to be taken before the next line moves the name away.
  s.nameHash = StringToHash(name);
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

void AnimationGraph::SetSpeedParameter(std::string_view state, std::string_view parameter) {
  AnimationStateDef* s = State(state);
  if (!s) {
    Log::Error(fmt::format("AnimationGraph: no state named '{}'", state));
    return;
  }
  // A parameter that already exists keeps its type and default.
  if (!FindParameter(StringToHash(parameter))) AddFloat(std::string(parameter), 1);
  s->speedParameter = StringToHash(parameter);
}

void AnimationGraph::SetDefaultState(std::string_view state) {
  int i = FindState(state);
  if (i >= 0) defaultState_ = i;
}

AnimationTransition& AnimationGraph::AddTransition(std::string_view from, std::string_view to) {
  int a = FindState(from), b = FindState(to);
  if (a < 0 || b < 0) {
    Log::Error(fmt::format("AnimationGraph: transition '{}' -> '{}' names an unknown state", from, to));
    // Reset on each failure, so conditions chained onto an earlier unknown transition do not pile
    // up here. The caller can go on chaining setters as usual.
    dead_ = AnimationTransition{};
    return dead_;
  }
  transitions_.push_back(AnimationTransition{});
  transitions_.back().from = a;
  transitions_.back().to = b;
  // The state keeps an index because transitions_ may move its elements when it grows. For the
  // same reason the returned reference is good only until the next transition is added.
  states_[a].transitions.push_back(static_cast<int>(transitions_.size()) - 1);
  return transitions_.back();
}

AnimationTransition& AnimationGraph::AddAnyTransition(std::string_view to) {
  int b = FindState(to);
  if (b < 0) {
    Log::Error(fmt::format("AnimationGraph: transition to unknown state '{}'", to));
    dead_ = AnimationTransition{};
    return dead_;
  }
  transitions_.push_back(AnimationTransition{});
  // The source index stays at -1, and the transition is listed in anyTransitions_ instead of under
  // a state.
  transitions_.back().to = b;
  anyTransitions_.push_back(static_cast<int>(transitions_.size()) - 1);
  return transitions_.back();
}

int AnimationGraph::FindState(std::string_view name) const { return FindState(StringToHash(name)); }
int AnimationGraph::FindState(int32_t hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

const AnimationParameter* AnimationGraph::FindParameter(int32_t id) const {
  for (auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

AnimationStateDef* AnimationGraph::State(std::string_view name) {
  int i = FindState(name);
  return i < 0 ? nullptr : &states_[i];
}

}  // namespace engine
