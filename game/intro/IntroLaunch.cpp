/*
 * Turns the stored run value into a scene choice, where only exactly 0 means the intro, and writes
 * it into the loader; replaying bypasses that value.
 */
#include "game/intro/IntroLaunch.h"

#include "engine/core/Engine.h"
#include "game/data/PlayerSave.h"

Velmora::SceneName IntroLaunchTarget::Target() {
  return PlayerSave::PlayIntroRun() == 0 ? Velmora::SceneName::Intro : Velmora::SceneName::Main;
}

void IntroLaunchTarget::OnStart() {
  if (loader.Need(*this, "loader")) loader->sceneNameToLoad = Target();
}

void ReplayIntroRun() {
  engine::Engine::Current().Scenes().LoadScene(Velmora::ToString(Velmora::SceneName::Intro));
}
