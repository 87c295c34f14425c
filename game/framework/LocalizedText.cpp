/*
 * Resolves keys through a lookup kept per engine and writes the results to labels. Localize stores
 * key and arguments in a LocalizedText beside the label, and RefreshAll has each of these write
 * its label again. SetPlain empties the key, which Refresh takes as the sign to leave the label
 * alone. Setting a new lookup rewrites nothing by itself; RefreshAll has to follow.
 */
#include "game/framework/LocalizedText.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/EngineOwned.h"

namespace Localization {
namespace {
constexpr float kShrinkFloor = 0.6f;  // of the label's own size: smaller reads badly on a phone
Lookup& Reader(engine::Engine& e) { return PerEngine<struct LocalizationLookup, Lookup>(e); }
}  // namespace

void SetLookup(engine::Engine& engine, Lookup lookup) { Reader(engine) = lookup; }

std::string Format(const std::string& key, const std::vector<std::string>& args) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Without an engine or a lookup the key itself goes through Fill and is shown.
  Lookup lookup = e ? Reader(*e) : nullptr;
  return Fill(lookup ? lookup(key) : key, args);
}

std::string Fill(const std::string& text, const std::vector<std::string>& args) {
  // Text with braces goes through fmt even when there are no arguments, so "{{" still comes out as
  // "{"; a "{}" left without an argument throws and ends in the catch below.
  if (args.empty() && text.find_first_of("{}") == std::string::npos) return text;
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& a : args) store.push_back(a);
  try {
    return fmt::vformat(text, store);
  } catch (const fmt::format_error&) {
    return text;  // a translation with a stray brace: its words are still worth showing
  }
}

engine::ui::Text* Localize(engine::ui::Text* label, const std::string& key, std::vector<std::string> args) {
  if (!label) return nullptr;
  engine::SceneObject& o = label->GetSceneObject();
  auto* keyed = o.GetComponent<LocalizedText>();
  if (!keyed) keyed = o.AddComponent<LocalizedText>();
  keyed->key = key;
  keyed->args = std::move(args);
  // Runs once per label, because bestFit is on afterwards; a label that already had it keeps its
  // own limits. A size of 44 may shrink to 26.
  if (!label->bestFit) {
    label->bestFit = true;
    label->bestFitMaxSize = label->fontSize;
    label->bestFitMinSize = std::floor(label->fontSize * kShrinkFloor);
  }
  label->SetText(Format(keyed->key, keyed->args));
  return label;
}

engine::ui::Text* SetPlain(engine::ui::Text* label, const std::string& text) {
  if (!label) return nullptr;
  if (auto* keyed = label->GetSceneObject().GetComponent<LocalizedText>()) {
    keyed->key.clear();
    keyed->args.clear();
  }
  label->SetText(text);
  return label;
}

void RefreshAll(engine::Engine& engine) {
  for (LocalizedText* t : engine.FindAll<LocalizedText>(true)) t->Refresh();
}

}  // namespace Localization

void LocalizedText::Refresh() {
  if (key.empty()) return;
  if (auto* label = GetSceneObject().GetComponent<engine::ui::Text>()) label->SetText(Localization::Format(key, args));
}
