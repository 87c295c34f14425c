/*
 * Brings scenes in by three routes. SceneAutoLoad starts a load after a delay and can hold its
 * activation until a minimum time has passed, while LoadOpenAdsAfterLoadFlashScreen listens to
 * that hold and can cut it short. SeamlesslySceneLoad keeps held loads in a per-engine map:
 * PreloadScene puts an entry in, ActiveScene marks it and starts a routine, and that routine
 * erases it once the scene is up. FadeLoadScene allows one fade at a time and hands the work to a
 * SceneFader, which outlives the old scene and clears the shared flag at the end.
 */
#include "game/startup/SceneLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/motion/Streams.h"
#include "engine/render/ScreenFade.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"

namespace Velmora {

// The results serve as scene names, both for loading and for comparing with Scene::Name(), so they
// must match the names the scenes go by. A value outside the enum, such as 3, gives "?".
const char* ToString(SceneName name) {
  switch (name) {
    case SceneName::Preload: return "Preload";
    case SceneName::Main: return "Main";
    case SceneName::Menu: return "Menu";
    case SceneName::Intro: return "Intro";
  }
  return "?";
}

// ---- SceneAutoLoad

void SceneAutoLoad::OnStart() {
  engine::Screen::SetSleepTimeout(-1);  // never dim while loading
  engine::Ref<SceneAutoLoad> self(this);
  engine::Streams::Timer(delayLoadingTime + 0.15f)
      .Subscribe([self](int64_t) {
        SceneAutoLoad* me = self.Get();
        if (!me) return;
        const std::string name = ToString(me->sceneNameToLoad);
        // A copy that is already open counts as loaded: Load() then stops, or with allowReload
        // replaces it.
        for (const auto& scene : engine::Engine::Current().Scenes().LoadedScenes())
          if (scene->Name() == name) me->isLoaded = true;
        me->Load();
      })
      .AddTo(this);
}

void SceneAutoLoad::Load() {
  auto& scenes = engine::Engine::Current().Scenes();
  const std::string name = ToString(sceneNameToLoad);
  // autoUnload matters only together with allowReload; without that, a loaded scene returns just
  // below.
  if (allowReload && isLoaded && autoUnload)
    if (engine::Scene* loaded = scenes.GetSceneByName(name)) scenes.UnloadScene(loaded);
  if (isLoaded && !allowReload) return;
  auto op = scenes.LoadSceneAsync(name, engine::LoadSceneMode::Single);
  isLoaded = true;
  // Without setActiveAfterLoad the load is not held: minLoadingTime has no effect and this class
  // raises neither event.
  if (op && setActiveAfterLoad) StartRoutine(ActiveAfterLoad(op));
}

engine::Routine SceneAutoLoad::ActiveAfterLoad(std::shared_ptr<engine::AsyncOperation> op) {
  float loadTime = 0;
  op->allowSceneActivation = false;
  while (!op->isDone) {
    // Activation needs both the 0.9 progress and the minimum time. With minLoadingTime 6, a load
    // ready at 2 s waits until loadTime reaches 6, unless skipMinLoadingTime is set meanwhile.
    if (op->progress >= 0.9f && (loadTime >= minLoadingTime || skipMinLoadingTime)) {
      op->allowSceneActivation = true;
      onLoadSuccess.Invoke();
    }
    loadTime += engine::Time::deltaTime();
    // Can pass 1: a load that takes 9 s against a minimum of 6 reports 1.5, so a listener that
    // needs 0 to 1 must clamp.
    onLoadingProgress.Invoke(minLoadingTime > 0 ? loadTime / minLoadingTime : 1.f);
    co_await engine::NextFrame();
  }
}

// ---- LoadOpenAdsAfterLoadFlashScreen

void LoadOpenAdsAfterLoadFlashScreen::SkipFlashScreen() {
  // Lifts only the time condition in ActiveAfterLoad, which reads the flag every frame; the load
  // must still reach 0.9.
  if (auto* l = sceneAutoLoad.Need(*this, "sceneAutoLoad")) l->skipMinLoadingTime = true;
}

void LoadOpenAdsAfterLoadFlashScreen::OnStart() {
  if (!sceneAutoLoad) sceneAutoLoad = GetSceneObject().GetComponent<SceneAutoLoad>();
  SceneAutoLoad* loader = sceneAutoLoad.Need(*this, "sceneAutoLoad");
  if (!loader) return;
  loader->onLoadingProgress.Add(engine::Callable<void(float)>([](float) {
    if (auto* m = AppOpenAdManager::Instance()) m->ShowAOAIfLoadedInLoadingTime();
  }));
  engine::Ref<LoadOpenAdsAfterLoadFlashScreen> self(this);
  GameUtils::AddHandler<GameMessages::AppOpenAdMessage>(
      MessageRouter::Handler<GameMessages::AppOpenAdMessage>([self](const GameMessages::AppOpenAdMessage& msg) {
        if (msg.AppOpenAdState != AppOpenAdState::CLOSED) return;
        if (auto* me = self.Get()) me->SkipFlashScreen();
      }));
}

// ---- SeamlesslySceneLoad

void SeamlesslySceneLoad::PreloadScene(const LoadConfig& config) {
  auto& queue = Queue();
  // An id stays queued until its activation finishes, so a repeated preload before then is ignored
  // along with its config.
  if (queue.contains(config.sceneId)) return;
  auto op = engine::Engine::Current().Scenes().LoadSceneAsync(config.sceneId, config.loadMode);
  if (!op) return;  // not in the build list: the scene manager said so
  op->allowSceneActivation = false;
  // Must come before ActiveScene, which does nothing for an id it can't find.
  queue[config.sceneId] = Queued{op, config};
  if (config.autoActive) ActiveScene(config.sceneId);
}

bool SeamlesslySceneLoad::IsSceneReady(int sceneId) {
  auto& queue = Queue();
  auto it = queue.find(sceneId);
  // Also false for an id that was never preloaded, or whose activation has finished and erased it.
  return it != queue.end() && it->second.async->progress >= 0.9f;
}

void SeamlesslySceneLoad::ActiveScene(int sceneId) {
  auto& queue = Queue();
  auto it = queue.find(sceneId);
  // A second activation of one preload would wait for ever.
  if (it == queue.end() || it->second.activating) return;
  it->second.activating = true;
  if (auto* host = CoroutineCaller::Instance()) host->StartRoutine(IActiveScene(sceneId));
}

std::map<int, SeamlesslySceneLoad::Queued>& SeamlesslySceneLoad::Queue() {
  return PerEngine<struct SeamlessQueue, std::map<int, Queued>>();
}

engine::Routine SeamlesslySceneLoad::IActiveScene(int sceneId) {
  co_await engine::Until([sceneId] { return IsSceneReady(sceneId); });
  auto op = Queue()[sceneId].async;
  op->allowSceneActivation = true;
  // `op` keeps the operation alive; the predicate borrows it (no owning copy in the awaiter).
  engine::AsyncOperation* loading = op.get();
  co_await engine::Until([loading] { return loading->isDone; });
  auto& queue = Queue();
  // Looked up afresh, since the map may have changed during the wait.
  auto it = queue.find(sceneId);
  if (it == queue.end()) co_return;
  LoadConfig config = it->second.config;
  if (config.setAsMainSceneAfterLoad) {
    auto& scenes = engine::Engine::Current().Scenes();
    const auto* entry = scenes.BuildEntryAt(sceneId);
    if (entry)
      if (engine::Scene* s = scenes.GetSceneByName(entry->name)) scenes.SetActiveScene(s);
  }
  // Runs before the erase, so a PreloadScene of the same id from inside the callback is ignored.
  if (config.firstFrameAfterActive) config.firstFrameAfterActive();
  queue.erase(sceneId);
}

// ---- FadeLoadScene and our fader

bool& FadeLoadScene::areWeFading() {
  struct Fading {};
  return PerEngine<Fading, bool>();
}

void FadeLoadScene::Fade(const std::string& scene, glm::vec4 col, float multiplier, std::function<void()> actionComplete) {
  // A request during a running fade is dropped, and its actionComplete is never called.
  if (areWeFading()) {
    engine::Log::Info("Already Fading");
    return;
  }
  engine::Engine& e = engine::Engine::Current();
  engine::SceneObject* obj = e.CreateObject("Fader");
  e.DontDestroyOnLoad(obj);  // the fade spans the scene change
  auto* fader = obj->AddComponent<SceneFader>();
  obj->AddComponent<engine::ScreenFade>();
  fader->fadeScene = scene;
  fader->damp = multiplier;
  fader->fadeColor = col;
  fader->start = true;
  areWeFading() = true;
  // Begin comes last because FadeRoutine looks up the ScreenFade and reads the speed at its start.
  fader->Begin(std::move(actionComplete));
}

void SceneFader::Begin(std::function<void()> actionComplete) { StartRoutine(FadeRoutine(std::move(actionComplete))); }

engine::Routine SceneFader::FadeRoutine(std::function<void()> actionComplete) {
  auto* fade = GetSceneObject().GetComponent<engine::ScreenFade>();
  // A damp of 2 gives 0.25 s each way; the floor of 0.01 avoids a division by zero and limits the
  // fade to 50 s.
  const float seconds = kFadeSeconds / std::max(damp, 0.01f);
  auto setAlpha = [&](float a) {
    if (fade) fade->color = glm::vec4(glm::vec3(fadeColor), fadeColor.a * a);
  };
  // Real time: a fade must finish even with the game paused.
  for (float t = 0; t < seconds; t += engine::Time::realDeltaTime()) {
    setAlpha(t / seconds);
    co_await engine::NextFrame();
  }
  // The loop ends without drawing full cover, so it is set here, ahead of the scene change.
  setAlpha(1);
  engine::Engine::Current().Scenes().LoadScene(fadeScene);
  // The fade back starts from zero after this wait, so time spent loading in the frame of the call
  // is not taken out of it.
  co_await engine::NextFrame();
  for (float t = 0; t < seconds; t += engine::Time::realDeltaTime()) {
    setAlpha(1 - t / seconds);
    co_await engine::NextFrame();
  }
  setAlpha(0);
  // Cleared before the callback, so that actionComplete may start another fade.
  FadeLoadScene::DoneFading();
  if (actionComplete) actionComplete();
  engine::Engine::Current().Destroy(&GetSceneObject());
}

}  // namespace Velmora
