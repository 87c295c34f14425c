#pragma once
// Single instance of a data asset: the first loaded asset of type T in the engine's registry.
#include <algorithm>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Engine.h"

template <class T>
class SingletonAsset : public engine::DataAsset {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    // The cache counts as empty once its asset left the registry (or the engine changed).
    if (cached_ && (cachedEngine_ != e || !Registered(*e, cached_))) cached_ = nullptr;
    if (!cached_) {
      cached_ = e->Assets().First<T>();
      cachedEngine_ = cached_ ? e : nullptr;
    }
    return cached_;
  }

 private:
  static bool Registered(engine::Engine& e, T* asset) {
    auto all = e.Assets().All<T>();
    return std::find(all.begin(), all.end(), asset) != all.end();
  }
  static inline T* cached_ = nullptr;
  static inline engine::Engine* cachedEngine_ = nullptr;
};
