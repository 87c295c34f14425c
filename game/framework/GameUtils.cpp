/*
 * Looks the router up in the container on each use instead of caching it; without one, a raised
 * message is dropped after the error line.
 */
#include "game/framework/GameUtils.h"

namespace Velmora {

MessageRouter* GameUtils::Router() {
  MessageRouter* r = ServiceFactory::Instance().Resolve<MessageRouter>();
  if (!r) engine::Log::Error("GameUtils: no MessageRouter is registered in the ServiceFactory");
  return r;
}

void GameUtils::RaiseMessage(const Message& msg) {
  if (MessageRouter* r = Router()) r->RaiseMessage(msg);
}

}  // namespace Velmora
