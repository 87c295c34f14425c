#pragma once
// The texts the player reads, by key and language, from content/strings.json. English is the
// language every key has; a text missing in the chosen language shows the English one (with one
// log line per key and language).
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetRegistry.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

class StringTable : public engine::DataAsset {
 public:
  std::vector<std::string> languages;                          // "en" first
  std::map<std::string, std::map<std::string, std::string>> texts;  // key -> language -> text
  std::string language = "en";                                 // the one shown
  std::set<std::pair<std::string, std::string>> reported;      // (key, language) told once

  bool Supports(const std::string& lang) const;
  // Keys with no text in `lang`.
  std::vector<std::string> MissingIn(const std::string& lang) const;
  // Keys whose text in `lang` has not as many "{}" places as the English one.
  std::vector<std::string> PlacesDifferIn(const std::string& lang) const;
};

namespace Strings {

// The store key of the player's own choice of language (absent: the system's).
inline constexpr const char* kLanguageKey = "language";

// The text of `key` in the current language of the current engine's table; English when the
// language lacks it; the key itself when there is no table or no English either.
std::string Text(const std::string& key);
// The text of `key` in `lang` (English where it has none; the key without either), quietly:
// for tools and checks that look at every language.
std::string TextIn(const std::string& key, const std::string& lang);
// True when the table has a text for `key` (in English at least).
bool Has(const std::string& key);
// Shows a name that content writes (a unit's, a world's): keyed as `prefix` + name where the
// table has it, so it follows the language, else as content writes it.
void ShowContentName(engine::ui::Text* label, const std::string& prefix, const std::string& name);
// Switches the language (unsupported ones are refused), rewrites every keyed label at once and,
// with `remember`, stores the choice (saved at once).
bool SetLanguage(const std::string& lang, bool remember = true);
std::string Language();
// The table's languages, English first ("en" alone without a table).
std::vector<std::string> Languages();
// Picks the language at start-up: the stored choice, else the system's, else English; keyed
// labels (LocalizedText) read the table from then on.
void ChooseLanguage(engine::Engine& engine);

}  // namespace Strings

namespace game {
// Reads `file` into a table; false and one line naming the file and the entry on a fault.
bool LoadStringTable(const std::filesystem::path& file, StringTable& out, std::string* error);
}  // namespace game
