#pragma once
// Where a launch goes: the intro run until it has been played once, the main scene after.
#include "engine/core/Behaviour.h"
#include "game/framework/Wiring.h"
#include "game/startup/SceneLoading.h"

// On the loading screen: points its loader at the intro while the store's "play_intro_run" is 0.
// Decided when the scene starts (before the loader's first look at its target), so a store set
// up by a script before the first frame counts.
class IntroLaunchTarget : public engine::Behaviour {
 public:
  Required<Velmora::SceneAutoLoad> loader;

  static Velmora::SceneName Target();

 protected:
  void OnStart() override;
};

// Plays the intro run again (the settings' replay entry); the store's key stays as it is.
void ReplayIntroRun();
