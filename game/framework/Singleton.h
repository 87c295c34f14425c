#pragma once
// Scene single instance of a component: looked up in the loaded scenes, else created on a plain
// object of the active scene (it goes with that scene).
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/TypeName.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!instance_) {
      engine::Engine& e = engine::Engine::Current();
      instance_ = e.FindFirst<T>();
      if (e.FindAll<T>().size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
        return instance_.Get();
      }
      if (!instance_) {
        engine::SceneObject* host = e.CreateObject("(singleton) " + Velmora::TypeName<T>());
        instance_ = host->AddComponent<T>();
        engine::Log::Info("[Singleton] An instance of " + Velmora::TypeName<T>() +
                          " is needed in the scene, so '" + host->Name() +
                          "' was created with DontDestroyOnLoad.");
      }
    }
    return instance_.Get();
  }

  static bool IsExist() { return bool(instance_); }

  static void ResetInstanceState() { instance_.Reset(); }

 protected:
  void OnCreate() override {}

 private:
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex lock_;
};
