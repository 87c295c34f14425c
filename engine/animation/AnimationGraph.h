#pragma once
// The shared definition a controller plays: parameters with defaults, states with clips, and
// transitions between them. Build it once per kind of model and share it between instances.
//
//   auto g = std::make_shared<AnimationGraph>();
//   g->AddBool("isMoving").AddTrigger("attack").AddFloat("attackStyle");
//   g->AddState("Idle", idle);  // the first state is the default one
//   g->AddState("Run", run);
//   g->AddTransition("Idle", "Run").When("isMoving").Fade(0.1f);
//   g->AddTransition("Attack", "Idle").AtExitTime(1.f).Fade(0.15f);
//   g->AddAnyTransition("Dead").When("dead").Fade(0.05f);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// 32-bit FNV-1a of the name; hash parameter and state names once and keep the ids.
int32_t StringToHash(std::string_view name);

enum class ParameterType { Float, Int, Bool, Trigger };

// A named parameter of a graph and its starting value.
struct AnimationParameter {
  std::string name;
  int32_t id = 0;  // StringToHash(name)
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // bool and trigger: non-zero is set
};

// If / IfNot test a bool or trigger; the others compare a float or int with `threshold`.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a parameter that a transition needs.
struct TransitionCondition {
  int32_t parameter = 0;  // parameter id
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// A way from one state (or any state) to another; the setters chain while building.
struct AnimationTransition {
  int from = -1;  // state index; -1 for a transition from any state
  int to = 0;
  std::vector<TransitionCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;     // normalized time of the source state (1 = one full play)
  float duration = 0.1f;  // cross-fade, seconds (0 switches at once)
  float offset = 0;       // normalized time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimationTransition& When(std::string_view parameter, ConditionMode mode = ConditionMode::If,
                            float threshold = 0);
  AnimationTransition& WhenNot(std::string_view parameter) { return When(parameter, ConditionMode::IfNot); }
  AnimationTransition& AtExitTime(float normalized);
  AnimationTransition& Fade(float seconds);
  AnimationTransition& StartAt(float normalized);
  AnimationTransition& ToSelf(bool allowed = true);
};

// A state of a graph: a clip, its playback rate and its outgoing transitions.
struct AnimationStateDef {
  std::string name;
  int32_t nameHash = 0;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the rest pose
  float speed = 1;                // playback rate; clip seconds per second
  int32_t speedParameter = 0;     // float parameter multiplying `speed`; 0 for none
  std::vector<int> transitions;   // indices into the graph's transitions, in priority order
};

// Parameters, states and transitions shared by every controller of one kind of model.
class AnimationGraph {
 public:
  AnimationGraph& AddFloat(std::string name, float defaultValue = 0);
  AnimationGraph& AddInt(std::string name, int defaultValue = 0);
  AnimationGraph& AddBool(std::string name, bool defaultValue = false);
  AnimationGraph& AddTrigger(std::string name);

  // Returns the state's index. The first state added is the default one.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  // The state's speed is multiplied by this float parameter (declared here if missing, at 1).
  void SetSpeedParameter(std::string_view state, std::string_view parameter);
  void SetDefaultState(std::string_view state);

  // Unknown state names give a transition that never fires (and a logged error).
  AnimationTransition& AddTransition(std::string_view from, std::string_view to);
  AnimationTransition& AddAnyTransition(std::string_view to);

  int FindState(std::string_view name) const;
  int FindState(int32_t nameHash) const;
  const AnimationParameter* FindParameter(int32_t id) const;

  const std::vector<AnimationStateDef>& States() const { return states_; }
  AnimationStateDef* State(std::string_view name);
  const std::vector<AnimationTransition>& Transitions() const { return transitions_; }
  const std::vector<int>& AnyTransitions() const { return anyTransitions_; }
  const std::vector<AnimationParameter>& Parameters() const { return parameters_; }
  int DefaultState() const { return defaultState_; }

 private:
  AnimationGraph& AddParameter(std::string name, ParameterType type, float defaultValue);
  std::vector<AnimationParameter> parameters_;
  std::vector<AnimationStateDef> states_;
  std::vector<AnimationTransition> transitions_;
  std::vector<int> anyTransitions_;
  AnimationTransition dead_;  // handed out for unknown state names; never added
  int defaultState_ = 0;
};

}  // namespace engine
