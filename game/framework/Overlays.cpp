/*
 * Shows and hides the start-up overlays. A show fills in a default template if none is set,
 * SetUpOverlay instantiates it into `obj`, and later shows reuse that object; hiding only
 * deactivates it. The internet overlay also raises an InternetMessage when it really appears or
 * disappears, and the toast hides itself through a timer.
 */
#include "game/framework/Overlays.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/motion/Streams.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/OverlayTemplates.h"

namespace Velmora {

namespace detail {
bool SetUpOverlay(engine::Ref<engine::SceneObject>& obj, const engine::ObjectTemplate& tmpl, const char* owner,
                  bool& reported) {
  if (obj) return true;
  if (!tmpl) {
    if (!reported) engine::Log::Error(std::string(owner) + ": overlayTemplate is not set; the overlay cannot be shown");
    // The flag belongs to the calling overlay, so each gets its own single error line however
    // often it is shown.
    reported = true;
    return false;
  }
  obj = engine::Engine::Current().Instantiate(tmpl);
  return bool(obj);
}
}  // namespace detail

namespace {
void Raise(bool connected) {
  GameMessages::InternetMessage msg;
  msg.isConnected = connected;
  GameUtils::RaiseMessage(msg);
}
// Fills only an empty template, so one set beforehand wins.
template <class T>
void DefaultTemplate(T& overlay, engine::ObjectTemplate (*make)()) {
  if (!overlay.overlayTemplate) overlay.overlayTemplate = make();
}
}  // namespace

void InternetNotAvailable::ShowLoading() {
  DefaultTemplate(*this, &OverlayTemplates::InternetNotAvailable);
  if (!detail::SetUpOverlay(obj, overlayTemplate, "InternetNotAvailable", reported)) return;
  // Repeated calls while the overlay is up neither log nor raise the message again.
  if (obj->ActiveSelf()) return;
  obj->SetActive(true);
  engine::Log::Info("No internet: overlay shown");
  Raise(false);
}

void InternetNotAvailable::HideLoading() {
  // Nothing is raised unless the overlay was up, so a "connected" message from here follows an
  // earlier "not connected".
  if (!obj || !obj->ActiveSelf()) return;
  obj->SetActive(false);
  engine::Log::Info("Internet is back: overlay hidden");
  Raise(true);
}

void LoadingAdsCanvas::ShowLoading() {
  DefaultTemplate(*this, &OverlayTemplates::LoadingAds);
  if (detail::SetUpOverlay(obj, overlayTemplate, "LoadingAdsCanvas", reported)) obj->SetActive(true);
}

void LoadingAdsCanvas::HideLoading() {
  if (auto* o = obj.Get()) o->SetActive(false);
}

void AdsNotAvailable::Show() {
  DefaultTemplate(*this, &OverlayTemplates::AdsNotAvailable);
  if (!detail::SetUpOverlay(obj, overlayTemplate, "AdsNotAvailable", reported)) return;
  obj->SetActive(true);
  // A new show restarts the countdown: with timeDuration 2, shows at 0 and 1.5 hide the toast at
  // 3.5, not at 2.
  timer.Dispose();
  // The callback holds a Ref instead of `this`, so it does nothing if the component is gone when
  // the timer fires.
  engine::Ref<AdsNotAvailable> self(this);
  timer = engine::Streams::Timer(timeDuration).Subscribe([self](int64_t) {
    if (auto* me = self.Get())
      if (auto* o = me->obj.Get()) o->SetActive(false);
  });
  timer.AddTo(this);
}

void AdsNotAvailable::OnDestroy() {
  timer.Dispose();
  Singleton<AdsNotAvailable>::OnDestroy();
}

}  // namespace Velmora
