/*
 * Runs the life of scene objects and the frame loop. New objects join a scene's list, and Refresh
 * compares each component's state with its flags to call the create, enable and disable hooks;
 * within a BuildScope that waits until the outermost scope closes. Step runs its phases in a fixed
 * order over behaviour lists, where removed entries turn null and are packed once no walk is
 * running. Destroy only queues, and the queue is emptied near the end of the frame or at shutdown.
 * The free functions at the bottom act on the thread's current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local Engine* gCurrent = nullptr;
thread_local std::vector<Engine*> gMade;  // this thread's live engines, oldest first

// Calls f on each item of `list` that is still alive when its turn comes: the hooks f runs may add,
// remove or destroy items. The refs are taken first; a few fit on the stack, so walking a scene's
// objects allocates nothing for most of them.
template <class T, class List, class Get, class F>
void EachStillAlive(const List& list, Get get, F&& f) {
  constexpr size_t kInline = 8;
  const size_t n = list.size();
  Ref<T> small[kInline];
  std::vector<Ref<T>> big;
  Ref<T>* refs = small;
  if (n > kInline) {
    big.resize(n);
    refs = big.data();
  }
  // After this loop `list` is not read again, so f may grow or shrink it; items added meanwhile
  // are not visited.
  for (size_t i = 0; i < n; ++i) refs[i] = Ref<T>(get(list[i]));
  for (size_t i = 0; i < n; ++i)
    if (T* item = refs[i].Get()) f(*item);
}
const auto kComponent = [](const std::unique_ptr<Component>& c) { return c.get(); };
const auto kChildObject = [](Transform* t) { return &t->GetSceneObject(); };
}  // namespace

Engine::Engine() {
  log_->console = Log::OfThread().console;
  gMade.push_back(this);
  // Set before the scene manager is built, so code in its constructor that asks for the current
  // engine gets this one.
  gCurrent = this;
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::Scope::Scope(Engine& engine) : previous_(gCurrent) { gCurrent = &engine; }
Engine::Scope::~Scope() {
  // The previous engine may have gone inside the scope.
  const bool alive = previous_ && std::find(gMade.begin(), gMade.end(), previous_) != gMade.end();
  // A null previous_ also takes the fallback: if engines are alive, the newest becomes current.
  gCurrent = alive ? previous_ : gMade.empty() ? nullptr : gMade.back();
}

Engine::~Engine() {
  Scope current(*this);  // the hooks of its objects reach this engine's log and screen
  Shutdown();
  // Objects are gone; systems may now go (reverse order of creation).
  ordered_.clear();
  while (!systems_.empty()) systems_.pop_back();
  systemsBySlot_.clear();
  // The scene manager outlasts the systems, so it still exists while their destructors run.
  scenes_.reset();
  // Must happen before `current` goes out of scope: its destructor searches gMade, and must not
  // find this engine there and make it current again.
  std::erase(gMade, this);
  if (gCurrent == this) gCurrent = gMade.empty() ? nullptr : gMade.back();
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

const std::vector<Engine*>& Engine::OnThisThread() { return gMade; }

size_t Engine::NewSystemSlot() {
  // Shared by all engines and threads, hence atomic. AddSystem grows its table to fit the slot it
  // is given.
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> sys, size_t slot) {
  EngineSystem* raw = sys.get();
  if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
  systemsBySlot_[slot] = raw;
  // Keeps systems_ sorted by Order(), with equal orders in creation order: adding 10 to 0, 10, 20
  // puts it at index 2, after the existing 10.
  auto it = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                             [](int order, const auto& s) { return order < s->Order(); });
  systems_.insert(it, std::move(sys));
  // A plain pointer copy of systems_ in the same order. The phases walk a copy of it, so a system
  // added in mid-phase cannot upset their loops.
  ordered_.clear();
  for (auto& s : systems_) ordered_.push_back(s.get());
}

// ---- objects ---------------------------------------------------------------------------------

// Takes `o` out of its scene's list (the last object fills its place), found by its slot.
std::unique_ptr<SceneObject> Engine::TakeOut(std::vector<std::unique_ptr<SceneObject>>& list, SceneObject& o) {
  // The stored slot avoids a search, but is checked first; if it does not match, the list is
  // searched, and an object not in it gives null.
  size_t slot = o.sceneSlot_;
  if (slot >= list.size() || list[slot].get() != &o) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    slot = size_t(it - list.begin());
  }
  std::unique_ptr<SceneObject> out = std::move(list[slot]);
  // Taking B from A, B, C, D moves D to slot 1 and updates its sceneSlot_. The list order
  // therefore says nothing about the hierarchy.
  list[slot] = std::move(list.back());
  list.pop_back();
  if (slot < list.size()) list[slot]->sceneSlot_ = slot;
  return out;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
  // The parent's scene wins over the active one, so a child starts in the same scene as its
  // parent.
  Scene* scene = parent ? parent->GetSceneObject().GetScene() : scenes_->ActiveScene();
  if (!scene) scene = scenes_->CreateScene("Untitled");
  SceneObject* o = CreateObjectIn(*scene, std::move(name));
  if (parent) o->GetTransform().SetParent(parent, false);
  return o;
}

SceneObject* Engine::CreateObjectIn(Scene& scene, std::string name) {
  Object::TableScope table(*handles_);
  auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &scene));
  SceneObject* raw = obj.get();
  // The size before the push is the index the object is about to get; TakeOut relies on it.
  raw->sceneSlot_ = scene.objects_.size();
  scene.objects_.push_back(std::move(obj));
  scene.AddRoot(raw);
  if (buildDepth_ > 0) NoteBuilt(raw);
  return raw;
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  // Holds back the hooks until build has finished, so an OnCreate can already find the template's
  // other components and children.
  BuildScope scope(*this);
  SceneObject* root = CreateObject(tmpl.name.empty() ? "Object" : tmpl.name, parent);
  if (tmpl.build) tmpl.build(*root);
  return root;
}

SceneObject* Engine::Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
  BuildScope scope(*this);
  SceneObject* root = CreateObject(tmpl.name.empty() ? "Object" : tmpl.name, parent);
  // Placed before build runs and before any hook, so both see the final pose.
  root->GetTransform().SetPositionAndRotation(position, rotation);
  if (tmpl.build) tmpl.build(*root);
  return root;
}

Engine::BuildScope::BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
  // Scopes nest, and only the outermost one delivers. The depth is 0 from here on, so Refresh
  // calls hooks instead of noting objects again.
  if (--engine_.buildDepth_ > 0) return;
  // Hooks of everything made inside, in creation order (parents before their children).
  for (size_t i = 0; i < engine_.built_.size(); ++i) {
    // A hook may itself instantiate. The inner scope then walks built_ from the start and clears
    // it, so this loop ends early with the rest already served; objects done before find nothing
    // to do.
    if (SceneObject* o = engine_.built_[i].Get()) engine_.RefreshObject(*o);
  }
  engine_.built_.clear();
}

// An object made and then given its components is noted once, not once per component: a second
// refresh straight after the first would find nothing to do.
void Engine::NoteBuilt(SceneObject* o) {
  if (built_.empty() || built_.back().Get() != o) built_.emplace_back(o);
}

void Engine::DeliverHooksNow(SceneObject& root) {
  int depth = buildDepth_;
  // Lets hooks run in the middle of a build. Objects noted so far stay in built_ and are refreshed
  // again later, which changes nothing unless their state did.
  buildDepth_ = 0;
  RefreshTree(root);
  buildDepth_ = depth;
}

void Engine::OnComponentAttached(Component& c) {
  if (buildDepth_ > 0) {
    NoteBuilt(c.object_);
    return;
  }
  Refresh(c);
}

// Brings one component in line with its flags and its object's state. Calling it again without a
// change does nothing, so callers need not know what changed.
void Engine::Refresh(Component& c) {
  if (c.destroyed_ || !c.object_) return;
  if (buildDepth_ > 0) {
    NoteBuilt(c.object_);
    return;
  }
  SceneObject& o = *c.object_;
  bool inHierarchy = o.ActiveInHierarchy();
  // A scene that is not loaded holds back OnCreate, and with it OnEnable.
  bool active = inHierarchy && o.GetScene() && o.GetScene()->IsLoaded();
  auto* b = ComponentCast<Behaviour>(&c);
  // Deactivation stops the routines; merely disabling the behaviour does not, because enabled_
  // plays no part in `active`.
  if (!active && b) {
    routines_.StopAll(b);
    inHierarchy = o.ActiveInHierarchy();  // a stopped routine's frame is freed: it may run code
  }
  if (active && !c.created_) {
    // Set before the hook, so a nested Refresh from inside OnCreate cannot create the component
    // twice.
    c.created_ = true;
    if (b) Register(*b);
    Ref<Component> keep(&c);
    c.OnCreate();
    // OnCreate may have freed the component, in which case c must not be touched again.
    if (!keep) return;
    inHierarchy = o.ActiveInHierarchy();  // OnCreate may have switched an object above
  }
  // enabled_ matters only here, so a disabled component still gets OnCreate, and one that disables
  // itself there gets no OnEnable.
  bool want = c.created_ && c.enabled_ && inHierarchy && !c.destroyed_;
  if (want && !c.live_) {
    // Set before the hook, so a nested Refresh sees the change as done, and a disable inside
    // OnEnable is matched by an OnDisable.
    c.live_ = true;
    startPending_ = true;
    c.OnEnable();
  } else if (!want && c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
}

void Engine::RefreshObject(SceneObject& o) {
  EachStillAlive<Component>(o.components_, kComponent, [&](Component& c) { Refresh(c); });
}

void Engine::RefreshTree(SceneObject& o) {
  // During a build the subtree is only noted, parents before children, which is the order the
  // hooks later run in.
  if (buildDepth_ > 0) {
    NoteBuilt(&o);
    for (auto* child : o.GetTransform().Children()) RefreshTree(child->GetSceneObject());
    return;
  }
  Ref<SceneObject> self(&o);
  RefreshObject(o);
  // A component hook may have destroyed the object, and its transform with it.
  if (!self) return;
  EachStillAlive<SceneObject>(o.GetTransform().Children(), kChildObject, [&](SceneObject& c) { RefreshTree(c); });
}

void Engine::Register(Behaviour& b) {
  if (b.listIndex_ >= 0) return;
  b.listIndex_ = int32_t(behaviours_.size());
  behaviours_.push_back(&b);
  // Enters all three hook lists, since whether a hook is overridden shows only when it is first
  // called; ForEachHooked then drops those that ran the empty version.
  for (int k = 0; k < 3; ++k) {
    b.hookIndex_[k] = int32_t(hooked_[k].size());
    hooked_[k].push_back(&b);
  }
}

void Engine::Unregister(Behaviour& b) {
  if (b.listIndex_ < 0) return;
  if (size_t(b.listIndex_) < behaviours_.size() && behaviours_[b.listIndex_] == &b) {
    // Left as a null rather than erased, so the positions of a walk in progress still hold.
    behaviours_[b.listIndex_] = nullptr;
    behavioursHaveHoles_ = true;
  }
  b.listIndex_ = -1;
  for (int k = 0; k < 3; ++k) {
    const int32_t i = b.hookIndex_[k];
    if (i >= 0 && size_t(i) < hooked_[k].size() && hooked_[k][size_t(i)] == &b) hooked_[k][size_t(i)] = nullptr;
    b.hookIndex_[k] = -1;
  }
}

void Engine::CompactBehaviours() {
  // Packing moves entries, so a running walk would skip some. The holes wait for a later call.
  if (!behavioursHaveHoles_ || iterating_ > 0) return;
  std::erase(behaviours_, nullptr);
  // Packing A, null, B moves B from index 2 to 1, and Unregister needs the new index to find it.
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = int32_t(i);
  for (int k = 0; k < 3; ++k) {
    std::erase(hooked_[k], nullptr);
    for (size_t i = 0; i < hooked_[k].size(); ++i) hooked_[k][i]->hookIndex_[k] = int32_t(i);
  }
  behavioursHaveHoles_ = false;
}

size_t Engine::BehaviourCount() const {
  return size_t(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b != nullptr; }));
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  // The object stays alive and active until the queue is flushed. The flag makes repeated calls
  // harmless, so it is queued once.
  object->destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (ComponentCast<Transform>(component)) {
    Log::Error("Destroy: a Transform cannot be removed from '" + component->Name() + "'; destroy the object instead");
    return;
  }
  component->destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (object) DestroyNow(*object);
}

void Engine::DestroyImmediate(Component* component) {
  if (!component) return;
  if (ComponentCast<Transform>(component)) {
    // Unlike the queued Destroy, which refuses a Transform, this takes the whole object with it.
    DestroyNow(component->GetSceneObject());
    return;
  }
  DestroyNow(*component);
}

// First pass of a destruction: the whole subtree is disabled before any OnDestroy runs, so an
// OnDisable can still reach its parents and children.
void Engine::DisableForDestroy(SceneObject& o) {
  o.destroyPending_ = true;
  EachStillAlive<Component>(o.components_, kComponent, [&](Component& c) {
    if (auto* b = ComponentCast<Behaviour>(&c)) routines_.StopAll(b);
    if (c.live_) {
      // Cleared first, so a nested Refresh does not deliver OnDisable a second time.
      c.live_ = false;
      c.OnDisable();
    }
  });
  EachStillAlive<SceneObject>(o.GetTransform().Children(), kChildObject,
                              [&](SceneObject& ch) { DisableForDestroy(ch); });
}

void Engine::DestroyComponentsOf(SceneObject& o) {
  EachStillAlive<Component>(o.components_, kComponent, [&](Component& c) {
    // An earlier hook in this pass may already have destroyed this component.
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (auto* b = ComponentCast<Behaviour>(&c)) {
      // Stopped a second time, because an OnDisable in the first pass may have started new
      // routines.
      routines_.StopAll(b);
      Unregister(*b);
    }
    if (c.created_ && !ComponentCast<Transform>(&c)) c.OnDestroy();
  });
  EachStillAlive<SceneObject>(o.GetTransform().Children(), kChildObject,
                              [&](SceneObject& ch) { DestroyComponentsOf(ch); });
}

void Engine::FreeObject(SceneObject& o) {
  // Children first, so no transform outlives its parent's bookkeeping.
  while (!o.GetTransform().children_.empty()) {
    Transform* child = o.GetTransform().children_.back();
    // The loop ends because each call removes the child from children_ through RemoveChild below.
    FreeObject(child->GetSceneObject());
  }
  Transform& t = o.GetTransform();
  if (t.parent_) {
    t.parent_->RemoveChild(&t);
    t.parent_ = nullptr;
  } else if (o.scene_) {
    o.scene_->RemoveRoot(&o);
  }
  if (Scene* s = o.scene_) {
    std::unique_ptr<SceneObject> dying = TakeOut(s->objects_, o);
    // Freed only after the list is whole again, so destructors that look at the scene do not meet
    // a half-removed entry.
    dying.reset();
  }
}

void Engine::DestroyNow(SceneObject& o) {
  Ref<SceneObject> self(&o);
  DisableForDestroy(o);
  // Hooks may destroy this same object, so both passes are followed by a check before `o` is used
  // again.
  if (!self) return;
  DestroyComponentsOf(o);
  if (!self) return;
  FreeObject(o);
}

void Engine::DestroyNow(Component& c) {
  Ref<Component> self(&c);
  if (auto* b = ComponentCast<Behaviour>(&c)) routines_.StopAll(b);
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // OnDisable may have destroyed the component already, either freeing it or leaving an outer call
  // to finish the job.
  if (!self || c.destroyed_) return;
  c.destroyed_ = true;
  if (auto* b = ComponentCast<Behaviour>(&c)) Unregister(*b);
  if (c.created_) c.OnDestroy();
  if (!self) return;
  auto& list = c.object_->components_;
  // Looked up only now, since the hooks above may have added or removed components and shifted its
  // position.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::FlushDestroyQueue() {
  // The size is read anew each time, so components queued by a hook in this loop go in the same
  // flush.
  for (size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].Get()) DestroyNow(*c);
  destroyComponents_.clear();
  // Objects queued meanwhile are handled here too, but a component queued by one of these hooks
  // waits for the next flush.
  for (size_t i = 0; i < destroyObjects_.size(); ++i)
    if (SceneObject* o = destroyObjects_[i].Get()) DestroyNow(*o);
  destroyObjects_.clear();
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // The whole tree is moved, not just the given object, since a child cannot outlive its root.
  SceneObject* root = &object->GetTransform().Root()->GetSceneObject();
  MoveToScene(root, *scenes_->KeepAliveScene());
}

void Engine::MoveToScene(SceneObject* object, Scene& scene) {
  if (!object || object->scene_ == &scene) return;
  Scene* from = object->scene_;
  bool isRoot = object->GetTransform().Parent() == nullptr;
  if (isRoot && from) from->RemoveRoot(object);
  std::function<void(SceneObject&)> move = [&](SceneObject& o) {
    if (o.scene_ && o.scene_ != &scene) {
      // Ownership passes from one list to the other, so the object itself is neither copied nor
      // freed and pointers to it stay valid.
      if (std::unique_ptr<SceneObject> moved = TakeOut(o.scene_->objects_, o)) {
        o.sceneSlot_ = scene.objects_.size();
        scene.objects_.push_back(std::move(moved));
      }
    }
    o.scene_ = &scene;
    // Parent links are untouched; only the owning lists and scene_ change, down the whole subtree.
    for (auto* c : o.GetTransform().Children()) move(c->GetSceneObject());
  };
  move(*object);
  if (isRoot) scene.AddRoot(object);
}

// ---- searches --------------------------------------------------------------------------------

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  for (auto& s : scenes_->LoadedScenes()) s->ForEachInHierarchy(fn);
  scenes_->KeepAliveScene()->ForEachInHierarchy(fn);
}

void Engine::ForEachComponent(const std::function<void(Component&)>& fn) const {
  ForEachObject([&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->destroyed_) fn(*c);
  });
}

namespace {
// Depth first in hierarchy order, as ForEachObject, stopping at the first object `fn` accepts.
SceneObject* FindUnder(SceneObject& o, const std::function<bool(SceneObject&)>& fn) {
  if (fn(o)) return &o;
  for (Transform* c : o.GetTransform().Children())
    if (SceneObject* f = FindUnder(c->GetSceneObject(), fn)) return f;
  return nullptr;
}
SceneObject* FindIn(const std::vector<SceneObject*>& roots, const std::function<bool(SceneObject&)>& fn) {
  for (SceneObject* r : roots)
    if (SceneObject* f = FindUnder(*r, fn)) return f;
  return nullptr;
}
}  // namespace

Component* Engine::FindComponent(const std::function<bool(Component&)>& match) const {
  Component* found = nullptr;
  // Leaves its result in `found` and returns true to end the search. Inactive objects and disabled
  // components count as well.
  auto visit = [&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->destroyed_ && match(*c)) {
        found = c.get();
        return true;
      }
    return false;
  };
  for (auto& s : scenes_->LoadedScenes())
    if (FindIn(s->RootObjects(), visit)) return found;
  FindIn(scenes_->KeepAliveScene()->RootObjects(), visit);
  return found;
}

SceneObject* Engine::FindObject(std::string_view name, bool includeInactive) const {
  // Inactive objects are walked either way, so an active object of the same name further on is
  // still found.
  auto match = [&](SceneObject& o) { return o.Name() == name && (includeInactive || o.ActiveInHierarchy()); };
  for (auto& s : scenes_->LoadedScenes())
    if (SceneObject* o = FindIn(s->RootObjects(), match)) return o;
  return FindIn(scenes_->KeepAliveScene()->RootObjects(), match);
}

// ---- the frame -------------------------------------------------------------------------------

template <class Fn>
void Engine::ForEachLive(const Fn& fn) {
  ++iterating_;
  // The count is fixed at the start: behaviours registered by fn wait for the next walk.
  // iterating_ holds off packing, so indexes stay valid.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->live_) fn(*b);
  }
  --iterating_;
}

template <class Fn>
void Engine::ForEachHooked(int hook, uint8_t none, const Fn& call) {
  ++iterating_;
  std::vector<Behaviour*>& list = hooked_[hook];
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    // A behaviour gets no per-frame hook before OnStart, so one that went live after this frame's
    // start pass waits until the next frame.
    if (!b || !b->live_ || !b->started_) continue;
    call(*b);
    // Still listed (so still alive) and its hook was the empty one: it leaves this list.
    if (list[i] == b && (b->hookless_ & none)) {
      // From now on this behaviour costs nothing in this walk. It stays in behaviours_ and in the
      // other hook lists.
      list[i] = nullptr;
      b->hookIndex_[hook] = -1;
      behavioursHaveHoles_ = true;
    }
  }
  --iterating_;
}

void Engine::RunFixedSteps() {
  const float fd = time_.fixedDeltaTime;
  int steps = 0;
  // With a step of 0.02 and time at 0.05, steps run for 0.02 and 0.04, and the remaining 0.01
  // carries over. The small tolerance keeps rounding from delaying a step that is due, and at most
  // 8 run per frame.
  while (time_.fixedTime + fd <= time_.time + 1e-7 && steps < 8) {
    time_.fixedTime += fd;
    ++steps;
    ForEachHooked(0, Behaviour::kNoFixedUpdate, [](Behaviour& b) { b.OnFixedUpdate(); });
    auto systems = ordered_;  // a system created inside a phase joins from the next one
    for (auto* s : systems) s->OnFixedStep(fd);
  }
  // Far behind (a long hitch): drop the backlog rather than spiral.
  if (time_.fixedTime + fd <= time_.time) time_.fixedTime = time_.time;
}

void Engine::Step(float dt) { Step(FrameDelta{dt, dt}); }

void Engine::Step(FrameDelta delta) {
  Scope current(*this);
  inFrame_ = true;
  // 1 Clock
  phase_ = FramePhase::Clock;
  float real = std::max(0.f, delta.real);
  // Capped before scaling: with a maximum of 0.1 and a timeScale of 2, a delta of 0.5 gives 0.2.
  // Real time is not capped, and negative deltas count as 0.
  float game = std::min(std::max(0.f, delta.game), time_.maximumDeltaTime) * time_.timeScale;
  time_.realDeltaTime = real;
  time_.deltaTime = game;
  time_.realTime += real;
  time_.time += game;
  ++time_.frameCount;
  // 2 Input
  phase_ = FramePhase::Input;
  // Decided afresh each frame; the result is copied to keptAwake_ at the end.
  awake_ = input_.PendingEvents() > 0 || input_.Button(0) || input_.Button(1) || input_.Button(2) || input_.PadPushed();
  input_.BeginFrame();
  // 3 Scene activation
  phase_ = FramePhase::SceneActivation;
  if (scenes_->HasPending()) awake_ = true;
  scenes_->ProcessPending();
  // 4 Physics
  phase_ = FramePhase::Physics;
  RunFixedSteps();
  // 5 Start
  phase_ = FramePhase::Start;
  // Only a behaviour that went live since the last start pass began can be waiting to start.
  if (startPending_) {
    // Cleared before the pass, so a behaviour that goes live inside an OnStart raises it again for
    // the next frame.
    startPending_ = false;
    ForEachLive([](Behaviour& b) {
      if (!b.started_) {
        // Set before the hook, so OnStart cannot be delivered twice, even if it disables and
        // enables its own behaviour.
        b.started_ = true;
        b.OnStart();
      }
    });
  }
  // 6 Update
  phase_ = FramePhase::Update;
  ForEachHooked(1, Behaviour::kNoUpdate, [](Behaviour& b) { b.OnUpdate(); });
  // 7 Routines
  phase_ = FramePhase::Routines;
  routines_.ResumeTimed(time_);
  // 8 Animate: tweens, timers, animation
  phase_ = FramePhase::Animate;
  {
    auto systems = ordered_;
    for (auto* s : systems) s->OnAnimate(time_);
  }
  // 9 LateUpdate
  phase_ = FramePhase::LateUpdate;
  ForEachHooked(2, Behaviour::kNoLateUpdate, [](Behaviour& b) { b.OnLateUpdate(); });
  // 10 Render
  phase_ = FramePhase::Render;
  {
    auto systems = ordered_;
    for (auto* s : systems) s->OnRender();
  }
  // 11 End of frame
  phase_ = FramePhase::EndOfFrame;
  routines_.ResumeEndOfFrame(time_);
  // 12 Destroy
  phase_ = FramePhase::Destroy;
  // Comes after rendering and the end-of-frame routines, so objects destroyed during the frame are
  // still there for both.
  FlushDestroyQueue();
  {
    auto systems = ordered_;
    for (auto* s : systems) s->OnFrameEnd();
  }
  // Follows the flush, which leaves holes, and runs when none of this frame's walks is active.
  CompactBehaviours();
  keptAwake_ = awake_;
  inFrame_ = false;
}

// ---- start-up and quit -----------------------------------------------------------------------

Scene* Engine::Boot(int firstSceneIndex) {
  Scope current(*this);
  beforeFirstSceneLoad.Invoke();
  Scene* s = scenes_->LoadSceneNow(firstSceneIndex);
  afterFirstSceneLoad.Invoke();
  return s;
}

void Engine::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  ForEachLive([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  // Behaviours hear of it before the systems. Each call is passed on, even when the value is
  // unchanged.
  ForEachLive([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  auto systems = ordered_;
  for (auto* s : systems) s->OnApplicationPause(paused);
}

void Engine::Shutdown() {
  Scope current(*this);
  if (shutDown_) return;
  // Set before any hook, so a hook that calls Shutdown returns at once, as does the destructor
  // after an explicit Shutdown.
  shutDown_ = true;
  // Quit hooks run first, while systems and scenes are still in place.
  ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
  {
    auto systems = ordered_;
    for (auto* s : systems) s->OnShutdown();
  }
  scenes_->UnloadAll();
  // Takes what the unloading hooks have queued, as no further frame will do it.
  FlushDestroyQueue();
  // Saved last, so values written by OnDisable or OnDestroy are included.
  if (store_.IsOpen()) store_.Save();
}

bool Presenting() {
  const Engine* e = Engine::CurrentOrNull();
  // Without an engine the answer is true, whereas the functions below throw std::logic_error
  // through Engine::Current().
  return !e || e->Presenting();
}
SceneObject* CreateObject(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}
SceneObject* Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  return Engine::Current().Instantiate(tmpl, parent);
}
SceneObject* Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
  return Engine::Current().Instantiate(tmpl, position, rotation, parent);
}
void Destroy(SceneObject* object) { Engine::Current().Destroy(object); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DestroyImmediate(SceneObject* object) { Engine::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(SceneObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
