#pragma once
// The bonus browser's calls for videos and interstitials, behind one seam. The game's set-up wires
// it to the ad façade; without that (bare test engines) a rewarded video grants its reward at once
// and an interstitial closes at once.
#include <functional>
#include <string>

namespace BonusAds {

using Done = std::function<void(bool success)>;
using Closed = std::function<void()>;
using RewardedVideo = std::function<void(const std::string& placement, Done done)>;
using Interstitial = std::function<void(const std::string& placement, Closed closed)>;

// `done` / `closed` run exactly once.
void ShowRewardedVideo(const std::string& placement, Done done);
void ShowInterstitial(const std::string& placement, Closed closed);
// Replaces the behaviour for the current engine (tests, the later ad service); empty functions
// restore the defaults.
void Install(RewardedVideo rewarded, Interstitial interstitial);
// The placement of the last request of either kind ("" before any).
const std::string& LastPlacement();

}  // namespace BonusAds
