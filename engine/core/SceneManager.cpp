/*
 * Holds a list of scene builders and turns load requests into live scenes, either at once or
 * through a queue. Queued requests wait in pending_ until ProcessPending activates them strictly
 * from the front, so a held load also holds back those behind it. A held load is built asleep by
 * Prepare and later brought in by Wake; other loads are built and activated in one go by Activate.
 * Single mode empties scenes_ first, while additive mode leaves the active scene as it was if
 * there is one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Kept outside scenes_, so single loads and name lookups pass it by; only UnloadAll empties it.
  keepAlive_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneId_++);
}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuildList(std::string name, Builder build) {
  buildList_.push_back({std::move(name), std::move(build)});
  // The position in the list is the build index, so entries must keep their order.
  return int(buildList_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return int(i);
  return -1;
}

const SceneManager::BuildEntry* SceneManager::BuildEntryAt(int index) const {
  return index >= 0 && size_t(index) < buildList_.size() ? &buildList_[index] : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(int buildIndex, LoadSceneMode mode, bool allow) {
  // Checked before queueing because Prepare and Activate index buildList_ without a check.
  if (!BuildEntryAt(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " is not in the build list (" + std::to_string(buildList_.size()) + " scenes)");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  op->mode = mode;
  op->allowSceneActivation = allow;
  op->requestedFrame = engine_.GetTime().frameCount;
  // The queue and the caller share the operation, so the caller can still read its state after it
  // has left the queue.
  pending_.push_back(op);
  return op;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return;
  }
  Queue(index, mode, true);
}

// Nothing is loaded when this returns; the work happens in ProcessPending.
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Queue(buildIndex, mode, true); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return Queue(index, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Queue(buildIndex, mode, true);
}

// Bypasses the queue: the scene is built before this returns, and in single mode the objects of
// the current scenes are destroyed during the call.
Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
  if (!BuildEntryAt(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  return Activate(buildIndex, mode);
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return nullptr;
  }
  return Activate(index, mode);
}

void SceneManager::ProcessPending() {
  // Loading is instant here; what matters is the held activation and the order of activations.
  // A held load builds its scene now, asleep, so that its activation later only wakes it.
  for (size_t i = 0; i < pending_.size(); ++i) {
    auto op = pending_[i];  // a builder may queue further loads
    // Progress of 0.9 also marks the operation as handled, so a held load is prepared only once.
    if (op->progress < 0.9f) {
      op->progress = 0.9f;
      if (!op->allowSceneActivation) Prepare(*op);
    }
  }
  // With A held and B allowed behind it, B waits until A may activate. Loads queued by a builder
  // or handler during this loop can still activate in the same call.
  while (!pending_.empty() && pending_.front()->allowSceneActivation) {
    auto op = pending_.front();
    // Taken off before activation, so whatever the builder or handlers add to the queue cannot
    // disturb this step.
    pending_.erase(pending_.begin());
    if (op->prepared)
      Wake(*op);
    else
      Activate(op->buildIndex, op->mode);
    // Progress and isDone are set first so that completed handlers see a finished operation.
    op->progress = 1.f;
    op->isDone = true;
    op->completed.Invoke(*op);
  }
}

// Builds the scene of a held load and parks it in op with its objects, leaving the scenes in use
// and the active scene as they were.
void SceneManager::Prepare(AsyncOperation& op) {
  Engine::Scope current(engine_);
  const BuildEntry& entry = buildList_[op.buildIndex];
  // The builder sees the scenes a build in the activating frame would: after a single load,
  // only its own (it may look for what a scene needs and make it only where it is missing).
  std::vector<std::unique_ptr<Scene>> kept;
  if (op.mode == LoadSceneMode::Single) kept.swap(scenes_);
  scenes_.push_back(std::make_unique<Scene>(entry.name, op.buildIndex, nextSceneId_++));
  Scene* scene = scenes_.back().get();
  Scene* previous = active_;
  active_ = scene;  // where the builder's objects go
  {
    Engine::BuildScope scope(engine_);
    if (entry.build) entry.build(*scene);
    // Asleep before the scope delivers the hooks: none is delivered, and the objects are kept in
    // the order the scope would have delivered them. Loaded while building, so what a builder
    // brings to life on purpose (an icon drawn and removed again) still lives.
    // Objects the builder made in other scenes are delivered as usual.
    std::vector<Ref<SceneObject>> others;
    for (auto& o : engine_.built_) {
      SceneObject* obj = o.Get();
      (obj && obj->GetScene() == scene ? op.preparedObjects : others).push_back(o);
    }
    engine_.built_ = std::move(others);
    scene->loaded_ = false;
  }
  // Searched for by pointer because the builder may have added scenes after it. The move keeps the
  // Scene at the same address, so pointers to it stay valid.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  op.prepared = std::move(*it);
  scenes_.erase(it);
  // With A loaded, a builder for P that also creates B leaves scenes_ as A, B, while P stays in
  // op.
  if (op.mode == LoadSceneMode::Single) {
    for (auto& s : scenes_) kept.push_back(std::move(s));  // any the builder made
    scenes_ = std::move(kept);
  }
  active_ = previous;
}

// Brings a prepared scene into scenes_ without running its builder again.
Scene* SceneManager::Wake(AsyncOperation& op) {
  Engine::Scope current(engine_);
  // The old scenes go only now, not at Prepare, so they stay in use for as long as the load is
  // held. Each UnloadScene call removes the front scene, which is what ends the loop.
  if (op.mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadScene(scenes_.front().get());
  }
  scenes_.push_back(std::move(op.prepared));
  Scene* scene = scenes_.back().get();
  scene->loaded_ = true;
  Scene* previous = active_;
  active_ = scene;
  {
    Engine::BuildScope scope(engine_);
    for (auto& o : op.preparedObjects)
      if (o) engine_.built_.push_back(o);
  }
  op.preparedObjects.clear();
  if (op.mode == LoadSceneMode::Additive && previous) active_ = previous;
  sceneLoaded.Invoke(*scene, op.mode);
  return scene;
}

// Discards a prepared scene that was not woken; does nothing for an operation without one.
void SceneManager::DropPrepared(AsyncOperation& op) {
  if (!op.prepared) return;
  Engine::Scope current(engine_);
  Scene* scene = op.prepared.get();
  while (!scene->roots_.empty()) engine_.DestroyNow(*scene->roots_.front());
  // Cleared only after the engine has destroyed the hierarchy, root by root.
  scene->objects_.clear();
  op.prepared.reset();
  op.preparedObjects.clear();
}

// Needs a valid buildIndex, which the callers have checked.
Scene* SceneManager::Activate(int buildIndex, LoadSceneMode mode) {
  Engine::Scope current(engine_);
  const BuildEntry& entry = buildList_[buildIndex];
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadScene(scenes_.front().get());
  }
  scenes_.push_back(std::make_unique<Scene>(entry.name, buildIndex, nextSceneId_++));
  Scene* scene = scenes_.back().get();
  Scene* previous = active_;
  // Made active during the build so that the builder's objects land in this scene.
  active_ = scene;
  {
    Engine::BuildScope scope(engine_);
    if (entry.build) entry.build(*scene);
  }
  // An additive load gives the active role back; with no scene active before, the new one keeps
  // it.
  if (mode == LoadSceneMode::Additive && previous) active_ = previous;
  sceneLoaded.Invoke(*scene, mode);
  return scene;
}

void SceneManager::UnloadScene(Scene* scene) {
  if (!scene) return;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  // Scenes outside scenes_ are ignored, which covers prepared ones and the keep-alive scene.
  if (it == scenes_.end()) return;
  while (!scene->roots_.empty()) engine_.DestroyNow(*scene->roots_.front());
  scene->objects_.clear();
  scene->loaded_ = false;
  // Hold the scene until its handlers have seen it.
  std::unique_ptr<Scene> holder = std::move(*it);
  scenes_.erase(it);
  // If A is active in the list A, B, unloading A makes B active; unloading the last scene leaves
  // none.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  // Handlers can still read the scene's name and id, but its objects are gone and the scene is
  // freed on return.
  sceneUnloaded.Invoke(*holder);
}

// Unlike UnloadScene, this does not raise sceneUnloaded, and it also destroys the keep-alive
// objects, after those of every other scene.
void SceneManager::UnloadAll() {
  for (auto& op : pending_) DropPrepared(*op);
  while (!scenes_.empty()) {
    Scene* s = scenes_.front().get();
    while (!s->roots_.empty()) engine_.DestroyNow(*s->roots_.front());
    s->loaded_ = false;
    scenes_.erase(scenes_.begin());
  }
  active_ = nullptr;
  while (!keepAlive_->roots_.empty()) engine_.DestroyNow(*keepAlive_->roots_.front());
}

void SceneManager::SetActiveScene(Scene* scene) {
  // Null is ignored, so the active scene cannot be cleared this way.
  if (scene) active_ = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, -1, nextSceneId_++));
  // The new scene becomes active only when there is none; otherwise the caller must use
  // SetActiveScene.
  if (!active_) active_ = scenes_.back().get();
  return scenes_.back().get();
}

}  // namespace engine
