#pragma once
// The build list and scene loading: single or additive, immediate or asynchronous with held
// activation. Loads are applied in the engine's scene-activation phase.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load. While activation is held, progress stops at 0.9 and the
// scene is built in the next scene-activation phase but stays asleep: out of the loaded scenes,
// none of its hooks delivered (nothing of it runs, draws or is found). Once allowed, the old
// scenes go (a single load), the built scene joins the loaded ones and its hooks are delivered in
// the order its objects were made, as if it had been built that frame; progress becomes 1 and
// isDone true. An activation that is never held builds and activates in one phase.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

  AsyncOperation();
  ~AsyncOperation();

 private:
  friend class SceneManager;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  uint64_t requestedFrame = 0;
  std::unique_ptr<Scene> prepared;  // built while held, asleep
  std::vector<Ref<SceneObject>> preparedObjects;  // its objects in the order they were made
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  struct BuildEntry {
    std::string name;
    Builder build;
  };

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Build list: index = order of addition.
  int AddToBuildList(std::string name, Builder build);
  int BuildIndexOf(const std::string& name) const;  // -1 when not in the list
  size_t BuildListSize() const { return buildList_.size(); }
  const BuildEntry* BuildEntryAt(int index) const;

  // Queued: the load happens in the next scene-activation phase. Unknown names or indices log an
  // error and do nothing.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Right now, outside the frame (start-up, tests, tools).
  Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads one scene now (its objects destroyed, the unload event raised).
  void UnloadScene(Scene* scene);

  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  Scene* KeepAliveScene() const { return keepAlive_.get(); }
  Scene* GetSceneByName(const std::string& name) const;
  // Loaded scenes in load order (the keep-alive scene not included).
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  // A scene that is not in the build list, empty (tests, tools).
  Scene* CreateScene(const std::string& name);

  Event<Scene&> sceneUnloaded;
  Event<Scene&, LoadSceneMode> sceneLoaded;

  // Engine phase: applies pending loads.
  void ProcessPending();
  bool HasPending() const { return !pending_.empty(); }
  void UnloadAll();

 private:
  Scene* Activate(int buildIndex, LoadSceneMode mode);
  void Prepare(AsyncOperation& op);
  Scene* Wake(AsyncOperation& op);
  void DropPrepared(AsyncOperation& op);
  std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool allow);

  Engine& engine_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  uint64_t nextSceneId_ = 1;
};

}  // namespace engine
