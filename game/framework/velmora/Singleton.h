#pragma once
// Framework single instance of a component: looked up in the loaded scenes, else created on its
// own object that survives scene loads. Once an instance of T was destroyed it answers nothing
// until another T is created.
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/SingletonLookup.h"
#include "game/framework/TypeName.h"

namespace Velmora {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    auto* state = detail::StateOf<T>();
    if (!state) return nullptr;
    // Checked before the lock: nothing is created while T is being torn down.
    if (state->applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return detail::LookUpSingleton(state->instance, true, true);
  }

  // The cached instance is set and alive; never searches or creates.
  static bool IsExist() {
    auto* state = detail::StateOf<T>();
    return state && state->instance;
  }

 protected:
  void OnCreate() override { SetQuitting(false); }
  void OnDestroy() override { SetQuitting(true); }

 private:
  static void SetQuitting(bool quitting) {
    if (auto* state = detail::StateOf<T>()) state->applicationIsQuitting = quitting;
  }
  static inline std::recursive_mutex lock_;  // recursive: T's creation hooks may ask for Instance
};

}  // namespace Velmora
