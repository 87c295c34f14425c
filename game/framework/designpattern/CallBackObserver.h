#pragma once
// An observer callback: bound to a target and one of its operations, taking one untyped value
// (possibly empty). Two callbacks bound to the same target and operation compare equal.
#include <any>

#include "engine/core/Callable.h"

namespace DesignPattern {

using CallBackObserver = engine::Callable<void(std::any)>;

}  // namespace DesignPattern
