/*
 * Adds dump fields for ads, start-up overlays and analytics events to a ScriptRunner. The ad
 * managers and overlays are singletons, and each is asked for its instance only after IsExist says
 * there is one, so a dump works before they are set up. The ad network, the clock and the
 * analytics backend are read through the engine, which is held by reference and must outlive the
 * fields.
 */
#include "game/automation/SdkScriptCommands.h"

#include <nlohmann/json.hpp>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/Overlays.h"
#include "sdk/AdNetwork.h"
#include "sdk/AnalyticsBackend.h"

namespace game {

using nlohmann::json;

void AddSdkScriptCommands(engine::app::ScriptRunner& runner, engine::Engine& engine) {
  runner.AddDumpField("ads", [&engine] {
    json loaded = json::array();
    // A null here is carried through the field: the two availability tests are skipped and
    // lastPlacement reads null.
    Advertisements* ads = Advertisements::IsExist() ? Advertisements::Instance() : nullptr;
    if (ads && ads->IsInterstitialAvailable()) loaded.push_back("interstitial");
    if (ads && ads->IsRewardVideoAvailable()) loaded.push_back("rewarded");
    if (AppOpenAdManager::IsExist())
      if (auto* aoa = AppOpenAdManager::Instance(); aoa && aoa->IsAppOpenAdAvailable()) loaded.push_back("app_open");
    auto& net = engine.System<sdk::AdNetwork>();
    // Unlike the other entries of this list, "banner" means visible on screen and not merely
    // available.
    if (net.BannerVisible()) loaded.push_back("banner");
    json out;
    out["loaded"] = loaded;
    // The format is asked for only while an ad is showing; otherwise the field is null.
    out["showing"] = net.IsShowing() ? json(sdk::ToString(net.ShowingFormat())) : json(nullptr);
    out["lastPlacement"] = ads && !ads->lastPlacement.empty() ? json(ads->lastPlacement) : json(nullptr);
    out["timeScale"] = engine.GetTime().timeScale;
    return out;
  });
  // The start-up overlays on screen.
  runner.AddDumpField("overlays", [] {
    // The array stays empty when no overlay exists or none is shown; several can be listed at
    // once.
    json out = json::array();
    if (Velmora::InternetNotAvailable::IsExist() && Velmora::InternetNotAvailable::Instance()->IsShown())
      out.push_back("internet");
    if (Velmora::LoadingAdsCanvas::IsExist() && Velmora::LoadingAdsCanvas::Instance()->IsShown()) out.push_back("adsLoading");
    if (Velmora::AdsNotAvailable::IsExist() && Velmora::AdsNotAvailable::Instance()->IsShown())
      out.push_back("adsNotAvailable");
    return out;
  });
  runner.AddDumpField("analytics", [&engine] {
    json out = json::array();
    // The loop keeps the returned list alive until it ends, even if it is a temporary. The events
    // are written in the order of that list.
    for (auto& ev : engine.System<sdk::AnalyticsBackend>().TakeSent()) out.push_back({{"name", ev.name}, {"params", ev.params}});
    return out;
  });
}

}  // namespace game
