#include "game/ui/RateGame.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebLink.h"

void RateGame::RateUs() {
  storeLink = std::string(kStoreLinkPrefix) + packageName;
  engine::Log::Info("[RateGame] opening " + storeLink);
  // The platform's opener takes the link as one argument; no shell ever sees it.
  engine::WebLink::Open(storeLink);
  Later();
}

void RateGame::Later() {
  if (auto* p = ratePopup.Need(*this, "ratePopup")) p->SetActive(false);
}
