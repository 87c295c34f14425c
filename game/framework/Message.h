#pragma once
// Base of every router message: handlers are found by the exact dynamic type of a message.
#include <string>

#include "game/framework/TypeName.h"

namespace Velmora {

class Message {
 public:
  virtual ~Message() = default;
  // The message's text form in log lines: its qualified type name unless a message says more.
  virtual std::string ToString() const { return QualifiedTypeName(typeid(*this)); }
};

}  // namespace Velmora
