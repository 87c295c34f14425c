#pragma once
// Settings of the local ad network and analytics backend: read from a JSON settings file, then
// overridden by the command line, so tests and players can reach every branch.
#include <cstdint>
#include <filesystem>
#include <string>

namespace sdk {

// How the ad network answers load requests.
enum class AdMode {
  Fill,    // loads fill at `fillRate`
  NoFill,  // every load fails with "No fill"
  Off,     // the game is asked to switch its ads off
};

struct AdSettings {
  AdMode mode = AdMode::Fill;
  double fillRate = 1.0;            // 0..1, share of loads that fill in Fill mode
  double showFailRate = 0.0;        // 0..1, share of shows that fail to present
  float initSeconds = 0.2f;         // real seconds until Initialize reports completion
  float loadSeconds = 0.5f;         // real seconds a load takes
  float interstitialSeconds = 3.f;  // countdown before an interstitial can be closed
  float rewardedSeconds = 5.f;      // countdown until the reward is earned and the ad can be closed
  float appOpenSeconds = 2.f;       // countdown of an app-open ad
  uint32_t seed = 1;                // decides which loads fill and which shows fail
};

struct BackendSettings {
  bool dependencyAvailable = true;  // false: the dependency check reports the backend unavailable
  float dependencySeconds = 0.2f;   // real seconds the dependency check takes
  float fetchSeconds = 0.5f;        // real seconds a remote configuration fetch takes
  std::string fetchFailure;         // "" succeeds; "error" or "throttled" makes every fetch fail
  float throttleSeconds = 3600.f;   // how long a throttled fetch says to wait
  std::filesystem::path remoteConfigFile;  // the "server side" values; empty: none, fetches fail
};

struct Settings {
  AdSettings ads;
  BackendSettings backend;
};

// Reads `file` into `out` (fields absent from the file keep their values). False with a one-line
// message naming the file and the field on a bad file.
bool LoadSettings(const std::filesystem::path& file, Settings& out, std::string* error);

// Reads a whole regular file of at most 16 MiB. A folder, a FIFO or a device is refused at once
// (never waited on); false with the reason in `why` ("is a folder", "is not a regular file", ...).
bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& why);
// "fill", "nofill" or "off".
bool ParseAdMode(const std::string& text, AdMode& out);
const char* ToString(AdMode mode);

}  // namespace sdk
