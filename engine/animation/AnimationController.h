#pragma once
// Plays an AnimationGraph on the child transforms of its object: parameters by name or id,
// states and transitions with cross-fades, clip events, state hooks and a root-motion switch.
// Evaluated by the AnimationSystem in the animate phase (8): each frame the playing states
// advance (clip events fire), fades progress (exit hooks fire), transitions are checked (enter
// hooks fire), then the blended pose is written to the transforms. A fresh controller enters its
// default state on its first evaluation, at time 0.
//
//   anim->SetTrigger(kAttack);                       // id from StringToHash("attack"), kept
//   anim->ClipEvent("DoAttack").Add(Callable<void()>::Bind(relay, &Relay::DoAttack));
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Pose.h"
#include "engine/animation/StateHook.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// An event as it fired: the clip's event and the state that played it.
struct ClipEventInfo {
  const ClipEvent* event = nullptr;
  const AnimatorStateInfo* state = nullptr;
};

// The per-model player of an AnimationGraph (see the top of this file).
class AnimationController : public Component {
 public:
  static int32_t StringToHash(std::string_view name) { return engine::StringToHash(name); }

  // Replaces the graph: parameters reset to their defaults, the default state is entered next frame.
  void SetGraph(std::shared_ptr<const AnimationGraph> graph);
  const AnimationGraph* Graph() const { return graph_.get(); }

  // ---- parameters (an unknown id is ignored with one warning per id) ----------------------------
  void SetBool(int32_t id, bool value);
  void SetFloat(int32_t id, float value);
  void SetInteger(int32_t id, int value);
  // Stays set until a transition that tests it is taken, which consumes it.
  void SetTrigger(int32_t id);
  void ResetTrigger(int32_t id);
  bool GetBool(int32_t id) const;
  float GetFloat(int32_t id) const;
  int GetInteger(int32_t id) const;
  bool HasParameter(int32_t id) const;
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  // ---- states ------------------------------------------------------------------------------------
  // Switches at once (hooks run now); false for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);
  // Fades to the state over `seconds`.
  bool CrossFade(std::string_view state, float seconds);
  AnimatorStateInfo CurrentStateInfo() const;
  // The state being faded out, while a fade runs.
  bool IsInTransition() const { return fading_; }
  AnimatorStateInfo PreviousStateInfo() const;
  bool IsInState(std::string_view name) const;

  // ---- callbacks -------------------------------------------------------------------------------
  // Listeners for clip events with this function name.
  Event<>& ClipEvent(const std::string& function) { return clipEvents_[function]; }
  Event<const ClipEventInfo&> onClipEvent;  // every clip event
  Event<const AnimatorStateInfo&> onStateEnter;
  Event<const AnimatorStateInfo&> onStateExit;
  void AddStateHook(std::string_view state, std::shared_ptr<StateHook> hook);

  // ---- playback settings -------------------------------------------------------------------------
  float speed = 1;          // multiplies every state's speed
  bool useRealTime = false;  // true: plays on while the time scale is 0
  // When on, the root track ("" path) position of the current state moves the object by its
  // per-frame change (turned by the object's rotation) instead of being written as a pose.
  bool applyRootMotion = false;
  void SetApplyRootMotion(bool on) { applyRootMotion = on; }
  // World movement root motion applied this frame.
  glm::vec3 RootMotionDelta() const { return rootDelta_; }
  // What clip events read of the pose when poses are otherwise off (an engine not presenting):
  // by default a clip with events poses the whole figure; with `eventBones` only those bones and
  // the bones above them (a muzzle and its arm); with `eventsReadPose` off nothing at all.
  bool eventsReadPose = true;
  std::vector<Ref<Transform>> eventBones;

  // One evaluation of `deltaSeconds` (the AnimationSystem calls it; tests may too).
  void Advance(float deltaSeconds);
  // Forgets resolved child transforms and their rest poses (after the hierarchy changed).
  void Rebind() {
    bindings_.clear();
    eventTracks_.clear();
    poseA_.ForgetUsers();
    poseB_.ForgetUsers();
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;  // seconds of clip time since the state began (not wrapped)
    double eventCursor = 0;  // events up to this clip time have fired
  };
  struct Binding {
    Ref<Transform> transform;
    BonePose rest;  // local values when first bound; used where a fading pose is silent
    int8_t readByEvents = -1;  // an event bone or above one (1), or not (0); -1 not yet known
  };
  struct Value {
    ParameterType type;
    float value;
  };

  Value* FindValue(int32_t id, const char* op);
  const Value* FindValue(int32_t id) const;
  float StateSpeed(int state) const;
  AnimatorStateInfo Info(const Playing& p) const;
  double NormalizedTime(const Playing& p) const;
  void Enter(int state, float normalizedTime);
  void StartTransition(int to, float duration, float offset);
  void EndFade();
  void RunEnterHooks(const Playing& p);
  void RunExitHooks(const Playing& p);
  void AdvanceState(Playing& p, float dt);
  bool ConditionsHold(const AnimationTransition& t) const;
  bool TryTransitions();
  void WritePose();
  bool NeedsPose() const;
  bool PosesAll() const;  // as a presenting engine poses
  bool ReadByEvents(Binding& b) const;
  // Which tracks of `clip` move a bone that events read (one entry a track), learnt once a clip.
  const std::vector<uint8_t>& EventTracks(const AnimationClip& clip);
  void SampleInto(const AnimationClip& clip, float seconds, Pose& out, bool onlyEventBones);
  Binding* Bind(const std::string& path);
  glm::vec3 RootPosition(const AnimationClip& clip, float clipTime);
  void FireEvents();

  std::shared_ptr<const AnimationGraph> graph_;
  std::vector<std::pair<int32_t, Value>> values_;  // a graph has a handful: a flat search beats a hash
  std::vector<int32_t> warned_;  // unknown parameter ids already reported
  // Counts every parameter write. A check that took no transition is remembered with it: while no
  // parameter, state or fade changes, only transitions waiting for an exit time can become ready.
  uint64_t valuesVersion_ = 0;
  struct Untaken {
    bool known = false;
    uint64_t valuesVersion = 0;
    int state = -1;
    bool fading = false;
  } untaken_;
  Playing current_;
  Playing previous_;  // fading out while fading_
  bool fading_ = false;
  float fadeElapsed_ = 0;   // seconds
  float fadeDuration_ = 0;  // seconds
  bool entered_ = false;
  std::unordered_map<std::string, Event<>> clipEvents_;
  std::vector<std::pair<int32_t, std::shared_ptr<StateHook>>> hooks_;  // state hash -> hook
  std::unordered_map<std::string, Binding> bindings_;
  std::vector<std::pair<const AnimationClip*, std::vector<uint8_t>>> eventTracks_;
  // Clip events found while advancing, fired once the states are updated.
  std::vector<std::pair<const engine::ClipEvent*, AnimatorStateInfo>> pendingEvents_;
  Pose poseA_, poseB_;  // reused every frame
  glm::vec3 rootDelta_{0};
  double rootPrevTime_ = -1;  // state time of the last root sample; < 0 right after a switch
  glm::vec3 rootPrevPos_{0};
  Pose rootScratch_;
  bool registered_ = false;
  bool settle_ = true;  // bones outside the playing clips are put to rest on the next pose
};

}  // namespace engine
