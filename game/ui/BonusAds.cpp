#include "game/ui/BonusAds.h"

namespace BonusAds {
namespace {
RewardedVideo gRewarded;
Interstitial gInterstitial;
std::string gLast;
}  // namespace

void ShowRewardedVideo(const std::string& placement, Done done) {
  gLast = placement;
  if (gRewarded) {
    gRewarded(placement, std::move(done));
    return;
  }
  if (done) done(true);
}

void ShowInterstitial(const std::string& placement, Closed closed) {
  gLast = placement;
  if (gInterstitial) {
    gInterstitial(placement, std::move(closed));
    return;
  }
  if (closed) closed();
}

void Install(RewardedVideo rewarded, Interstitial interstitial) {
  gRewarded = std::move(rewarded);
  gInterstitial = std::move(interstitial);
}

const std::string& LastPlacement() { return gLast; }

}  // namespace BonusAds
