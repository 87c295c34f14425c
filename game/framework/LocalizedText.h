#pragma once
// A label whose text comes from the strings table by key, so a switch of language writes it
// again at once. The key's text may hold "{}" places, filled in order with `args` (numbers
// already in the game's abbreviations, names, paths).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

class LocalizedText : public engine::Component {
 public:
  std::string key;                // a key of the strings table
  std::vector<std::string> args;  // fill the text's "{}" places, in order

  // Writes the label on this object in the current language.
  void Refresh();
};

namespace Localization {

// The text of a key in the current language (the strings table's reader, set by the game's data
// layer; without one a key reads as itself).
using Lookup = std::string (*)(const std::string& key);
void SetLookup(engine::Engine& engine, Lookup lookup);

// The key's text with its "{}" places filled; a text whose places do not fit its arguments
// shows unfilled, never throws.
std::string Format(const std::string& key, const std::vector<std::string>& args = {});

// `text` with its "{}" places filled by `args`, as Format does.
std::string Fill(const std::string& text, const std::vector<std::string>& args);

// Gives `label` its key (and arguments) and writes it; later switches of language rewrite it.
// A label without best fit of its own shrinks (to 60% at least) where a language runs long.
// Returns `label`; a null label does nothing.
engine::ui::Text* Localize(engine::ui::Text* label, const std::string& key, std::vector<std::string> args = {});

// Writes `text` as it stands and drops the label's key, so a switch of language leaves it.
engine::ui::Text* SetPlain(engine::ui::Text* label, const std::string& text);

// Writes every keyed label of the engine again, hidden ones included.
void RefreshAll(engine::Engine& engine);

}  // namespace Localization
