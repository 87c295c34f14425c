/*
 * Builds the loading screen and wires its progress to a scene loader aimed at Main. The loader
 * reports a fraction, and one callback turns it into both the bar's value and the percentage text.
 * The intro launch target and the open-ad component are given the same loader, so it has to be
 * created before them.
 */
#include "game/scenes/PreloadScene.h"
#include "game/scenes/ScreenScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "game/framework/DontDestroyOnLoadObject.h"
#include "game/framework/LocalizedText.h"
#include "game/startup/SceneLoading.h"
#include "game/startup/SdkAutoInitializer.h"
#include "game/intro/IntroLaunch.h"

namespace game {

using engine::ui::SpriteFactory;
using engine::ui::UIBuilder;

void BuildPreloadScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  auto* root = BuildScreenScene(scene, "LoadingScreen", {0.3f, 0.55f, 0.9f, 1});

  // The start-up watch lives past this scene.
  auto* sdkObj = e.CreateObjectIn(scene, "SdkAutoInitializer");
  // These components get an object of their own: on the canvas root, DontDestroyOnLoadObject would
  // apply to the loading screen as well.
  sdkObj->AddComponent<Velmora::SdkAutoInitializer>();
  sdkObj->AddComponent<Velmora::DontDestroyOnLoadObject>();

  engine::Transform* t = &root->GetTransform();
  UIBuilder::CreateImage(e, "loadingBackground", t, nullptr, {0.28f, 0.5f, 0.88f, 1})->Rect()->Stretch();
  auto* title = UIBuilder::CreateText(e, "loadingTitleTxt", t, "MERGE\nBATTLE", 170, {1, 0.9f, 0.35f, 1});
  title->outlineWidth = 8;
  title->outlineColor = {0.15f, 0.1f, 0.35f, 1};
  // One column about the centre, title to bar, that a landscape screen's height still holds.
  title->Rect()->Place({0.5f, 0.5f}, {0, 300}, {1000, 440});
  auto* coin = UIBuilder::CreateImage(e, "loadingCoin", t, SpriteFactory::Coin(256));
  coin->Rect()->Place({0.5f, 0.5f}, {0, -50}, {200, 200});

  auto* bar = UIBuilder::CreateSlider(e, "loadingBar", t, 0, 1, 0);
  // The column leaves no overlaps: title 520 to 80, coin 50 to -150, text -165 to -255, bar -275
  // to -345.
  bar->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -310}, {820, 70});
  bar->interactable = false;
  // A progress bar, not a control: no handle.
  if (auto* handle = bar->handleRect.Get()) handle->GetSceneObject().SetActive(false);
  auto* label = Localization::Localize(UIBuilder::CreateText(e, "loadingTxt", t, "", 52), "loading.progress", {"0"});
  label->Rect()->Place({0.5f, 0.5f}, {0, -210}, {820, 90});

  auto* loader = root->AddComponent<Velmora::SceneAutoLoad>();
  loader->sceneNameToLoad = Velmora::SceneName::Main;
  loader->minLoadingTime = 6.0f;
  loader->setActiveAfterLoad = true;
  root->AddComponent<IntroLaunchTarget>()->loader = loader;
  auto* aoa = root->AddComponent<Velmora::LoadOpenAdsAfterLoadFlashScreen>();
  aoa->sceneAutoLoad = loader;
  // The callback holds Refs and tests each one, so a progress report that finds the bar or the
  // text gone skips that part.
  engine::Ref<engine::ui::Slider> barRef(bar);
  engine::Ref<engine::ui::Text> labelRef(label);
  loader->onLoadingProgress.Add(engine::Callable<void(float)>([barRef, labelRef](float p) {
    // Clamped first so bar and text agree at the ends: 1.2 shows as 100. The text rounds down, so
    // 0.999 reads 99 and 100 appears only at the full value.
    const float shown = std::clamp(p, 0.f, 1.f);
    if (auto* b = barRef.Get()) b->SetValue(shown, false);
    if (auto* l = labelRef.Get())
      Localization::Localize(l, "loading.progress", {std::to_string(static_cast<int>(std::floor(shown * 100)))});
  }));
}

}  // namespace game
