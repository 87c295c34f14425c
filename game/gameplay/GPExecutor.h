#pragma once
// The driver of one level scene: runs the mode's hooks (initialise, start, check every frame)
// and navigates between levels by loading scenes.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"
#include "game/framework/Wiring.h"
#include "game/gameplay/GPBase.h"

class GameDatabase;
class GLDBase;
class GPMerge;

class GPExecutor : public Singleton<GPExecutor> {
 public:
  int32_t gameplaySceneIndex = 1;    // build index of the normal merge-battle scene
  int32_t bonusLevelSceneIndex = 1;  // build index of the bonus draw scene
  engine::Event<> onInitializationDone;
  engine::Event<> onStartGame;

  // Set by the scene builder.
  void SetDefaultGLD(GLDBase* data) { defaultGLD = data; }
  void SetGameplay(GPBase* mode) { gameplay = mode; }

  // The mode as the normal merge battle mode (valid in the normal scene only; callers include
  // the mode's header). Null when the mode is missing or of another kind.
  template <class M = GPMerge>
  M* Gameplay() const {
    return dynamic_cast<M*>(gameplay.Get());
  }
  GPBase* GameplayBase() const { return gameplay.Get(); }
  GameDatabase* gameDB() const;

  void StartGame();
  void Replay();
  void NextLevel();
  // Saves the next level as the current one ahead of NextLevel, which then only loads it. The
  // result screen calls it with the payout so that gold and level are committed together.
  void AdvanceLevel();
  void PlayNormalLevel();
  void PlayLevel(int32_t x);
  void PlayBonusLevel();
  bool IsNormalMode() const;
  bool IsBonusMode() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static int ActiveSceneIndex();

  bool levelAdvanced = false;     // AdvanceLevel ran and NextLevel has not gone on yet
  GLDBase* defaultGLD = nullptr;  // owned by the asset registry; may be null
  Required<GPBase> gameplay;      // the active mode, on this executor's object
};
