/*
 * Builds one connectivity stream and hangs the start of the services on it. Consent and app-open
 * ads wait for a reading that is online; the ad and backend services go by the first reading,
 * online or not. The last subscription drives the overlay.
 */
#include "game/startup/SdkAutoInitializer.h"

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

void SdkAutoInitializer::OnStart() {
  // Each subscription runs its own once-a-second timer on real time.
  internetObservable = engine::Streams::Interval(1.f, true).Select([](int64_t) {
    return engine::Connectivity::IsConnected();
  });

  // Copied so that the callback doesn't need `this`; later changes to these two flags have no
  // effect.
  const bool att = initAppTrackingTransparency, aoa = initAppOpenAd;
  internetObservable.Where([](bool online) { return online; })
      .Timeout(kConnectTimeout, true)
      .First()
      .Subscribe(
          [att, aoa](bool) {
            if (att)
              if (auto* s = AppTrackingTransparency::Instance()) s->Initialize();
            if (aoa)
              if (auto* s = AppOpenAdManager::Instance()) s->Initialize();
          },
          [](const engine::StreamError& e) {
            // Reached after 60 real seconds without an online reading. The subscription is over by
            // then, so a later connection doesn't start the two services.
            engine::Log::Error("SdkAutoInitializer: " + e.message + " of connection; consent and app-open ads stay off");
          })
      .AddTo(this);

  if (initAdvertisement)
    internetObservable.First().Delay(1.f, true).Subscribe([](bool) {
      if (auto* s = Advertisements::Instance()) s->Initialize();
    });
  if (initBackend)
    internetObservable.First().Delay(2.f, true).Subscribe([](bool) {
      if (auto* s = BackendServicesManager::Instance()) s->Initialize();
      if (auto* s = AttributionManager::Instance()) s->Initialize();
    });
  // Watches for the rest of the process, across scene changes.
  internetObservable.Subscribe([](bool online) {
    // Runs at each reading, not just on a change, so the same call repeats every second.
    if (auto* overlay = InternetNotAvailable::Instance()) online ? overlay->HideLoading() : overlay->ShowLoading();
  });
}

}  // namespace Velmora
