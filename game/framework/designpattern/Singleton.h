#pragma once
// Plain single instance, built on first access and kept for the run: the current engine's life.
#include <memory>

#include "game/framework/EngineOwned.h"

namespace DesignPattern {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    auto& instance = PerEngine<Singleton<T>, std::unique_ptr<T>>();
    if (!instance) instance.reset(new T());
    return instance.get();
  }
};

}  // namespace DesignPattern
