#pragma once
// The typed message bus: handlers registered for a message type receive every message of
// exactly that type, in registration order.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Callable.h"
#include "game/framework/IMultiSceneSingleton.h"
#include "game/framework/Message.h"

namespace Velmora {

class MessageRouter : public IMultiSceneSingleton {
 public:
  template <class T>
  using Handler = engine::Callable<void(const T&)>;

  // One registered handler.
  struct MessageHandler {
    const void* Target = nullptr;  // the bound object; null for a free callable
    std::any Delegate;             // the Handler<T> itself
    std::function<void(const Message&)> call;
  };

  // Adding the very same callable object twice registers it once.
  template <class T>
  void AddHandler(const Handler<T>& handler) {
    static_assert(std::is_base_of_v<Message, T>);
    auto& list = ListFor(typeid(T));
    for (auto& h : list->entries)
      if (Same<T>(h, handler)) return;
    MessageHandler h;
    h.Target = handler.Target();
    h.Delegate = handler;
    h.call = [handler](const Message& m) { handler(static_cast<const T&>(m)); };
    list->entries.push_back(std::move(h));
    ++list->version;
  }

  // Removes the very same callable object; during a raise the removal waits until it ends.
  template <class T>
  void RemoveHandler(const Handler<T>& handler) {
    auto it = handlers.find(typeid(T));
    if (it == handlers.end()) return;
    auto& entries = it->second->entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!Same<T>(entries[i], handler)) continue;
      if (raiseDepth > 0) {
        pendingRemovals.push_back(PendingRemoval{typeid(T), [handler](const MessageHandler& h) {
                                                   auto* d = std::any_cast<Handler<T>>(&h.Delegate);
                                                   return d && *d == handler;
                                                 }});
      } else {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        ++it->second->version;
      }
      return;
    }
  }

  // Failures of handlers are caught and logged; they never reach the raiser.
  void RaiseMessage(const Message& msg);
  void Reset();
  engine::Routine HandleNewSceneLoaded() override;

  bool IsRaisingMessage() const { return raiseDepth > 0; }
  size_t HandlerCount(std::type_index type) const;

 private:
  struct HandlerList {
    std::vector<MessageHandler> entries;
    uint64_t version = 0;  // bumped by every change, so a raise notices a change under it
  };
  struct PendingRemoval {
    std::type_index type;
    std::function<bool(const MessageHandler&)> matches;  // equal target and operation
  };

  template <class T>
  static bool Same(const MessageHandler& h, const Handler<T>& handler) {
    auto* d = std::any_cast<Handler<T>>(&h.Delegate);
    return d && d->SameObject(handler);
  }
  std::shared_ptr<HandlerList>& ListFor(std::type_index type);
  void ApplyPendingRemovals();

  // Lists are shared so a raise keeps its list alive even if Reset drops it mid-walk.
  std::unordered_map<std::type_index, std::shared_ptr<HandlerList>> handlers;
  std::vector<PendingRemoval> pendingRemovals;
  // Raises in progress; a count rather than a flag so a raise started from a handler does not
  // end the outer raise's deferral.
  int raiseDepth = 0;
};

}  // namespace Velmora
