#pragma once
// Scene loading: the loading screen's held load with its minimum time, the app-open ad offered
// while it loads, a scene preloaded under the running one, and a scene change behind a fade.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/framework/Wiring.h"
#include "engine/core/SceneManager.h"
#include "game/framework/velmora/Singleton.h"

namespace Velmora {

enum class SceneName { Preload = 0, Main = 1, Menu = 2, Intro = 4 };  // values are build indices
const char* ToString(SceneName name);

class SceneAutoLoad : public engine::Behaviour {
 public:
  SceneName sceneNameToLoad = SceneName::Main;
  float minLoadingTime = 6.0f;    // game seconds the loading screen is held at least
  float delayLoadingTime = 0.0f;  // extra game seconds before loading starts
  bool skipMinLoadingTime = false;
  bool allowReload = false;
  bool setActiveAfterLoad = false;
  bool autoUnload = true;
  bool isLoaded = false;
  engine::Event<float> onLoadingProgress;  // loadTime / minLoadingTime, every held frame
  engine::Event<> onLoadSuccess;           // every frame once the hand-over is granted

 protected:
  void OnStart() override;

 private:
  void Load();
  engine::Routine ActiveAfterLoad(std::shared_ptr<engine::AsyncOperation> op);
};

class LoadOpenAdsAfterLoadFlashScreen : public engine::Behaviour {
 public:
  Required<SceneAutoLoad> sceneAutoLoad;  // inspector: the loader of the same object when empty
  void SkipFlashScreen();

 protected:
  void OnStart() override;
};

class SeamlesslySceneLoad {
 public:
  struct LoadConfig {
    int sceneId = 0;
    engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;
    bool autoActive = false;
    bool setAsMainSceneAfterLoad = false;
    std::function<void()> firstFrameAfterActive;
  };
  // The host of activation routines; made on demand, it survives scene loads.
  class CoroutineCaller : public Singleton<CoroutineCaller> {};

  static void PreloadScene(const LoadConfig& config);
  static bool IsSceneReady(int sceneId);
  static void ActiveScene(int sceneId);
 private:
  static engine::Routine IActiveScene(int sceneId);
  struct Queued {
    std::shared_ptr<engine::AsyncOperation> async;
    LoadConfig config;
    bool activating = false;
  };
  // The current engine's preloads by build index.
  static std::map<int, Queued>& Queue();
};

class FadeLoadScene {
 public:
  // A fade is running in the current engine.
  static bool& areWeFading();
  // Fades to `col`, changes to `scene`, fades back; `multiplier` speeds the fade up.
  static void Fade(const std::string& scene, glm::vec4 col, float multiplier, std::function<void()> actionComplete);
  static void DoneFading() { areWeFading() = false; }
};

// Our fader: fades the screen to a colour, loads the scene, fades back, then calls back.
class SceneFader : public engine::Behaviour {
 public:
  std::string fadeScene;
  float damp = 1.f;        // fade speed multiplier
  glm::vec4 fadeColor{0, 0, 0, 1};
  bool start = false;
  static constexpr float kFadeSeconds = 0.5f;  // real seconds each way at damp 1

  void Begin(std::function<void()> actionComplete);

 private:
  engine::Routine FadeRoutine(std::function<void()> actionComplete);
};

}  // namespace Velmora
