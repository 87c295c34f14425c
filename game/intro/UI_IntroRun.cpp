#include "game/intro/UI_IntroRun.h"

#include "game/intro/MNG_IntroRun.h"

void UI_IntroRun::StartGame() {
  if (guide) guide->SetActive(false);
  if (gameplay) gameplay->StartRagnarok();
}
