#pragma once
// The live (enabled, active) components of one kind, in the order they came alive. Renderers and
// cameras add themselves on enable and leave on disable, so a frame walks a short list instead of
// searching every component of every scene.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item) {
    auto& v = Items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void Remove(T* item) {
    auto& v = Items();
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
  }
};

}  // namespace engine
