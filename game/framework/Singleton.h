#pragma once
// Scene single instance of a component: looked up in the loaded scenes, else created on a plain
// object of the active scene (it goes with that scene).
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/SingletonLookup.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto* state = Velmora::detail::StateOf<T>();
    return state ? Velmora::detail::LookUpSingleton(state->instance, false, false) : nullptr;
  }

  static bool IsExist() {
    auto* state = Velmora::detail::StateOf<T>();
    return state && state->instance;
  }

 protected:
  void OnCreate() override {}

 private:
  static inline std::recursive_mutex lock_;
};
