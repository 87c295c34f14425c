#pragma once
// The messages of the framework's router.
#include <cstdint>

#include "game/framework/Message.h"

namespace Velmora {

enum class AppOpenAdState : int32_t { NONE = 0, OPENING = 1, CLOSED = 2, TIME_OUT = 3 };
enum class BackendAction : int32_t { None = 0, Initialized = 1, UpdateRemoteConfig = 2 };

class GameMessages {
 public:
  // The app-open advert changed state (raised with CLOSED when it is dismissed).
  class AppOpenAdMessage : public Message {
   public:
    ::Velmora::AppOpenAdState AppOpenAdState = ::Velmora::AppOpenAdState::NONE;
  };
  // News from the analytics backend (raised with Initialized once remote settings arrived).
  class BackendMessage : public Message {
   public:
    BackendAction BackendMessageAction = BackendAction::None;
  };
  // Connectivity as the no-internet overlay sees it.
  class InternetMessage : public Message {
   public:
    bool isConnected = true;
  };
};

}  // namespace Velmora
