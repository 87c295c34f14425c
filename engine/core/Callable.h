#pragma once
// Type-erased callables with explicit equality rules.
//
// Two Callables are equal (==) when they are bound to the same target and the same member
// operation (Callable::Bind), or, for free callables and lambdas, when one is a copy of the other.
// SameObject() compares identity: true only for copies of one constructed callable.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace engine {

template <class Sig>
class Callable;

template <class R, class... A>
class Callable<R(A...)> {
 public:
  Callable() = default;

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callable> && std::is_invocable_r_v<R, F&, A...>)
  Callable(F f) : impl_(std::make_shared<Impl>()) {
    impl_->fn = std::move(f);
  }

  // Bound to a target and one of its operations; equal to every other binding of the same pair.
  template <class T>
  static Callable Bind(T* target, R (T::*op)(A...)) {
    Callable c;
    c.impl_ = std::make_shared<Impl>();
    c.impl_->fn = [target, op](A... a) -> R { return (target->*op)(std::forward<A>(a)...); };
    c.impl_->target = target;
    c.impl_->opType = std::type_index(typeid(op));
    static_assert(sizeof(op) <= sizeof(c.impl_->opKey));
    std::memcpy(c.impl_->opKey.data(), &op, sizeof(op));
    c.impl_->bound = true;
    return c;
  }

  R operator()(A... a) const { return impl_->fn(std::forward<A>(a)...); }
  explicit operator bool() const { return impl_ && impl_->fn; }

  // The bound target, or null for a free callable.
  const void* Target() const { return impl_ ? impl_->target : nullptr; }

  bool SameObject(const Callable& other) const { return impl_ == other.impl_; }

  bool operator==(const Callable& other) const {
    if (impl_ == other.impl_) return true;
    if (!impl_ || !other.impl_ || !impl_->bound || !other.impl_->bound) return false;
    return impl_->target == other.impl_->target && impl_->opType == other.impl_->opType &&
           impl_->opKey == other.impl_->opKey;
  }

 private:
  struct Impl {
    std::function<R(A...)> fn;
    const void* target = nullptr;
    std::type_index opType = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> opKey{};
    bool bound = false;
  };
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
