#pragma once
// Single instance of a plain class, built with its parameterless constructor on first use and
// kept by the current engine.
#include "game/framework/EngineOwned.h"

template <class T>
class SingletonServiceClass {
 public:
  static T& Instance() { return PerEngine<SingletonServiceClass<T>, T>(); }
};
