/*
 * Collects the text constants that analytics and remote configuration are addressed by, so senders
 * and readers share one spelling. The text, not the constant's name, is what leaves the game, and
 * the two differ in several places. Changing a text starts a new series in the reports, while
 * renaming a constant changes nothing outside the code.
 */
#pragma once
// Names of the analytics events, remote configuration keys and attribution events.
namespace AnalyticsEventNames {
inline constexpr const char* level_engage = "level_engage";
inline constexpr const char* level_engage_passed = "level_engage_passed";
// This and the next text are also the store keys of the running counts in AnalyticsManager, so
// changing one would restart its count at 1.
inline constexpr const char* impdau_inter_passed = "impdau_inter_passed";
inline constexpr const char* impdau_reward_passed = "impdau_reward_passed";
inline constexpr const char* level_start = "level_start";
inline constexpr const char* level_passed = "level_passed";
inline constexpr const char* level_failed = "level_failed";
inline constexpr const char* show_interstitial_ads = "show_interstitial_ads";
// The text sent here does not follow the constant's name; search reports for the text.
inline constexpr const char* interstitial_ads_available = "ad_inter_load";
inline constexpr const char* interstitial_ads_fail_show = "ad_inter_fail";
inline constexpr const char* ad_click_interstitial = "ad_click_interstitial";
inline constexpr const char* show_rewarded_ads = "show_rewarded_ads";
inline constexpr const char* rewarded_ads_available = "ads_reward_offer";
inline constexpr const char* rewarded_ads_fail_show = "ads_reward_fail";
inline constexpr const char* ad_click_reward = "ad_click_reward";
inline constexpr const char* ad_click_banner = "ad_click_banner";
// Used as the name of a user property, not of an event.
inline constexpr const char* daysPlaying = "days_playing";
inline constexpr const char* ad_click_AOA = "ad_OnAdDidRecordImpression_aoa";
}  // namespace AnalyticsEventNames

namespace Keys {
// Lookups go by exact text, so a key changed here must change in the remote configuration too, or
// its value is no longer found.
inline constexpr const char* ConfigAdCappingTime = "ad_capping_time";
inline constexpr const char* ConfigIntersStartLevel = "inters_start_level";
inline constexpr const char* ConfigPopupRateUsLevel = "popup_rate_us_level";
inline constexpr const char* ConfigAoaIdTier1And = "aoa_id_tier_1_AND";
inline constexpr const char* ConfigAoaIdTier2And = "aoa_id_tier_2_AND";
inline constexpr const char* ConfigAoaIdTier3And = "aoa_id_tier_3_AND";
inline constexpr const char* ConfigPositionShowInter = "position_show_inter";
inline constexpr const char* EventUpdateRemoteConfig = "UpdateRemoteConfigs";
}  // namespace Keys

// Attribution is registered but sends nothing: its keys are placeholders.
namespace AttributionEventNames {
inline constexpr const char* level_achieved = "level_achieved";
inline constexpr const char* ad_impression = "ad_impression";
}  // namespace AttributionEventNames
namespace AttributionEventKeys {
inline constexpr const char* level = "";
inline constexpr const char* ad_format = "";
}  // namespace AttributionEventKeys
