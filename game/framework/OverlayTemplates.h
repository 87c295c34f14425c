#pragma once
// Templates of the start-up overlays: no internet, an ad loading, an ad not available. Each is a
// screen-space canvas saved inactive, so showing it is an explicit activation.
#include "engine/core/ObjectTemplate.h"

namespace OverlayTemplates {

engine::ObjectTemplate InternetNotAvailable();  // "internetOverlay": a full-screen notice
engine::ObjectTemplate LoadingAds();            // "adsLoadingOverlay": a dimmed screen with a spinner text
engine::ObjectTemplate AdsNotAvailable();       // "adsNotAvailableToast": a short toast

}  // namespace OverlayTemplates
