#pragma once
// Single instance of a data asset: the first loaded asset of type T in the engine's registry.
#include <algorithm>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "game/framework/EngineOwned.h"

template <class T>
class SingletonAsset : public engine::DataAsset {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    // Kept by the engine; counts as empty once its asset left the registry.
    T*& cached = PerEngine<SingletonAsset<T>, T*>(*e);
    if (cached && !Registered(*e, cached)) cached = nullptr;
    if (!cached) cached = e->Assets().First<T>();
    return cached;
  }

 private:
  static bool Registered(engine::Engine& e, T* asset) {
    auto all = e.Assets().All<T>();
    return std::find(all.begin(), all.end(), asset) != all.end();
  }
};
