#pragma once
// The lookup both component single-instance flavours share: the first live T in the loaded
// scenes, an error line when there are several, else a new T on its own object.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/EngineOwned.h"
#include "game/framework/TypeName.h"

namespace Velmora::detail {

// What a single instance of T remembers, kept by the engine it lives in: a new engine starts
// with nothing cached and no quit seen.
template <class T>
struct SingletonState {
  engine::Ref<T> instance;
  bool applicationIsQuitting = false;  // an instance of T was destroyed (framework flavour)
};

// Null without a running engine.
template <class T>
SingletonState<T>* StateOf() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &PerEngine<T, SingletonState<T>>(*e) : nullptr;
}

// keepAlive: the created object survives scene loads. logFound: say which instance was found.
template <class T>
T* LookUpSingleton(engine::Ref<T>& cache, bool keepAlive, bool logFound) {
  if (cache) return cache.Get();
  engine::Engine& e = engine::Engine::Current();
  cache = e.FindFirst<T>();
  if (e.FindAll<T>().size() > 1) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 "
        "singleton! Reopening the scene might fix it.");
    return cache.Get();
  }
  if (!cache) {
    engine::SceneObject* host = e.CreateObject("(singleton) " + TypeName<T>());
    cache = host->AddComponent<T>();
    if (keepAlive) e.DontDestroyOnLoad(host);
    engine::Log::Info("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" + host->Name() +
                      "' was created with DontDestroyOnLoad.");
  } else if (logFound) {
    engine::Log::Info("[Singleton] Using instance already created: " + cache->GetSceneObject().Name());
  }
  return cache.Get();
}

}  // namespace Velmora::detail
