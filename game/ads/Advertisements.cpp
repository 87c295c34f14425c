#include "game/ads/Advertisements.h"

bool Advertisements::ShowRewardedVideo(CompleteMethod completeMethod, const std::string& placement) {
  ++rewardedRequests;
  lastPlacement = placement;
  if (completeMethod) completeMethod(false);
  return false;
}

void Advertisements::ShowInterstitial(InterstitialClosed closed, const std::string& placement,
                                      bool /*autoDisableLoading*/) {
  ++interstitialRequests;
  lastPlacement = placement;
  if (closed) closed();
}
