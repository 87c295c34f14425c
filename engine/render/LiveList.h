#pragma once
// The live (enabled, active) components of one kind, in the order they came alive. Renderers and
// cameras add themselves on enable and leave on disable, so a frame walks a short list instead of
// searching every component of every scene. Each engine has its own list: a second engine (an
// icon renderer, a test beside another) never sees the first one's components.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class LiveList {
 public:
  // The list of the engine running on this thread.
  static std::vector<T*>& Items() { return Of(Engine::CurrentOrNull()); }
  static void Add(T* item) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  // From whichever engine's list holds it: a component may leave after another engine started.
  static void Remove(T* item) {
    auto& all = Lists();
    for (size_t i = 0; i < all.size(); ++i) {
      auto& v = *all[i].second;
      auto it = std::find(v.begin(), v.end(), item);
      if (it == v.end()) continue;
      v.erase(it);
      // An empty list of another engine goes (that engine may be gone); the running one's stays,
      // as its frame may be walking it.
      if (v.empty() && all[i].first != Engine::CurrentOrNull()) all.erase(all.begin() + std::ptrdiff_t(i));
      return;
    }
  }

 private:
  // Held by pointer, so a list walked by a frame stays put while another engine's is added.
  using EngineLists = std::vector<std::pair<const Engine*, std::unique_ptr<std::vector<T*>>>>;
  static EngineLists& Lists() {
    static EngineLists lists;
    return lists;
  }
  static std::vector<T*>& Of(const Engine* e) {
    auto& all = Lists();
    for (auto& [owner, v] : all)
      if (owner == e) return *v;
    return *all.emplace_back(e, std::make_unique<std::vector<T*>>()).second;
  }
};

}  // namespace engine
