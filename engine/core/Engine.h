#pragma once
// The engine: owns scenes, the clock, input, routines, the preference store, data assets and
// the systems (physics, tweens, rendering, ...) that plug into the frame.
//
// One Step() is one frame, in this fixed order (the timing rules of the game depend on it):
//   1  Clock            scaled and real delta, time scale, delta cap, frame count
//   2  Input            queued pointer/key events applied
//   3  SceneActivation  pending scene loads built (unloads first, then the new scene)
//   4  Physics          fixed-rate steps: OnFixedUpdate, then systems' OnFixedStep (contacts)
//   5  Start            OnStart for live behaviours that have not started
//   6  Update           OnUpdate
//   7  Routines         routines waiting for the next frame, for time or for a predicate
//   8  Animate          systems' OnAnimate: tweens, timers, animation
//   9  LateUpdate       OnLateUpdate
//  10  Render           systems' OnRender
//  11  EndOfFrame       routines waiting for the end of the frame
//  12  Destroy          pending destructions (OnDisable, OnDestroy, then freed)
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

enum class FramePhase {
  Clock = 1, Input, SceneActivation, Physics, Start, Update, Routines, Animate, LateUpdate,
  Render, EndOfFrame, Destroy
};

// A subsystem that plugs into the frame. Lower Order() runs first within a phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  virtual void OnFixedStep(float /*fixedDelta*/) {}       // phase 4
  virtual void OnAnimate(const TimeState& /*time*/) {}    // phase 8
  virtual void OnRender() {}                              // phase 10
  virtual void OnFrameEnd() {}                            // after phase 12
  virtual void OnShutdown() {}                            // before objects are destroyed at quit
  virtual void OnApplicationPause(bool /*paused*/) {}     // the application left or regained the foreground
};

struct FrameDelta {
  float game;  // unscaled game delta before the time scale and cap (usually = real)
  float real;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread's game: the one a Scope names (Step names its engine), else the
  // last one made on this thread and not yet destroyed. An engine lives and dies on one thread;
  // engines on other threads never meet it.
  static Engine& Current();
  static Engine* CurrentOrNull();
  // The live engines made on this thread, oldest first.
  static const std::vector<Engine*>& OnThisThread();

  // Makes `engine` current on this thread while it lives: the static calls (Log, Random, Screen,
  // FindFirst, ...) reach it.
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

  // One frame with `dt` seconds of real time (game time follows through scale and cap).
  void Step(float dt);
  // One frame with separate game and real deltas (tests inject both).
  void Step(FrameDelta delta);
  FramePhase Phase() const { return phase_; }
  bool InFrame() const { return inFrame_; }

  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  Input& GetInput() { return input_; }
  PreferenceStore& Store() { return store_; }
  AssetRegistry& Assets() { return assets_; }
  SceneManager& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  // What used to be process-wide lives here, so two engines never share it.
  HandleTable& Handles() { return *handles_; }
  LogState& GetLog() { return *log_; }
  Random& GetRandom() { return random_; }
  ScreenState& GetScreen() { return screen_; }

