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
    // Checked before the lock: nothing is created while T is being torn down.
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return detail::LookUpSingleton(instance_, true, true);
  }

  // The cached instance is set and alive; never searches or creates.
  static bool IsExist() { return bool(instance_); }

  // Forgets the cache and the quit flag: for tests and tools that run several engines in turn.
  static void ResetInstanceState() {
    instance_.Reset();
    applicationIsQuitting = false;
  }

 protected:
  void OnCreate() override { applicationIsQuitting = false; }
  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex lock_;  // recursive: T's creation hooks may ask for Instance
  static inline bool applicationIsQuitting = false;
};

}  // namespace Velmora
