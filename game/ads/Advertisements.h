#pragma once
// The ad façade the game calls for rewarded videos and interstitials. This build has the ads
// switched off: a rewarded video reports failure to its callback at once and an interstitial
// calls its closed callback at once, so every button that asks for an ad still has its effect.
#include <functional>
#include <string>

#include "game/framework/velmora/Singleton.h"

class Advertisements : public Velmora::Singleton<Advertisements> {
 public:
  using CompleteMethod = std::function<void(bool success)>;
  using InterstitialClosed = std::function<void()>;

  bool enableAds = false;  // always false here: no ad network is wired

  // Returns whether a video is shown; with ads off the callback hears false at once.
  bool ShowRewardedVideo(CompleteMethod completeMethod, const std::string& placement);
  // `closed` runs exactly once: at once here, since nothing is shown.
  void ShowInterstitial(InterstitialClosed closed, const std::string& placement, bool autoDisableLoading);
  bool IsRewardVideoAvailable() const { return false; }
  bool IsInterstitialAvailable() const { return false; }

  // Number of requests seen, by kind (tests and the automation dump read them).
  int rewardedRequests = 0;
  int interstitialRequests = 0;
  std::string lastPlacement;
};
