#include "sdk/SdkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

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
  if (v < lo || v > hi) {
    why = std::string(key) + ": " + it->dump() + " is outside " + json(lo).dump() + ".." + json(hi).dump();
    return false;
  }
  out = static_cast<T>(v);
  return true;
}
}  // namespace

bool ParseAdMode(const std::string& text, AdMode& out) {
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

bool LoadSettings(const std::filesystem::path& file, Settings& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot be read");
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  Settings s = out;
  std::string why;
  if (auto a = doc.find("ads"); a != doc.end()) {
    if (!a->is_object()) return fail("ads: expected an object");
    if (auto m = a->find("mode"); m != a->end() && (!m->is_string() || !ParseAdMode(m->get<std::string>(), s.ads.mode)))
      return fail("ads.mode: expected \"fill\", \"nofill\" or \"off\"");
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
