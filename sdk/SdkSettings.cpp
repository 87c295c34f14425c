/*
 * Turns a JSON settings file into typed settings for the ad network and the backend. LoadSettings
 * gets the whole text through ReadRegularFile, parses it, and checks each field into a working
 * copy that reaches the caller only when everything has passed. A failure travels outward as a
 * short reason, gaining the section name and then the file path. Keys that are not looked up are
 * ignored, so a misspelled field keeps its earlier value without an error.
 */
#include "sdk/SdkSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

namespace sdk {

namespace {
using nlohmann::json;

// Reads an optional field, checking its kind and range.
template <class T>
bool Read(const json& obj, const char* key, T& out, double lo, double hi, std::string& why) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    why = std::string(key) + ": expected a number";
    return false;
  }
  const double v = it->get<double>();
  // Both bounds are allowed, and the check runs on the double before the cast: a seed of
  // 4294967295 fits uint32_t, while 4294967296 is refused here instead of overflowing. For an
  // integer target the cast drops the fraction.
  if (v < lo || v > hi) {
    why = std::string(key) + ": " + it->dump() + " is outside " + json(lo).dump() + ".." + json(hi).dump();
    return false;
  }
  out = static_cast<T>(v);
  return true;
}
}  // namespace

bool ParseAdMode(const std::string& text, AdMode& out) {
  // Matching is case-sensitive, and `out` keeps its value when the text is unknown.
  if (text == "fill") out = AdMode::Fill;
  else if (text == "nofill") out = AdMode::NoFill;
  else if (text == "off") out = AdMode::Off;
  else return false;
  return true;
}

const char* ToString(AdMode mode) {
  switch (mode) {
    case AdMode::Fill: return "fill";
    case AdMode::NoFill: return "nofill";
    case AdMode::Off: return "off";
  }
  return "?";
}

bool ReadRegularFile(const std::filesystem::path& file, std::string& text, std::string& why) {
  constexpr off_t kMaxBytes = off_t{16} << 20;
  // Non-blocking, so that opening a FIFO never waits for a writer; the type is checked on what
  // was opened, not on the name.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // Each failing branch leaves `ok` false, which skips the read loop but still reaches the close.
  if (!ok) why = "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")";
  else if (S_ISDIR(st.st_mode)) why = "is a folder, not a file", ok = false;
  else if (!S_ISREG(st.st_mode)) why = "is not a regular file", ok = false;
  else if (st.st_size > kMaxBytes) why = "is larger than 16 MiB", ok = false;
  text.clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    // The size is counted again because the file can grow after fstat. A negative `n` must be
    // caught before the append, where size_t would turn it into a huge length.
    if (n < 0 || off_t(text.size()) + n > kMaxBytes) {
      why = n < 0 ? "cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")"
                  : "is larger than 16 MiB";
      ok = false;
      break;
    }
    text.append(buf, size_t(n));
  }
  ::close(fd);
  return ok;
}

bool LoadSettings(const std::filesystem::path& file, Settings& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) return fail(why);
  // With exceptions off, bad syntax gives a discarded value; a valid array or number at the top is
  // refused too.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  Settings s = out;
  if (auto a = doc.find("ads"); a != doc.end()) {
    if (!a->is_object()) return fail("ads: expected an object");
    // The type test comes first because get<std::string> throws on any other type.
    if (auto m = a->find("mode"); m != a->end() && (!m->is_string() || !ParseAdMode(m->get<std::string>(), s.ads.mode)))
      return fail("ads.mode: expected \"fill\", \"nofill\" or \"off\"");
    // The chain stops at the first bad field, so `why` names that one: a fillRate of 1.5 ends as
    // "ads.fillRate: 1.5 is outside 0.0..1.0" after the file path.
    if (!Read(*a, "fillRate", s.ads.fillRate, 0, 1, why) || !Read(*a, "showFailRate", s.ads.showFailRate, 0, 1, why) ||
        !Read(*a, "initSeconds", s.ads.initSeconds, 0, 60, why) || !Read(*a, "loadSeconds", s.ads.loadSeconds, 0, 60, why) ||
        !Read(*a, "interstitialSeconds", s.ads.interstitialSeconds, 0, 120, why) ||
        !Read(*a, "rewardedSeconds", s.ads.rewardedSeconds, 0, 120, why) ||
        !Read(*a, "appOpenSeconds", s.ads.appOpenSeconds, 0, 120, why) ||
        !Read(*a, "seed", s.ads.seed, 0, 4294967295.0, why))
      return fail("ads." + why);
  }
  if (auto b = doc.find("backend"); b != doc.end()) {
    if (!b->is_object()) return fail("backend: expected an object");
    if (auto d = b->find("dependencyAvailable"); d != b->end()) {
      if (!d->is_boolean()) return fail("backend.dependencyAvailable: expected true or false");
      s.backend.dependencyAvailable = d->get<bool>();
    }
    if (auto f = b->find("fetchFailure"); f != b->end()) {
      // A value that is not a string becomes "?", which the next test refuses with the same
      // message.
      const std::string v = f->is_string() ? f->get<std::string>() : "?";
      if (v != "" && v != "error" && v != "throttled")
        return fail("backend.fetchFailure: expected \"\", \"error\" or \"throttled\"");
      s.backend.fetchFailure = v;
    }
    if (!Read(*b, "dependencySeconds", s.backend.dependencySeconds, 0, 60, why) ||
        !Read(*b, "fetchSeconds", s.backend.fetchSeconds, 0, 60, why) ||
        !Read(*b, "throttleSeconds", s.backend.throttleSeconds, 0, 1e7, why))
      return fail("backend." + why);
  }
  out = s;
  return true;
}

}  // namespace sdk
