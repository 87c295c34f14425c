#pragma once
// Object template builders by name, which content refers to. A template made here looks its
// builder up when instantiated, so builders registered after the content loaded are used.
#include <functional>
#include <map>
#include <string>

#include "engine/core/AssetRegistry.h"
#include "engine/core/ObjectTemplate.h"

class TemplateLibrary {
 public:
  // Builds onto `root` for `source` (the ChampionData or EnvironmentData naming the template).
  using Builder = std::function<void(engine::SceneObject& root, const engine::DataAsset* source)>;

  // Replaces an earlier builder of the same name.
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static engine::ObjectTemplate Make(const std::string& name, const engine::DataAsset* source,
                                     const std::string& objectName);
  // The names the shipped content uses, as plain named objects, unless already registered.
  static void RegisterPlaceholders();

  static constexpr const char* kChampion = "Champion";
  static constexpr const char* kEnvironment = "Environment";

 private:
  static std::map<std::string, Builder>& Builders();
};
