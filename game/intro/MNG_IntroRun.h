#pragma once
// Runs the intro: the runner waits at the start of the road while the main scene loads
// underneath, hidden; a tap starts the run; at the end of the road the runner transforms and
// flies to the launch point, and the main scene is revealed.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/framework/Wiring.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/intro/PlayerRunner.h"
#include "game/intro/Road.h"
#include "game/intro/TransformPortal.h"

class MNG_IntroRun : public engine::Behaviour {
 public:
  static constexpr const char* KeyWaitForInput = "WaitForInput";
  static constexpr float kLaunchSeconds = 2.f;   // game seconds of the flight to the launch point
  static constexpr float kArriveSeconds = 2.f;   // real seconds from the cameras' switch to arrival
  static constexpr float kLaunchCopySpeed = 10;  // world units per second of sideways glide meanwhile

  int32_t sceneToLoad = 1;  // build index of the main game scene
  engine::LoadSceneMode loadMode = engine::LoadSceneMode::Additive;
  Required<engine::VirtualCamera> waitToStartCam, followPlayerCam;
  Required<engine::VirtualCamera> ragnarokCam;  // never switched here; shows the launch
  Required<Road> road;
  Required<PlayerRunner> player;
  Required<TransformPortal> portal;
  Required<engine::Transform> launchPoint;
  Required<engine::ParticleSystem> arrivedFX;
  // The intro's own camera. It draws until the reveal; the main scene's camera is held off
  // while its scene is hidden.
  Required<engine::Camera> introCamera;
  engine::Event<> onMainSceneActive;  // the first frame after the main scene is active

  void StartRagnarok();
  void OverrideMainSceneContent() { ModifyMainSceneContent(false); }
  void RevertMainSceneContent() { ModifyMainSceneContent(true); }
  void ModifyMainSceneContent(bool status);

  bool IsRunning() const { return running_; }
  bool IsMainSceneActive() const { return mainActive_; }
  bool HasArrived() const { return arrived_; }

 protected:
  void OnStart() override;

 private:
  void OnMainSceneActive();
  void StartRagnarokCutScene();
  engine::Routine CutScene();
  engine::Camera* MainSceneCamera() const;

  bool running_ = false;
  bool mainActive_ = false;
  std::vector<engine::Ref<engine::SceneObject>> hiddenCanvases_;  // main scene canvases the run hides
  bool arrived_ = false;
  bool cutScene_ = false;
  engine::Ref<engine::Camera> mainCamera_;  // the main scene's camera, held off until the reveal
};
