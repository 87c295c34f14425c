/*
 * Sequences the intro from the waiting runner to the revealed main scene. Start-up begins the
 * preload and locks steering; the preload's callback hides the main scene's camera, canvases and
 * board units. StartRagnarok releases the lock, and the end-of-track event starts the cutscene
 * routine, which restores what was hidden and stores that the intro was played. The flags
 * running_, cutScene_ and arrived_ keep these steps from repeating or coming too late.
 */
#include "game/intro/MNG_IntroRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/battle/Champion.h"
#include "game/data/PlayerSave.h"
#include "game/startup/SceneLoading.h"
#include "game/gameplay/GPExecutor.h"
#include "game/gameplay/GPMerge.h"
#include "game/merge/MergeChamp.h"
#include "game/ui/UIManager.h"

void MNG_IntroRun::OnStart() {
  // The main scene loads underneath, held until it is ready, then becomes the active scene.
  engine::Ref<MNG_IntroRun> self(this);
  Velmora::SeamlesslySceneLoad::PreloadScene({sceneToLoad, loadMode, /*autoActive=*/true,
                                               /*setAsMainSceneAfterLoad=*/true, [self] {
                                                 if (self) self->OnMainSceneActive();
                                               }});
  PlayerRunner* p = player.Need(*this, "player");
  if (!p) return;
  if (MovementControl* mc = p->MoveControl()) {
    // MovementControl does nothing while any key is held, so the runner stands still until
    // StartRagnarok removes this one.
    mc->controllable.Lock(KeyWaitForInput);
    mc->onTrackEnd.Add([self] {
      if (self) self->StartRagnarokCutScene();
    });
  }
  p->SetAnimRun(false);
  if (road && road->startPoint) p->GetTransform().SetPosition(road->startPoint->Position());
}

engine::Camera* MNG_IntroRun::MainSceneCamera() const {
  engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
  for (engine::Camera* c : engine::Camera::AllLive())
    if (c != introCamera.Get() && c->GetSceneObject().GetScene() == active) return c;
  return nullptr;
}

void MNG_IntroRun::OnMainSceneActive() {
  mainActive_ = true;
  // If loading outlasts the whole run, the reveal has already happened, and hiding now would leave
  // the scene hidden with nothing to bring it back.
  if (!arrived_) {
    // The intro keeps the screen until the reveal.
    mainCamera_ = MainSceneCamera();
    if (mainCamera_) mainCamera_->SetEnabled(false);
    OverrideMainSceneContent();
  }
  onMainSceneActive.Invoke();
}

void MNG_IntroRun::ModifyMainSceneContent(bool status) {
  if (UIManager* ui = UIManager::Instance()) ui->SetActiveAllMainMenuElement(status);
  // Every shown canvas of the main scene goes with its menu (the corner buttons, popups and keys
  // that the scene's additions hang on it), so nothing of it shows or takes input under the run;
  // the reveal brings back those it hid, and only those.
  if (!status) {
    engine::Engine& e = engine::Engine::Current();
    engine::Scene* main = e.Scenes().ActiveScene();
    // The second scene test spares the intro's own canvases when the intro itself is the active
    // scene.
    for (engine::ui::Canvas* c : e.FindAll<engine::ui::Canvas>())
      if (engine::SceneObject& o = c->GetSceneObject(); o.GetScene() == main && main != GetSceneObject().GetScene()) {
        o.SetActive(false);
        hiddenCanvases_.emplace_back(&o);
      }
  } else {
    for (auto& o : hiddenCanvases_)
      if (o) o->SetActive(true);
    hiddenCanvases_.clear();
  }
  // Units are switched one by one through the board's slots; without an executor, mode or board
  // only this part is skipped.
  GPExecutor* exec = GPExecutor::Instance();
  GPMerge* mode = exec ? exec->Gameplay<GPMerge>() : nullptr;
  MergeChamp* board = mode ? mode->playerBoard.Need(*mode, "playerBoard") : nullptr;
  if (!board) return;
  for (auto& slot : board->slots)
    if (slot)
      if (Champion* c = slot->Unit()) c->GetSceneObject().SetActive(status);
}

void MNG_IntroRun::StartRagnarok() {
  // running_ drops back to false once the cutscene begins, so cutScene_ is needed too, to refuse a
  // late start.
  if (running_ || cutScene_) return;
  running_ = true;
  PlayerRunner* p = player.Need(*this, "player");
  if (p && p->MoveControl()) p->MoveControl()->controllable.Unlock(KeyWaitForInput);
  if (p) p->SetAnimRun(true);
  if (followPlayerCam.Need(*this, "followPlayerCam")) followPlayerCam->GetSceneObject().SetActive(true);
}

void MNG_IntroRun::StartRagnarokCutScene() {
  if (cutScene_) return;
  cutScene_ = true;
  running_ = false;
  StartRoutine(CutScene());
}

engine::Routine MNG_IntroRun::CutScene() {
  if (portal.Need(*this, "portal")) portal->SetEnterFieldStatus(false);
  PlayerRunner* p = player.Need(*this, "player");
  if (p) p->DoTransformation();
  if (p && launchPoint.Need(*this, "launchPoint")) {
    // CopyMovement glides by its target's local x, so it is pointed at the launch point; otherwise
    // it would keep following its earlier target during the flight.
    if (CopyMovement* cm = p->GetCopyMovement()) {
      cm->SetTarget(launchPoint.Get());
      cm->SetHorizontalMovementSpeed(kLaunchCopySpeed);
    }
    p->LaunchRocket(launchPoint->Position(), kLaunchSeconds);
  }
  if (waitToStartCam.Need(*this, "waitToStartCam")) waitToStartCam->GetSceneObject().SetActive(false);
  if (followPlayerCam.Need(*this, "followPlayerCam")) followPlayerCam->GetSceneObject().SetActive(false);
  co_await engine::RealSeconds(kArriveSeconds);

  if (p) p->GetSceneObject().SetActive(false);
  if (arrivedFX.Need(*this, "arrivedFX")) arrivedFX->Play();
  // Set before the reveal, so a main scene that becomes active from here on is not hidden again.
  arrived_ = true;
  if (mainCamera_) {
    mainCamera_->SetEnabled(true);
    if (introCamera.Need(*this, "introCamera")) introCamera->SetEnabled(false);
  }
  RevertMainSceneContent();
  // Written last: a run broken off before this point leaves the value at 0 for a first-time
  // player, who gets the intro again at the next launch.
  PlayerSave::SetPlayIntroRun(1);
}
