/*
 * Maps template names to builder functions, one map per engine, and makes object templates that
 * run them. Register may come after Make, but must come before the template is built.
 */
#include "game/data/TemplateLibrary.h"

#include "engine/core/SceneObject.h"
#include "game/framework/EngineOwned.h"

std::map<std::string, TemplateLibrary::Builder>& TemplateLibrary::Builders() {
  return PerEngine<TemplateLibrary, std::map<std::string, Builder>>();
}

void TemplateLibrary::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool TemplateLibrary::Has(const std::string& name) { return Builders().contains(name); }

engine::ObjectTemplate TemplateLibrary::Make(const std::string& name, const engine::DataAsset* source,
                                             const std::string& objectName) {
  engine::ObjectTemplate t;
  t.name = objectName;
  t.build = [name, source](engine::SceneObject& root) {
    // Looked up at build time through the captured name. An unknown name or empty builder adds
    // nothing to root and raises no error.
    auto it = Builders().find(name);
    if (it != Builders().end() && it->second) it->second(root, source);
  };
  return t;
}

void TemplateLibrary::RegisterPlaceholders() {
  for (const char* name : {kChampion, kEnvironment})
    if (!Has(name)) Register(name, [](engine::SceneObject&, const engine::DataAsset*) {});
}
