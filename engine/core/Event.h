#pragma once
// A listener list: add, remove, invoke. Invocation walks a snapshot, so listeners may add or
// remove listeners (the change applies from the next invocation).
#include <algorithm>
#include <vector>

#include "engine/core/Callable.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = Callable<void(Args...)>;

  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the first listener equal to the given one (same target and operation, or a copy).
  bool Remove(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  void Clear() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
