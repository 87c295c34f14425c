/*
 * Fills a full-screen canvas with a title and a column of ad buttons, all acting on one
 * AdvertisementSample component that sits on the canvas root. The buttons are built from a local
 * table, so a new row there gives another button. A click goes through its stored handler to the
 * row's member function.
 */
#include "game/scenes/MenuScene.h"
#include "game/scenes/ScreenScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/ads/AdvertisementSample.h"
#include "game/scenes/SettingsParts.h"

namespace game {

using engine::ui::UIBuilder;

void BuildMenuScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  auto* root = BuildScreenScene(scene, "AdSample", {0.16f, 0.2f, 0.32f, 1});
  auto* sample = root->AddComponent<AdvertisementSample>();
  engine::Transform* t = &root->GetTransform();
  UIBuilder::CreateText(e, "menuTitleTxt", t, "Ad sample", 96)->Rect()->Place({0.5f, 1}, {0, -220}, {900, 160});
  struct Entry {
    const char* name;
    const char* label;
    void (AdvertisementSample::*op)();
  };
  const Entry entries[] = {
      {"bannerBtn", "Banner", &AdvertisementSample::ShowBanner},
      {"smartBannerBtn", "Smart banner", &AdvertisementSample::ShowSmartBanner},
      {"adaptiveBannerBtn", "Adaptive banner", &AdvertisementSample::ShowAdaptiveBanner},
      {"interstitialBtn", "Interstitial", &AdvertisementSample::ShowInterstitial},
      {"rewardedBtn", "Rewarded video", &AdvertisementSample::ShowRewardedVideo},
  };
  // Rows run down from the canvas centre at 420, 220, 20, -180 and -380; with buttons 150 high,
  // the step of 200 leaves 50 between neighbours.
  float y = 420;
  for (const Entry& entry : entries) {
    auto* b = UIBuilder::CreateButton(e, entry.name, t, entry.label,
                                      engine::ui::SpriteFactory::RoundedRect(40, {0.45f, 0.8f, 0.35f, 1}, {0.25f, 0.6f, 0.2f, 1}, 5,
                                                                             {0.1f, 0.25f, 0.1f, 1}));
    b->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, y}, {720, 150});
    engine::Ref<AdvertisementSample> ref(sample);
    // Copied out of the table because the handler runs after this function has returned, when the
    // local entries array no longer exists.
    auto op = entry.op;
    b->onClick.Add(engine::Callable<void()>([ref, op] {
      if (auto* s = ref.Get()) (s->*op)();
    }));
    y -= 200;
  }
  AddClickSounds(*root);
}

}  // namespace game
