#pragma once
// Wiring faults show. Where a reference that a builder should have set is empty, the operation
// does nothing, as the game's rules ask, and the log says so once per object and field:
//   UIResult on 'winResult': field 'claimBtn' is not set; the operation does nothing
#include <string>

namespace engine {
class Component;
}

namespace Wiring {

// Says once that `field` of `owner` is not set.
void ReportUnset(const engine::Component& owner, const char* field);

// True when `ref` is set; otherwise reports the field once and the caller does nothing.
template <class R>
bool IsSet(const engine::Component& owner, const R& ref, const char* field) {
  if (ref) return true;
  ReportUnset(owner, field);
  return false;
}

}  // namespace Wiring
