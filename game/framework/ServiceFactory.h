#pragma once
// The service container: maps a requested type to a concrete type, keeps one instance per
// single-instance registration and builds transients anew on every request.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/framework/IMultiSceneSingleton.h"
#include "game/framework/TypeName.h"

namespace Velmora {

class ServiceFactory {
 public:
  virtual ~ServiceFactory() = default;
  static ServiceFactory& Instance();

  template <class TConcrete>
  void RegisterSingleton() {
    RegisterSingleton<TConcrete, TConcrete>();
  }
  template <class TAbstract, class TConcrete>
  void RegisterSingleton() {
    static_assert(std::is_base_of_v<TAbstract, TConcrete>, "the concrete type must be a requested type");
    singletons[typeid(TAbstract)] = Registration{typeid(TConcrete), &Create<TAbstract, TConcrete>};
  }
  // A plain object given ready-made.
  template <class TConcrete>
  void RegisterSingleton(std::shared_ptr<TConcrete> instance) {
    singletons[typeid(TConcrete)] = Registration{typeid(TConcrete), &Create<TConcrete, TConcrete>};
    singletonInstances[typeid(TConcrete)] = Wrap<TConcrete, TConcrete>(instance, instance.get());
  }
  // A component given ready-made (it stays owned by its scene object).
  template <class TConcrete>
    requires std::is_base_of_v<engine::Component, TConcrete>
  void RegisterSingleton(TConcrete* component) {
    singletons[typeid(TConcrete)] = Registration{typeid(TConcrete), &Create<TConcrete, TConcrete>};
    singletonInstances[typeid(TConcrete)] = Wrap<TConcrete, TConcrete>(nullptr, component);
  }
  template <class TAbstract, class TConcrete>
  void RegisterTransient() {
    static_assert(std::is_base_of_v<TAbstract, TConcrete>, "the concrete type must be a requested type");
    transients[typeid(TAbstract)] =
        Registration{typeid(TConcrete), &Create<TAbstract, TConcrete>, std::is_base_of_v<engine::Component, TConcrete>,
                     &typeid(TAbstract)};
  }

  // Nothing when T is not registered, or (onlyExisting) not yet created. The container keeps no
  // transient: a component one belongs to its own scene object, and a plain one has no owner
  // behind a raw pointer, so it is refused here (one error line) and made by ResolveTransient.
  template <class T>
  T* Resolve(bool onlyExisting = false) {
    return static_cast<T*>(ResolveRaw(typeid(T), onlyExisting));
  }
  template <class T>
  std::shared_ptr<T> ResolveTransient() {
    auto it = transients.find(typeid(T));
    if (it == transients.end()) return nullptr;
    Stored made = it->second.create();
    return std::shared_ptr<T>(made.owner, static_cast<T*>(made.asRequested));
  }

  bool IsEmpty() const { return singletons.empty() && transients.empty(); }
  // Drops everything but the multi-scene single instances, which stay resolvable.
  void Reset();
  void HandleNewSceneLoaded();

 protected:
  ServiceFactory() = default;

 private:
  struct Stored {
    std::type_index concrete = typeid(void);
    std::shared_ptr<void> owner;            // plain objects; empty for components
    engine::Ref<engine::Component> component;  // components; empty for plain objects
    void* asRequested = nullptr;            // the object as the requested type
    IMultiSceneSingleton* multi = nullptr;  // when it implements IMultiSceneSingleton
    bool Alive() const { return owner || bool(component); }
  };
  struct Registration {
    std::type_index concrete = typeid(void);
    Stored (*create)() = nullptr;
    bool component = false;  // transients only: whether a scene object owns what is made
    const std::type_info* requested = nullptr;  // transients only, for the error line
  };

  template <class TAbstract, class TConcrete>
  static Stored Wrap(std::shared_ptr<TConcrete> owner, TConcrete* object) {
    Stored inst;
    inst.concrete = typeid(*object);
    inst.owner = owner;
    if constexpr (std::is_base_of_v<engine::Component, TConcrete>) inst.component = object;
    inst.asRequested = static_cast<TAbstract*>(object);
    if constexpr (std::is_polymorphic_v<TConcrete>) inst.multi = dynamic_cast<IMultiSceneSingleton*>(object);
    return inst;
  }
  template <class TAbstract, class TConcrete>
  static Stored Create() {
    if constexpr (std::is_base_of_v<engine::Component, TConcrete>) {
      engine::SceneObject* host = engine::Engine::Current().CreateObject(TypeName<TAbstract>() + " (singleton)");
      return Wrap<TAbstract, TConcrete>(nullptr, host->AddComponent<TConcrete>());
    } else {
      auto made = std::make_shared<TConcrete>();
      return Wrap<TAbstract, TConcrete>(made, made.get());
    }
  }

  void* ResolveRaw(std::type_index type, bool onlyExisting);

  std::unordered_map<std::type_index, Registration> singletons;
  std::unordered_map<std::type_index, Registration> transients;
  std::unordered_map<std::type_index, Stored> singletonInstances;
  // Plain transients asked for through Resolve, reported once each.
  std::unordered_set<std::type_index> refusedTransients;
};

}  // namespace Velmora
