#include "game/framework/SdkAutoInitializer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Streams.h"
#include "engine/platform/Connectivity.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppTrackingTransparency.h"
#include "game/analytics/AttributionManager.h"
#include "game/analytics/BackendServicesManager.h"
#include "game/framework/Overlays.h"

namespace Velmora {

namespace {
// Starts a service, or says which one could not be had: a skipped start-up step is never silent.
template <class T>
void Start(T* service, const char* name) {
  if (service) service->Initialize();
  else engine::Log::Error(std::string("SdkAutoInitializer: no ") + name + " to start; it stays off in this run");
}
}  // namespace

void SdkAutoInitializer::OnStart() {
  // Each subscription runs its own once-a-second timer on real time.
  internetObservable = engine::Streams::Interval(1.f, true).Select([](int64_t) {
    return engine::Connectivity::IsConnected();
  });

  const bool att = initAppTrackingTransparency, aoa = initAppOpenAd;
  internetObservable.Where([](bool online) { return online; })
      .Timeout(kConnectTimeout, true)
      .First()
      .Subscribe(
          [att, aoa](bool) {
            if (att) Start(AppTrackingTransparency::Instance(), "AppTrackingTransparency");
            if (aoa) Start(AppOpenAdManager::Instance(), "AppOpenAdManager");
          },
          [](const engine::StreamError& e) {
            engine::Log::Error("SdkAutoInitializer: " + e.message + " of connection; consent and app-open ads stay off");
          })
      .AddTo(this);

  if (initAdvertisement)
    internetObservable.First().Delay(1.f, true).Subscribe([](bool) {
      Start(Advertisements::Instance(), "Advertisements");
    });
  if (initBackend)
    internetObservable.First().Delay(2.f, true).Subscribe([](bool) {
      Start(BackendServicesManager::Instance(), "BackendServicesManager");
      Start(AttributionManager::Instance(), "AttributionManager");
    });
  // Watches for the rest of the process, across scene changes.
  internetObservable.Subscribe([](bool online) {
    if (auto* overlay = InternetNotAvailable::Instance()) online ? overlay->HideLoading() : overlay->ShowLoading();
  });
}

}  // namespace Velmora
