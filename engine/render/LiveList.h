#pragma once
// The live (enabled, active) components of one kind, in the order they came alive. Renderers and
// cameras add themselves on enable and leave on disable, so a frame walks a short list instead of
// searching every component of every scene. Each engine has its own list: a second engine (an
// icon renderer, a test beside another) never sees the first one's components.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class LiveList {
 public:
  // The list of the engine current on this thread.
  static std::vector<T*>& Items() {
    if (Engine* e = Engine::CurrentOrNull()) return e->System<Lists>().items;
    thread_local std::vector<T*> detached;  // components made while no engine runs
    return detached;
  }
  static void Add(T* item) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  // From whichever engine of this thread holds it: a component may leave while another engine
  // is current.
  static void Remove(T* item) {
    if (Erase(Engine::CurrentOrNull(), item)) return;
    for (Engine* e : Engine::OnThisThread())
      if (Erase(e, item)) return;
  }

 private:
  struct Lists final : EngineSystem {
    std::vector<T*> items;
  };
  static bool Erase(Engine* e, T* item) {
    Lists* l = e ? e->FindSystem<Lists>() : nullptr;
    if (!l) return false;
    auto it = std::find(l->items.begin(), l->items.end(), item);
    if (it == l->items.end()) return false;
    l->items.erase(it);
    return true;
  }
};

}  // namespace engine
