/*
 * Finds the texts shown to the player and switches their language. LoadStringTable fills and
 * checks a StringTable from JSON; the functions in Strings work on the first such table among the
 * current engine's assets and fall back to keys or English without one. ChooseLanguage must run at
 * start-up, as it hands Text to Localization as the lookup for keyed labels. SetLanguage later
 * changes the table's language and has those labels read again.
 */
#include "game/data/Strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "game/framework/LocalizedText.h"

bool StringTable::Supports(const std::string& lang) const {
  return std::find(languages.begin(), languages.end(), lang) != languages.end();
}

std::vector<std::string> StringTable::MissingIn(const std::string& lang) const {
  std::vector<std::string> out;
  for (const auto& [key, byLang] : texts)
    if (!byLang.contains(lang)) out.push_back(key);
  return out;
}

// Compares only the number of "{}" pairs: "{} of {}" against "{}" is 2 to 1 and gets listed. Keys
// that lack either text are left out; MissingIn finds those.
std::vector<std::string> StringTable::PlacesDifferIn(const std::string& lang) const {
  auto places = [](const std::string& s) {
    size_t n = 0;
    for (size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2)) ++n;
    return n;
  };
  std::vector<std::string> out;
  for (const auto& [key, byLang] : texts) {
    auto en = byLang.find("en"), other = byLang.find(lang);
    if (en != byLang.end() && other != byLang.end() && places(en->second) != places(other->second)) out.push_back(key);
  }
  return out;
}

namespace Strings {
namespace {
StringTable* Table() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->Assets().First<StringTable>() : nullptr;
}
}  // namespace

std::string Text(const std::string& key) {
  StringTable* t = Table();
  if (!t) return key;
  auto it = t->texts.find(key);
  if (it != t->texts.end()) {
    if (auto found = it->second.find(t->language); found != it->second.end()) return found->second;
  }
  // insert reports true only the first time a pair is added, which limits the log to one line per
  // key and language. A key absent from the table is logged the same way.
  if (t->reported.insert({key, t->language}).second)
    engine::Log::Warning(fmt::format("String '{}' has no {} text: English shown", key, t->language));
  if (it != t->texts.end())
    if (auto en = it->second.find("en"); en != it->second.end()) return en->second;
  return key;
}

std::string TextIn(const std::string& key, const std::string& lang) {
  StringTable* t = Table();
  if (!t) return key;
  auto it = t->texts.find(key);
  if (it == t->texts.end()) return key;
  if (auto found = it->second.find(lang); found != it->second.end()) return found->second;
  if (auto en = it->second.find("en"); en != it->second.end()) return en->second;
  return key;
}

bool Has(const std::string& key) {
  StringTable* t = Table();
  return t && t->texts.contains(key);
}

void ShowContentName(engine::ui::Text* label, const std::string& prefix, const std::string& name) {
  // Prefix and name are joined without a separator, so the prefix must bring its own. A keyed
  // label is rewritten on a language change; a plain one keeps its name.
  if (const std::string key = prefix + name; Has(key))
    Localization::Localize(label, key);
  else
    Localization::SetPlain(label, name);
}

bool SetLanguage(const std::string& lang, bool remember) {
  StringTable* t = Table();
  if (!t || !t->Supports(lang)) return false;
  // Must be set before RefreshAll, because the labels are looked up through Text, which reads this
  // field.
  t->language = lang;
  engine::Engine& e = engine::Engine::Current();
  if (remember && e.Store().GetString(kLanguageKey) != lang) {
    e.Store().SetString(kLanguageKey, lang);
    e.Store().Save();  // a choice the player expects kept, even if the game is killed next
  }
  // Every label with a key, shown or hidden, reads the new language now.
  Localization::RefreshAll(e);
  return true;
}

std::vector<std::string> Languages() {
  StringTable* t = Table();
  return t ? t->languages : std::vector<std::string>{"en"};
}

std::string Language() {
  StringTable* t = Table();
  return t ? t->language : "en";
}

void ChooseLanguage(engine::Engine& engine) {
  // Set before the table is looked for, so labels have a lookup even without one; Text then
  // returns the key.
  Localization::SetLookup(engine, &Text);
  StringTable* t = engine.Assets().First<StringTable>();
  if (!t) return;
  const std::string stored = engine.Store().GetString(kLanguageKey);
  const std::string system = engine::SystemLanguage();
  // The outcome is not stored, so a player who never chose keeps following the system's language
  // on later launches.
  t->language = t->Supports(stored) ? stored : t->Supports(system) ? system : "en";
}

}  // namespace Strings

namespace game {

bool LoadStringTable(const std::filesystem::path& file, StringTable& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot read the file");
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // turns into an error.
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
  const auto& langs = root.find("languages");
  if (langs == root.end() || !langs->is_array() || langs->empty()) return fail("languages: expected a list of codes");
  // From here on a failure leaves out partly filled, so use it only when the result is true. The
  // languages are read before the strings because Supports checks each text's code against them.
  out = StringTable{};
  out.name = file.stem().string();
  for (const auto& l : *langs) {
    if (!l.is_string()) return fail("languages: expected a list of codes");
    out.languages.push_back(l.get<std::string>());
  }
  if (out.languages.front() != "en") return fail("languages: English (\"en\") comes first");
  const auto& texts = root.find("strings");
  if (texts == root.end() || !texts->is_object()) return fail("strings: expected an object of keys");
  for (const auto& [key, byLang] : texts->items()) {
    if (!byLang.is_object()) return fail(fmt::format("strings.{}: expected an object of languages", key));
    auto& entry = out.texts[key];
    for (const auto& [lang, text] : byLang.items()) {
      if (!out.Supports(lang)) return fail(fmt::format("strings.{}.{}: not one of the languages", key, lang));
      if (!text.is_string()) return fail(fmt::format("strings.{}.{}: expected a text", key, lang));
      entry[lang] = text.get<std::string>();
    }
    // Text and TextIn rely on this for their English fallback; gaps in other languages are
    // allowed.
    if (!entry.contains("en")) return fail(fmt::format("strings.{}: the English text is missing", key));
  }
  return true;
}

}  // namespace game