  // Systems: created on first use, one per type, kept in Order().
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    AddSystem(std::move(sys), SystemSlot<T>());
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    const size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // Objects. A new object goes to the parent's scene, else to the active scene.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  SceneObject* CreateObjectIn(Scene& scene, std::string name);
  SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
  SceneObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                           const glm::quat& rotation, Transform* parent = nullptr);
  // Takes effect at the end of the frame (outside a frame: at the end of the next one).
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);
  // Moves a root object (with its children) into the keep-alive scene.
  void DontDestroyOnLoad(SceneObject* object);
  void MoveToScene(SceneObject* object, Scene& scene);

  // Searches across loaded scenes, in load order then hierarchy order. Without includeInactive,
  // only components that are live (enabled, object active in the hierarchy).
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    return static_cast<T*>(FindComponent([&](Component& c) {
      auto* t = ComponentCast<T>(&c);
      return t && (includeInactive || Counts(c));
    }));
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent([&](Component& c) {
      if (auto* t = ComponentCast<T>(&c); t && (includeInactive || Counts(c))) out.push_back(t);
    });
    return out;
  }
  SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  void ForEachComponent(const std::function<void(Component&)>& fn) const;
  // The first component, in ForEachComponent's order, that `match` accepts; the walk stops there.
  Component* FindComponent(const std::function<bool(Component&)>& match) const;

  // Groups creations: hooks of objects made inside are delivered when the outermost scope ends.
  class BuildScope {
   public:
    explicit BuildScope(Engine& e);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // Delivers the pending hooks of `root` and its children now, even inside a BuildScope: for
  // objects that must be live at once (an icon rendered while a scene is being built).
  void DeliverHooksNow(SceneObject& root);

  // Start-up hooks for the game: before the first scene loads, and after the first scene's
  // objects are created (OnCreate/OnEnable done), before their first frame.
  Event<> beforeFirstSceneLoad;
  Event<> afterFirstSceneLoad;
  // Loads the first scene now, running both start-up hooks around it.
  Scene* Boot(int firstSceneIndex = 0);

  // Application hooks to every live behaviour (and, for a pause, to every system).
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  bool Focused() const { return focused_; }
  bool Paused() const { return paused_; }

  // Whatever shows motion in a frame (a tween, a particle, a sound, input, a fight, a scene load)
  // calls KeepAwake() during it. After a frame nobody kept awake, a window loop may rest: draw at a
  // low rate and sleep. Input and pending loads count on their own.
  void KeepAwake() { awake_ = true; }
  // Whether the last stepped frame was kept awake.
  bool KeptAwake() const { return keptAwake_; }
  // Whether anyone sees this engine's frames (a window, offscreen pictures). Off when nothing
  // renders (a headless run, the balance bot, a benchmark): systems and the game may then leave
  // out what only shows, with the same fixed step; what the game decides never depends on it.
  bool Presenting() const { return presenting_; }
  void SetPresenting(bool presenting) { presenting_ = presenting; }
  // Quit: OnApplicationQuit, every loaded object destroyed, then the store saved.
  void Shutdown();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool IsShutDown() const { return shutDown_; }

  size_t BehaviourCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend class Behaviour;

  static bool Counts(const Component& c) { return c.IsActiveAndEnabled(); }
  // Systems are looked up on hot paths: each type gets a small index once per process.
  static size_t NewSystemSlot();
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NewSystemSlot();
    return slot;
  }
  void AddSystem(std::unique_ptr<EngineSystem> sys, size_t slot);

  // Hook delivery.
  void OnComponentAttached(Component& c);
  void Refresh(Component& c);       // create/enable/disable one component as its state says
  void RefreshObject(SceneObject& o);
  void RefreshTree(SceneObject& o);  // o and descendants, parents first
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void DestroyNow(SceneObject& o);
  void DestroyNow(Component& c);
  void DisableForDestroy(SceneObject& o);
  void DestroyComponentsOf(SceneObject& o);
  void FreeObject(SceneObject& o);
  static std::unique_ptr<SceneObject> TakeOut(std::vector<std::unique_ptr<SceneObject>>& list, SceneObject& o);
  void FlushDestroyQueue();
  void CompactBehaviours();
  void RunFixedSteps();
  template <class Fn>
  void ForEachLive(const Fn& fn);  // defined in Engine.cpp, its only user
  template <class Fn>
  void ForEachHooked(int hook, uint8_t none, const Fn& call);  // one per-frame hook's list

  // First, so it goes last: every object's destructor writes its generation here.
  std::unique_ptr<HandleTable> handles_ = std::make_unique<HandleTable>();
  std::unique_ptr<LogState> log_ = std::make_unique<LogState>();
  Random random_;
  ScreenState screen_;
  TimeState time_;
  Input input_;
  PreferenceStore store_;
  AssetRegistry assets_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemsBySlot_;  // by SystemSlot<T>(); null where none was made
  std::vector<EngineSystem*> ordered_;  // systems_ in Order(), walked through a copy each phase

  std::vector<Behaviour*> behaviours_;  // update order = creation order; holes are null
  // The same, one list a per-frame hook (fixed, update, late): a behaviour whose empty hook ran
  // leaves that list, so a frame walks only the behaviours that do something in the phase.
  std::vector<Behaviour*> hooked_[3];
  bool startPending_ = false;  // a behaviour went live that may not have started
  bool behavioursHaveHoles_ = false;
  int iterating_ = 0;

  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;

  int buildDepth_ = 0;
  std::vector<Ref<SceneObject>> built_;
  void NoteBuilt(SceneObject* o);

  FramePhase phase_ = FramePhase::Clock;
  bool inFrame_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool awake_ = false;
  bool keptAwake_ = true;
  bool presenting_ = true;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

// Shortcuts on the current engine, for game code.
SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
SceneObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Whether the current engine's frames are seen (true with no engine).
bool Presenting();
void DestroyImmediate(SceneObject* object);
void DontDestroyOnLoad(SceneObject* object);
template <class T>
T* FindFirst(bool includeInactive = false) {
  return Engine::Current().FindFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  return Engine::Current().FindAll<T>(includeInactive);
}

}  // namespace engine
