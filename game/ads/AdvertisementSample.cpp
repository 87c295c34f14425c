/*
 * Turns key releases into calls on the ad façade and logs what comes back. Each operation looks
 * the façade up when it runs and does nothing if there is none, so the sample keeps no state and
 * needs no set-up order of its own.
 */
#include "game/ads/AdvertisementSample.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/ads/Advertisements.h"

void AdvertisementSample::OnUpdate() {
  if (engine::Input::GetKeyUp("a")) ShowInterstitial();
  if (engine::Input::GetKeyUp("b")) ShowSmartBanner();
  if (engine::Input::GetKeyUp("c")) ShowRewardedVideo();
}

void AdvertisementSample::ShowBanner() {
  if (auto* ads = Advertisements::Instance()) ads->ShowBanner(BannerPosition::BOTTOM, BannerType::Banner);
}

void AdvertisementSample::ShowSmartBanner() {
  if (auto* ads = Advertisements::Instance()) ads->ShowBanner(BannerPosition::BOTTOM, BannerType::SmartBanner);
}

void AdvertisementSample::ShowAdaptiveBanner() {
  if (auto* ads = Advertisements::Instance()) ads->ShowBanner(BannerPosition::BOTTOM, BannerType::Adaptive);
}

void AdvertisementSample::ShowInterstitial() {
  // The Menu scene is loaded from the closed callback, so it also loads at once when the façade
  // shows no ad; without a façade it does not load.
  if (auto* ads = Advertisements::Instance())
    ads->ShowInterstitial(
        [] {
          engine::Log::Info("ShowInterstitial");
          engine::Engine::Current().Scenes().LoadScene("Menu");
        },
        "placement", true);
}

void AdvertisementSample::ShowRewardedVideo() {
  if (auto* ads = Advertisements::Instance())
    ads->ShowRewardedVideo([](bool result) { engine::Log::Info(std::string("ShowRewardedVideo ") + (result ? "True" : "False")); },
                           "placement");
}
