/*
 * Keeps one versioned handler list per message type. RaiseMessage walks the list for the message's
 * dynamic type and compares versions after each call. Removals asked for during a raise are queued
 * and applied after an outermost raise runs to its end, whereas adding a handler to the list being
 * walked, or a Reset, changes its version and stops the walk with a logged error.
 */
#include "game/framework/MessageRouter.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Velmora {

std::shared_ptr<MessageRouter::HandlerList>& MessageRouter::ListFor(std::type_index type) {
  auto& list = handlers[type];
  // The map's [] leaves a null pointer for a new type; filling it here lets the other methods use
  // a found list without a null check.
  if (!list) list = std::make_shared<HandlerList>();
  return list;
}

size_t MessageRouter::HandlerCount(std::type_index type) const {
  auto it = handlers.find(type);
  return it == handlers.end() ? 0 : it->second->entries.size();
}

void MessageRouter::RaiseMessage(const Message& msg) {
  try {
    auto it = handlers.find(typeid(msg));
    if (it == handlers.end()) return;
    std::shared_ptr<HandlerList> list = it->second;
    // Counts down on scope exit even when a handler throws; otherwise one failure would leave the
    // router deferring removals for good.
    struct Depth {
      int& d;
      explicit Depth(int& v) : d(v) { ++d; }
      ~Depth() { --d; }
    };
    {
      Depth raising(raiseDepth);
      const uint64_t version = list->version;
      for (size_t i = 0; i < list->entries.size(); ++i) {
        auto call = list->entries[i].call;  // a copy: the handler may change the list
        call(msg);
        if (list->version != version)
          throw std::runtime_error("the handler list of this message type was changed while it was being raised");
      }
    }
    // The block above has closed, so raiseDepth now counts only the raises around this one.
    // Applying removals under one of those would shift entries it may be walking.
    if (raiseDepth == 0) ApplyPendingRemovals();
  } catch (const std::exception& e) {
    engine::Log::Error("Exception while raising message " + msg.ToString() + ": " + e.what());
  } catch (...) {
    engine::Log::Error("Exception while raising message " + msg.ToString() + ": unknown failure");
  }
}

void MessageRouter::ApplyPendingRemovals() {
  // Each removal goes to the list of its own message type.
  auto pending = std::move(pendingRemovals);
  pendingRemovals.clear();
  for (auto& removal : pending) {
    auto it = handlers.find(removal.type);
    if (it == handlers.end()) continue;
    auto& entries = it->second->entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (removal.matches(entries[i])) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        ++it->second->version;
        // One request removes one entry, and the erase has shifted the indexes behind it.
        break;
      }
    }
  }
}

void MessageRouter::Reset() {
  // Raises in progress notice the change through the version and stop.
  for (auto& [type, list] : handlers) ++list->version;
  handlers.clear();
}

engine::Routine MessageRouter::HandleNewSceneLoaded() { co_await engine::NextFrame(); }

}  // namespace Velmora
