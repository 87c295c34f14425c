#pragma once
// State that lives exactly as long as the engine using it: one value per tag, held by a small
// engine system. Caches and registries live here instead of in function statics, so a test, a
// second engine or a reload starts clean.
#include "engine/core/Engine.h"

template <class Tag, class T>
class EngineOwned final : public engine::EngineSystem {
 public:
  T value{};
};

// The engine's value for Tag, made on first use. Tag is any type, usually a local struct.
template <class Tag, class T>
T& PerEngine(engine::Engine& engine) {
  return engine.System<EngineOwned<Tag, T>>().value;
}
template <class Tag, class T>
T& PerEngine() {
  return PerEngine<Tag, T>(engine::Engine::Current());
}
