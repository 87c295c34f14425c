// The script's command that writes the preference store.
#include <climits>
#include <cstdint>
#include <string>

#include "engine/app/ScriptCommand.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace engine::app {
namespace {

// A key keeps the type it already has; new whole numbers are stored as integers, anything
// else as text; "str:" forces text.
void Set(ScriptRunner& r, const ScriptArgs& words) {
  // A key with spaces is quoted: set "Sound On" 0.
  ScriptArgs a = words;
  if (!a.empty() && a[0].starts_with('"')) {
    // Finds the word that closes the key. The first word counts only when longer than one
    // character, so a lone quote opens the key without also closing it. For "Sound On" 0 the
    // search stops at last = 1.
    size_t last = 0;
    while (last < a.size() && !(a[last].size() > (last == 0 ? 1u : 0u) && a[last].ends_with('"'))) ++last;
    if (last == a.size()) throw ScriptError("KEY: a quoted key needs its closing '\"'");
    std::string key = a[0];
    for (size_t i = 1; i <= last; ++i) key += " " + a[i];
    key = key.substr(1, key.size() - 2);
    if (key.empty()) throw ScriptError("KEY must not be empty");
    // Removes the words merged into the key, so the value starts at a[1] as it does for an
    // unquoted key.
    a.erase(a.begin() + 1, a.begin() + long(last) + 1);
    a[0] = key;
  }
  if (a.size() < 2) throw ScriptError("expected: set KEY VALUE");
  std::string value = a[1];
  for (size_t i = 2; i < a.size(); ++i) value += " " + a[i];
  auto& store = r.GetEngine().Store();
  auto existing = store.Values().find(a[0]);
  // A text key stays text even for a value such as 12. A "str:" value passes both type checks and
  // is handled below, where it can turn an integer key into text.
  if (existing != store.Values().end() && std::holds_alternative<std::string>(existing->second) &&
      value.rfind("str:", 0) != 0) {
    store.SetString(a[0], value);
    store.Save();
    return;
  }
  if (existing != store.Values().end() && std::holds_alternative<int>(existing->second) &&
      value.rfind("str:", 0) != 0) {
    store.SetInt(a[0], ScriptRunner::ParseInt(value, "VALUE"));
    store.Save();
    return;
  }
  // The prefix is cut before storing, so str:12 stores the text 12.
  if (value.rfind("str:", 0) == 0) {
    store.SetString(a[0], value.substr(4));
  } else {
    // stoll accepts a leading number, so the whole value must have been used: 12abc uses two
    // characters of five and stays text. So does 3000000000, which does not fit in 32 bits. Values
    // without a number, or too large for long long, throw and are kept as text too.
    try {
      size_t used = 0;
      long long v = std::stoll(value, &used);
      if (used == value.size() && v >= INT32_MIN && v <= INT32_MAX) store.SetInt(a[0], int(v));
      else store.SetString(a[0], value);
    } catch (const std::exception&) {
      store.SetString(a[0], value);
    }
  }
  store.Save();
}

const ScriptCommand kCommands[] = {
    {"set", "set KEY VALUE", "write the preference store (str: forces text; a KEY with spaces in double quotes)", Set,
     ScriptCommand::Kind::Setup, true},
};

}  // namespace

std::span<const ScriptCommand> StoreCommands() { return kCommands; }

}  // namespace engine::app
