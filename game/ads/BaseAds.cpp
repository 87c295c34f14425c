/*
 * Gives ad adapters common hooks that log under the scene object's name and, for availability and
 * show failures, also send the matching analytics event. The hooks leave the adapter's own state
 * alone.
 */
#include "game/ads/BaseAds.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/framework/Overlays.h"
#include "game/framework/TypeName.h"

// typeid on the object yields its dynamic type, so a derived adapter reports its own name without
// an override.
std::string BaseAds::AdapterName() const { return Velmora::QualifiedTypeName(typeid(*this)); }

void BaseAds::OnInterstitialAvailable() {
  engine::Log::Info(GetSceneObject().Name() + " OnInterstitialAvailable");
  AnalyticsManager::LogEventInterstitialAvailable();
}

void BaseAds::OnInterstitialFailedToShow(const std::string& error) {
  engine::Log::Info(GetSceneObject().Name() + " OnInterstitialFailedToShow");
  AnalyticsManager::LogEventInterstitialFailToShow(error);
}

void BaseAds::OnRewardVideoAvailable() {
  engine::Log::Info(GetSceneObject().Name() + " OnRewardVideoAvailable");
  AnalyticsManager::LogEventRewardVideoAvailable();
}

void BaseAds::OnRewardVideoFailedToShow(const std::string& error) {
  engine::Log::Info(GetSceneObject().Name() + " OnRewardVideoFailedToShow");
  AnalyticsManager::LogEventRewardVideoFailToShow(error);
}

// Only logs: it neither sends an event nor calls the stored completion method.
void BaseAds::OnRewardVideoCompleted(bool success) {
  engine::Log::Info(GetSceneObject().Name() + " OnRewardVideoCompleted " + (success ? "true" : "false"));
}

void BaseAds::ShowMessage() {
  // The notice may not exist, in which case nothing is shown.
  if (auto* notice = Velmora::AdsNotAvailable::Instance()) notice->Show();
}
