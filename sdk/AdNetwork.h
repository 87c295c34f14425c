#pragma once
// The local ad network: loads app-open, interstitial, rewarded and banner ads after a short real
// delay with a configurable fill rate, and shows full-screen ads as an overlay with a countdown and
// a close button ("adCloseBtn"). Every callback runs on the main thread. A full-screen ad takes
// the application's focus while it shows and gives it back when it closes, as on a phone.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "sdk/SdkSettings.h"

namespace engine::ui {
class Text;
class Button;
}

namespace sdk {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };
const char* ToString(AdFormat format);

enum class BannerSlot { Top, Bottom };
// Standard: a fixed 320 x 50 strip; Smart: the screen's width, 50 high; Adaptive: the screen's
// width, its height grown with the width (in reference pixels: 960 x 150, full x 150, full x 180+).
enum class BannerSize { Standard, Smart, Adaptive };

struct AdError {
  int code = 0;              // 3: no fill, 2: network error, 1: internal
  std::string message;
  std::string responseInfo;  // what the network answered, for logs
};

// One loaded full-screen ad; shown at most once.
struct LoadedAd {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::chrono::system_clock::time_point loadedAt;  // UTC
  bool used = false;
};

// What the network tells about a shown ad, in this order: presented, impression, paid,
// (rewarded) reward, closed; or failedToShow alone.
struct ShowEvents {
  std::function<void()> presented;
  std::function<void()> impression;
  std::function<void(const std::string& currency, int64_t micros)> paid;
  std::function<void(const std::string& type, double amount)> reward;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
};

class AdNetwork : public engine::EngineSystem {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<LoadedAd> ad, const AdError* error)>;

  ~AdNetwork() override;
  void Configure(const AdSettings& settings);
  const AdSettings& Settings() const { return settings_; }

  // Completion after `initSeconds` of real time, with one status line per network adapter.
  void Initialize(std::function<void(const std::vector<std::string>& adapterStatus)> done);
  bool Initialized() const { return initialized_; }

  // Answers after `loadSeconds` of real time: an ad, or an error (offline, no fill).
  void Load(AdFormat format, const std::string& unitId, LoadCallback done);
  // Shows a loaded full-screen ad. Fails (failedToShow) when it was shown already, another ad is
  // on screen or the show fails by the settings' rate.
  void Show(const std::shared_ptr<LoadedAd>& ad, ShowEvents events);
  bool IsShowing() const { return showing_ != nullptr; }
  // The format on screen; meaningful only while IsShowing().
  AdFormat ShowingFormat() const;
  // Real seconds until the ad on screen can be closed (0 once it can).
  float SecondsLeft() const;
  // What the close button does: false while the countdown runs or nothing shows.
  bool CloseShowing();

  // Loads (after `loadSeconds`) and shows a banner strip named "adBanner" of `size`; done(ok, error).
  void ShowBanner(const std::string& unitId, BannerSlot slot, BannerSize size,
                  std::function<void(bool, const AdError*)> done);
  // The size of the banner on screen (the last one asked for).
  BannerSize ShownBannerSize() const { return bannerSize_; }
  void HideBanner();
  bool BannerVisible() const;

  void OnAnimate(const engine::TimeState& time) override;
  void OnShutdown() override;

 private:
  struct Showing {
    std::shared_ptr<LoadedAd> ad;
    ShowEvents events;
    float secondsLeft = 0;
    bool rewarded = false;
    engine::Ref<engine::SceneObject> overlay;
    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Button> close;
  };
  engine::Engine& Owner() const;
  void After(float realSeconds, std::function<void()> fn);
  bool Roll(double rate);
  void BuildOverlay(Showing& s);
  void ShowBannerStrip(BannerSlot slot, BannerSize size);
  void UpdateCountdownText();

  AdSettings settings_;
  std::mt19937 rng_{1};
  bool initialized_ = false;
  std::unique_ptr<Showing> showing_;
  engine::Ref<engine::SceneObject> banner_;
  uint64_t bannerRequest_ = 0;  // a newer request or a hide makes an older answer moot
  BannerSize bannerSize_ = BannerSize::Smart;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
