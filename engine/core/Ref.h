#pragma once
// Ref<T>: the way to keep a pointer to a scene object or component past the current call.
// It reads as empty once its target has been destroyed (at the end of the frame, or at once with
// DestroyImmediate): `if (ref)` is false and `ref == nullptr` is true.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return ptr_ && Object::IsAlive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  Handle handle_{};
};

// Downcast helper: empty when the target is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace engine
