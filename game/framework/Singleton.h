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
    return Velmora::detail::LookUpSingleton(instance_, false, false);
  }

  static bool IsExist() { return bool(instance_); }

  static void ResetInstanceState() { instance_.Reset(); }

 protected:
  void OnCreate() override {}

 private:
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex lock_;
};
