#include "game/framework/ServiceFactory.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "game/framework/EngineOwned.h"

namespace Velmora {

ServiceFactory& ServiceFactory::Instance() {
  // A derived type only to reach the protected constructor; one container per engine.
  struct Process : ServiceFactory {};
  return PerEngine<ServiceFactory, Process>();
}

void* ServiceFactory::ResolveRaw(std::type_index type, bool onlyExisting) {
  if (auto it = singletons.find(type); it != singletons.end()) {
    if (auto inst = singletonInstances.find(type); inst != singletonInstances.end())
      return inst->second.Alive() ? inst->second.asRequested : nullptr;  // a destroyed component reads as nothing
    if (onlyExisting) return nullptr;
    Stored made = it->second.create();
    void* result = made.asRequested;
    singletonInstances[type] = std::move(made);
    return result;
  }
  if (auto it = transients.find(type); it != transients.end()) {
    if (!it->second.component) {
      if (refusedTransients.insert(type).second)
        engine::Log::Error("ServiceFactory: a plain transient is made by ResolveTransient, not Resolve (" +
                           QualifiedTypeName(*it->second.requested) + ")");
      return nullptr;
    }
    return it->second.create().asRequested;
  }
  return nullptr;
}

void ServiceFactory::Reset() {
  std::vector<std::pair<std::type_index, Stored>> keep;
  for (auto& [type, inst] : singletonInstances)
    if (inst.multi) keep.emplace_back(type, inst);
  std::vector<std::pair<std::type_index, Registration>> keepReg;
  for (auto& [type, inst] : keep) keepReg.emplace_back(type, singletons.at(type));
  singletons.clear();
  transients.clear();
  singletonInstances.clear();
  for (size_t i = 0; i < keep.size(); ++i) {
    singletonInstances[keep[i].first] = keep[i].second;
    // Registered again under its own concrete type; the builder is kept, never needed again.
    singletons[keep[i].first] = Registration{keep[i].second.concrete, keepReg[i].second.create};
  }
}

void ServiceFactory::HandleNewSceneLoaded() {
  std::vector<Stored> multi;
  for (auto& [type, inst] : singletonInstances)
    if (inst.multi) multi.push_back(inst);
  for (auto& inst : multi) {
    // Plain objects have no host to run a routine on.
    auto* host = dynamic_cast<engine::Behaviour*>(inst.component.Get());
    if (host) host->StartRoutine(inst.multi->HandleNewSceneLoaded());
  }
}

}  // namespace Velmora
