/*
 * Simulates an ad network on the device. Load answers later through a timer with an ad or an
 * error; Show takes a loaded ad into showing_, builds its overlay and reports the first events,
 * OnAnimate runs the countdown and grants the reward, and CloseShowing ends the ad once the count
 * is over. Banners go through the same Load but live in banner_, apart from showing_, so a banner
 * and a full-screen ad can be up together. Random outcomes share rng_, so the order of loads and
 * shows affects what a given seed produces.
 */
#include "sdk/AdNetwork.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/motion/TimerSystem.h"
#include "engine/platform/Connectivity.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"

namespace sdk {

using engine::ui::UIBuilder;

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "?";
}

AdNetwork::~AdNetwork() { *alive_ = false; }

// Reseeding restarts the random sequence, so the same seed followed by the same calls gives the
// same fills and failures.
void AdNetwork::Configure(const AdSettings& settings) {
  settings_ = settings;
  rng_.seed(settings.seed);
}

engine::Engine& AdNetwork::Owner() const { return engine::Engine::Current(); }

// The timer holds only a weak pointer to the flag. A callback whose network has been destroyed
// finds no flag, and one whose network was shut down finds it false; either way fn is skipped,
// which matters because the callers' lambdas capture this.
void AdNetwork::After(float realSeconds, std::function<void()> fn) {
  // Answers never arrive inside the call that asked, even with a zero delay.
  std::weak_ptr<bool> alive = alive_;
  Owner().System<engine::TimerSystem>().Schedule(std::max(realSeconds, 0.f), 0, true, [alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

// Rates at or beyond the ends are settled without drawing, so they leave the random sequence where
// it was. In between, a rate of 0.25 succeeds when the draw from [0, 1) is below 0.25.
bool AdNetwork::Roll(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(rng_) < rate;
}

void AdNetwork::Initialize(std::function<void(const std::vector<std::string>&)> done) {
  After(settings_.initSeconds, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done({"LocalAdNetwork: Ready"});
  });
}

void AdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
  After(settings_.loadSeconds, [this, format, unitId, done = std::move(done)] {
    AdError error;
    // The connection, mode and fill rate are looked at when the answer is due, not when the ad was
    // asked for, so going offline during the delay fails the load.
    if (!engine::Connectivity::IsConnected()) {
      error = {2, "Network error", "no network connection"};
    } else if (settings_.mode != AdMode::Fill || !Roll(settings_.fillRate)) {
      error = {3, "No fill", "the network has no ad for " + unitId};
    } else {
      auto ad = std::make_shared<LoadedAd>();
      ad->format = format;
      ad->unitId = unitId;
      ad->loadedAt = std::chrono::system_clock::now();
      if (done) done(ad, nullptr);
      return;
    }
    // The error lives on this callback's stack: done may read it during the call but must copy
    // whatever it keeps.
    if (done) done(nullptr, &error);
  });
}

AdFormat AdNetwork::ShowingFormat() const { return showing_ ? showing_->ad->format : AdFormat::Interstitial; }

float AdNetwork::SecondsLeft() const { return showing_ ? std::max(showing_->secondsLeft, 0.f) : 0.f; }

// Refusals are reported from inside this call, unlike the answers of Load. A refused ad is not
// marked used, so an unused one turned away because another ad was up can be offered again.
void AdNetwork::Show(const std::shared_ptr<LoadedAd>& ad, ShowEvents events) {
  AdError error;
  if (!ad || ad->used) error = {1, "Ad already shown", "an ad is shown at most once"};
  else if (showing_) error = {1, "Another ad is showing", ""};
  else if (settings_.showFailRate > 0 && Roll(settings_.showFailRate)) error = {1, "Ad failed to present", "show failure by settings"};
  // The message is what marks a failure here, so each refusal above must set a non-empty one.
  if (!error.message.empty()) {
    if (events.failedToShow) events.failedToShow(error);
    return;
  }
  ad->used = true;
  // The record must be in showing_ before the overlay is built, because UpdateCountdownText reads
  // it from there.
  showing_ = std::make_unique<Showing>();
  Showing& s = *showing_;
  s.ad = ad;
  s.events = std::move(events);
  s.rewarded = ad->format == AdFormat::Rewarded;
  s.secondsLeft = ad->format == AdFormat::Rewarded       ? settings_.rewardedSeconds
                  : ad->format == AdFormat::AppOpen ? settings_.appOpenSeconds
                                                         : settings_.interstitialSeconds;
  BuildOverlay(s);
  // The ad takes the focus, as the system's ad activity does on a phone.
  Owner().SetFocus(false);
  if (s.events.presented) s.events.presented();
  // The presented callback may already have closed the ad when its time is zero, which frees the
  // record s refers to. Each later event therefore looks at showing_ afresh.
  if (showing_ && showing_->events.impression) showing_->events.impression();
  if (showing_ && showing_->events.paid) showing_->events.paid("USD", 1200);
}

void AdNetwork::BuildOverlay(Showing& s) {
  engine::Engine& e = Owner();
  engine::ui::EventSystem::Ensure(e);  // whatever scene is up, the close button takes the pointer
  engine::Engine::BuildScope scope(e);
  auto* canvas = UIBuilder::CreateCanvas(e, "AdOverlay", 1000);
  engine::SceneObject& root = canvas->GetSceneObject();
  e.DontDestroyOnLoad(&root);
  engine::Transform* t = &root.GetTransform();
  auto* backdrop = UIBuilder::CreateImage(e, "adBackdrop", t, nullptr, {0.05f, 0.06f, 0.12f, 0.96f});
  backdrop->Rect()->Stretch();
  const char* what = s.ad->format == AdFormat::Rewarded  ? "Rewarded video"
                     : s.ad->format == AdFormat::AppOpen ? "App open ad"
                                                         : "Interstitial ad";
  auto* card = UIBuilder::CreateImage(e, "adCard", t,
                                      engine::ui::SpriteFactory::RoundedRect(48, {0.35f, 0.55f, 0.95f, 1},
                                                                             {0.2f, 0.3f, 0.75f, 1}, 6, {1, 1, 1, 0.9f}));
  card->Rect()->Place({0.5f, 0.5f}, {0, 60}, {860, 900});
  UIBuilder::CreateText(e, "adSponsorTxt", t, "Advertisement", 40, {0.7f, 0.75f, 0.9f, 1})
      ->Rect()
      ->Place({0, 1}, {230, -110}, {400, 80});
  UIBuilder::CreateText(e, "adFormatTxt", &card->GetTransform(), what, 80)->Rect()->Place({0.5f, 1}, {0, -150}, {800, 140});
  UIBuilder::CreateText(e, "adBodyTxt", &card->GetTransform(), "Local test ad\n" + s.ad->unitId, 44,
                        {0.9f, 0.93f, 1, 1})
      ->Rect()
      ->Place({0.5f, 0.5f}, {0, 0}, {800, 300});
  auto* countdown = UIBuilder::CreateText(e, "adCountdownTxt", t, "", 56);
  countdown->Rect()->Place({0.5f, 0}, {0, 260}, {900, 120});
  s.countdown = countdown;
  auto* close = UIBuilder::CreateButton(e, "adCloseBtn", t, "X",
                                        engine::ui::SpriteFactory::Circle(128, {0.95f, 0.95f, 0.98f, 1}, 6, {0, 0, 0, 0.5f}));
  close->GetSceneObject().GetComponent<engine::ui::RectTransform>()->Place({1, 1}, {-110, -110}, {140, 140});
  close->onClick.Add(engine::Callable<void()>([this] { CloseShowing(); }));
  // The button stays hidden while time remains and OnAnimate reveals it; an ad with no countdown
  // has it from the start.
  close->GetSceneObject().SetActive(s.secondsLeft <= 0);
  s.close = close;
  s.overlay = &root;
  UpdateCountdownText();
}

// Serves both the close button and direct callers, so the countdown is checked here and not just
// by hiding the button.
bool AdNetwork::CloseShowing() {
  if (!showing_ || showing_->secondsLeft > 0) return false;
  // The record is moved out first, so by the time closed() runs IsShowing() is false and a
  // repeated close returns false.
  std::unique_ptr<Showing> s = std::move(showing_);
  if (auto* o = s->overlay.Get()) Owner().Destroy(o);
  if (s->events.closed) s->events.closed();
  Owner().SetFocus(true);
  return true;
}

void AdNetwork::OnAnimate(const engine::TimeState& time) {
  if (!showing_) return;
  Showing& s = *showing_;
  const bool wasCounting = s.secondsLeft > 0;
  // Real time: the game's clock stands still while a full-screen ad is up.
  if (s.secondsLeft > 0) s.secondsLeft -= time.realDeltaTime;
  // True just on the frame where the count crosses zero, so the reward is granted once: 0.01 left
  // and a 0.016 frame gives -0.006, and the next frame starts with wasCounting false.
  if (wasCounting && s.secondsLeft <= 0) {
    if (auto* c = s.close.Get()) c->GetSceneObject().SetActive(true);
    if (s.rewarded && s.events.reward) s.events.reward("coins", 1);
  }
  // The reward callback can close the ad, so this call checks showing_ again instead of using s.
  UpdateCountdownText();
}

void AdNetwork::UpdateCountdownText() {
  if (!showing_) return;
  if (auto* txt = showing_->countdown.Get()) {
    // Rounded up so that 2.3 seconds reads 3 and the last fraction still reads 1; zero appears
    // only when the ad can be closed.
    const int left = static_cast<int>(std::ceil(std::max(showing_->secondsLeft, 0.f)));
    if (left > 0)
      txt->SetText((showing_->rewarded ? "Reward in " : "Close in ") + std::to_string(left));
    else
      txt->SetText(showing_->rewarded ? "Reward earned" : "");
  }
}

void AdNetwork::ShowBanner(const std::string& unitId, BannerSlot slot, BannerSize size,
                           std::function<void(bool, const AdError*)> done) {
  // Each request takes a new number and its answer must still match. If request 1 is loading when
  // HideBanner moves the counter to 2, answer 1 is dropped, and its done is not called.
  const uint64_t request = ++bannerRequest_;
  Load(AdFormat::Banner, unitId, [this, request, slot, size, done = std::move(done)](std::shared_ptr<LoadedAd> ad,
                                                                                     const AdError* error) {
    if (request != bannerRequest_) return;  // hidden or asked again meanwhile
    // A failed load leaves a banner that is already up in place.
    if (ad) ShowBannerStrip(slot, size);
    if (done) done(ad != nullptr, error);
  });
}

void AdNetwork::ShowBannerStrip(BannerSlot slot, BannerSize size) {
  bannerSize_ = size;
  engine::Engine& e = Owner();
  // The old strip goes at once, before the new canvas with the same name is made.
  if (auto* old = banner_.Get()) e.DestroyImmediate(old);
  engine::Engine::BuildScope scope(e);
  auto* canvas = UIBuilder::CreateCanvas(e, "adBanner", 900);
  e.DontDestroyOnLoad(&canvas->GetSceneObject());
  engine::Transform* t = &canvas->GetSceneObject().GetTransform();
  auto* strip = UIBuilder::CreateImage(e, "adBannerStrip", t, nullptr, {0.98f, 0.86f, 0.3f, 1});
  const float y = slot == BannerSlot::Top ? 1.f : 0.f;
  // Standard keeps its own width in the middle; the others span the screen.
  const bool full = size != BannerSize::Standard;
  // The full-width sizes anchor from 0 to 1 across and add no width of their own, while Standard
  // anchors both sides at 0.5 and brings 960. The pivot shares the anchor's y, so the strip sits
  // against the top or bottom edge.
  strip->Rect()->SetAnchors({full ? 0.f : 0.5f, y}, {full ? 1.f : 0.5f, y});
  strip->Rect()->pivot = {0.5f, y};
  strip->Rect()->anchoredPosition = {0, 0};
  strip->Rect()->sizeDelta = {full ? 0.f : 960.f, size == BannerSize::Adaptive ? 180.f : 150.f};
  UIBuilder::CreateText(e, "adBannerTxt", &strip->GetTransform(), "Banner ad - local test network", 44,
                        {0.2f, 0.15f, 0.05f, 1})
      ->Rect()
      ->Stretch();
  banner_ = &canvas->GetSceneObject();
}

void AdNetwork::HideBanner() {
  // Counted even when no banner is up, so that one still loading does not appear after the hide.
  ++bannerRequest_;
  if (auto* b = banner_.Get()) Owner().Destroy(b);
  banner_.Reset();
}

bool AdNetwork::BannerVisible() const { return bool(banner_); }

// Answers still waiting in timers test the flag first, so none of them reaches its callback after
// this.
void AdNetwork::OnShutdown() {
  *alive_ = false;
  showing_.reset();
}

}  // namespace sdk
