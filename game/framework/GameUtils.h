#pragma once
// Shortcuts to the message router registered in the service container.
#include "engine/core/Log.h"
#include "engine/motion/Observable.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/ServiceFactory.h"

namespace Velmora {

class GameUtils {
 public:
  static void RaiseMessage(const Message& msg);
  template <class T>
  static void AddHandler(const MessageRouter::Handler<T>& handler) {
    if (MessageRouter* r = Router()) r->AddHandler<T>(handler);
  }
  template <class T>
  static void RemoveHandler(const MessageRouter::Handler<T>& handler) {
    if (MessageRouter* r = Router()) r->RemoveHandler<T>(handler);
  }

  // The T messages as a stream: subscribing adds a handler, disposing removes that same one.
  template <class T>
  static engine::Observable<T> AsObservable() {
    return engine::Observable<T>::Create([](const engine::Observer<T>& o) {
      MessageRouter::Handler<T> handler([o](const T& msg) { o.OnNext(msg); });
      AddHandler<T>(handler);
      o.GetSubscription().Add([handler] { RemoveHandler<T>(handler); });
    });
  }

 private:
  // Null (with one error line) when start-up did not register the router.
  static MessageRouter* Router();
};

}  // namespace Velmora
