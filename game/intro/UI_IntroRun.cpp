/*
 * Hides the guide, then starts gameplay; either still works without the other.
 */
#include "game/intro/UI_IntroRun.h"

#include "game/intro/MNG_IntroRun.h"

void UI_IntroRun::StartGame() {
  if (guide.Need(*this, "guide")) guide->SetActive(false);
  if (gameplay.Need(*this, "gameplay")) gameplay->StartRagnarok();
}
