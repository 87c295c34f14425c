/*
 * Describes each overlay as a name plus a builder that fills the root object it is given. A
 * builder first calls MakeCanvas, which sets up the canvas and switches the root off, then hangs
 * images and texts below it. Texts get their words from Localize, so RefreshAll can rewrite them.
 * The sort orders 500, 600 and 700 put the toast over the ad-loading screen, and that screen over
 * the no-internet notice.
 */
#include "game/framework/OverlayTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/framework/LocalizedText.h"

namespace OverlayTemplates {

using engine::ui::SpriteFactory;
using engine::ui::UIBuilder;

namespace {
// A canvas on `root` drawn above the HUD (10) and below full-screen ads (1000).
engine::Transform* MakeCanvas(engine::SceneObject& root, int sortOrder) {
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->sortOrder = sortOrder;
  // The positions and sizes in the builders are meant for this 1080 by 1920 portrait layout: the
  // centred panel 860 wide leaves 110 on each side.
  canvas->referenceResolution = {1080, 1920};
  root.AddComponent<engine::ui::RectTransform>()->Stretch();
  root.SetActive(false);
  return &root.GetTransform();
}

// The anchor is the middle of the parent, so `pos` is an offset from there. The image is returned
// so that the caller can hang children on it.
engine::ui::UIImage* Panel(engine::Transform* parent, const char* name, glm::vec2 pos, glm::vec2 size) {
  auto& e = engine::Engine::Current();
  auto* panel = UIBuilder::CreateImage(e, name, parent,
                                       SpriteFactory::RoundedRect(44, {1, 1, 1, 1}, {0.88f, 0.9f, 0.96f, 1}, 6,
                                                                  {0.25f, 0.3f, 0.5f, 1}));
  panel->Rect()->Place({0.5f, 0.5f}, pos, size);
  return panel;
}
}  // namespace

engine::ObjectTemplate InternetNotAvailable() {
  return {"internetOverlay", [](engine::SceneObject& root) {
            auto& e = engine::Engine::Current();
            engine::Transform* t = MakeCanvas(root, 500);
            // Stretched instead of given a size, so it covers the canvas whatever the screen's
            // shape; its alpha of 0.8 lets a fifth of the picture behind show through.
            UIBuilder::CreateImage(e, "internetBackdrop", t, nullptr, {0.02f, 0.03f, 0.08f, 0.8f})->Rect()->Stretch();
            auto* panel = Panel(t, "internetPanel", {0, 0}, {860, 560});
            engine::Transform* p = &panel->GetTransform();
            // Localize hands back the label it was given, which lets the placement follow in the
            // same chain; the text passed to CreateText is overwritten at once.
            Localization::Localize(UIBuilder::CreateText(e, "internetTitleTxt", p, "", 84, {0.85f, 0.25f, 0.2f, 1}), "overlay.noInternet")
                ->Rect()
                ->Place({0.5f, 1}, {0, -120}, {800, 120});
            Localization::Localize(UIBuilder::CreateText(e, "internetBodyTxt", p, "", 44, {0.2f, 0.22f, 0.3f, 1}),
                                   "overlay.noInternetBody")
                ->Rect()
                ->Place({0.5f, 0.5f}, {0, -60}, {780, 240});
          }};
}

engine::ObjectTemplate LoadingAds() {
  return {"adsLoadingOverlay", [](engine::SceneObject& root) {
            auto& e = engine::Engine::Current();
            engine::Transform* t = MakeCanvas(root, 600);
            UIBuilder::CreateImage(e, "adsLoadingBackdrop", t, nullptr, {0, 0, 0, 0.6f})->Rect()->Stretch();
            // Sits directly on the canvas without a panel, and takes CreateText's default colour
            // since none is passed.
            Localization::Localize(UIBuilder::CreateText(e, "adsLoadingTxt", t, "", 64), "overlay.adLoading")->Rect()->Place({0.5f, 0.5f}, {0, 0}, {900, 140});
          }};
}

engine::ObjectTemplate AdsNotAvailable() {
  return {"adsNotAvailableToast", [](engine::SceneObject& root) {
            auto& e = engine::Engine::Current();
            engine::Transform* t = MakeCanvas(root, 700);
            auto* toast = UIBuilder::CreateImage(
                e, "adsNotAvailablePanel", t, SpriteFactory::RoundedRect(40, {0.15f, 0.16f, 0.22f, 0.94f}, {0.1f, 0.1f, 0.15f, 0.94f}));
            toast->raycastTarget = false;  // a notice, not a wall: the game stays playable under it
            toast->Rect()->Place({0.5f, 0.5f}, {0, -300}, {820, 170});
            auto* txt = Localization::Localize(UIBuilder::CreateText(e, "adsNotAvailableTxt", &toast->GetTransform(), "", 46),
                                               "overlay.adNotAvailable");
            // raycastTarget is set per element, so the label needs the same switch as its panel;
            // left on, the text could still catch taps meant for the game.
            txt->raycastTarget = false;
            // Takes its size from the toast, so resizing the toast resizes the text area too.
            txt->Rect()->Stretch(10);
          }};
}

}  // namespace OverlayTemplates
