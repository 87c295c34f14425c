/*
 * Passes an ad request to the handler installed for the current engine, or answers it on the spot
 * when there is none.
 */
#include "game/ui/BonusAds.h"

#include "game/framework/EngineOwned.h"

namespace BonusAds {
namespace {
struct Seam {
  RewardedVideo rewarded;
  Interstitial interstitial;
  std::string last;
};
// Kept by the engine, so a test's fake never outlives its engine.
Seam& Current() { return PerEngine<struct BonusAdsSeam, Seam>(); }
}  // namespace

void ShowRewardedVideo(const std::string& placement, Done done) {
  Seam& s = Current();
  // Recorded before the handler runs, so a handler or callback that asks LastPlacement already
  // sees this request.
  s.last = placement;
  if (s.rewarded) {
    s.rewarded(placement, std::move(done));
    // The handler now owns the callback; falling through would answer the request here too.
    return;
  }
  // An empty callback is allowed, and calling an empty std::function would throw.
  if (done) done(true);
}

void ShowInterstitial(const std::string& placement, Closed closed) {
  Seam& s = Current();
  s.last = placement;
  if (s.interstitial) {
    s.interstitial(placement, std::move(closed));
    return;
  }
  if (closed) closed();
}

void Install(RewardedVideo rewarded, Interstitial interstitial) {
  Seam& s = Current();
  s.rewarded = std::move(rewarded);
  s.interstitial = std::move(interstitial);
}

const std::string& LastPlacement() { return Current().last; }

}  // namespace BonusAds
