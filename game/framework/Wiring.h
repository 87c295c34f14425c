#pragma once
// Wiring faults show. Where a reference that a builder should have set is empty, the operation
// does nothing, as the game's rules ask, and the log says so once per object and field:
//   UIResult on 'winResult': field 'claimBtn' is not set; the operation does nothing
// A component declares each reference it holds as `Required<T>` (a builder must set it; read it
// with `Need`) or `Optional<T>` (empty is a normal case; read it with `Get`).
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace Wiring {

// Says once that `field` of `owner` is not set.
void ReportUnset(const engine::Component& owner, const char* field);
// Says once that the service `what` the owner needs is not running ("Advertisements").
void ReportMissingService(const engine::Component& owner, const char* what);

// True when `ref` is set; otherwise reports the field once and the caller does nothing.
template <class R>
bool IsSet(const engine::Component& owner, const R& ref, const char* field) {
  if (ref) return true;
  ReportUnset(owner, field);
  return false;
}

}  // namespace Wiring

// A reference its component cannot work without. `Need` reads it and, when it is empty, writes
// the one error line naming the object, the component and the field.
template <class T>
class Required : public engine::Ref<T> {
 public:
  using engine::Ref<T>::Ref;
  Required(const engine::Ref<T>& r) : engine::Ref<T>(r) {}

  T* Need(const engine::Component& owner, const char* field) const {
    T* p = this->Get();
    if (!p) Wiring::ReportUnset(owner, field);
    return p;
  }
};

// A reference that may stay empty: the component has a meaning for "not set".
template <class T>
using Optional = engine::Ref<T>;
