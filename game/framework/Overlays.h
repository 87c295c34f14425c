#pragma once
// The start-up overlays: no internet (shown by the connectivity watch), an ad loading (around an
// interstitial) and the brief ad-not-available notice. Each instantiates its template on first
// use and again after the scene that held it was unloaded.
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/motion/Subscription.h"
#include "game/framework/velmora/Singleton.h"

namespace Velmora {

namespace detail {
// Instantiates `tmpl` into the active scene when `obj` is empty; one error line for a missing
// template. False when there is still no overlay.
bool SetUpOverlay(engine::Ref<engine::SceneObject>& obj, const engine::ObjectTemplate& tmpl, const char* owner,
                  bool& reported);
}  // namespace detail

class InternetNotAvailable : public Singleton<InternetNotAvailable> {
 public:
  engine::ObjectTemplate overlayTemplate;  // inspector; the game's template unless set
  engine::Ref<engine::SceneObject> obj;    // the live overlay, may be empty

  // Raises InternetMessage(false) only when the overlay turns visible.
  void ShowLoading();
  // Raises InternetMessage(true) only when a visible overlay is hidden.
  void HideLoading();
  bool IsShown() const { return obj && obj->ActiveSelf(); }

 private:
  bool reported = false;
};

class LoadingAdsCanvas : public Singleton<LoadingAdsCanvas> {
 public:
  engine::ObjectTemplate overlayTemplate;
  engine::Ref<engine::SceneObject> obj;

  void ShowLoading();
  void HideLoading();
  bool IsShown() const { return obj && obj->ActiveSelf(); }

 private:
  bool reported = false;
};

class AdsNotAvailable : public Singleton<AdsNotAvailable> {
 public:
  engine::ObjectTemplate overlayTemplate;
  float timeDuration = 1.0f;  // seconds the notice stays (game time; the notice shows over a running game)
  engine::Ref<engine::SceneObject> obj;

  // Shows the notice; a second call within the interval restarts it.
  void Show();
  bool IsShown() const { return obj && obj->ActiveSelf(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Subscription timer;
  bool reported = false;
};

}  // namespace Velmora
