#pragma once
// Base of everything a Ref can point at: scene objects and components. Each carries a handle
// (slot index + generation) in a process-wide table, so a stale Ref is detected instead of
// reading freed memory.
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
  uint32_t index = 0;       // slot in the handle table; 0 is never used
  uint32_t generation = 0;  // bumped when the slot's object dies
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // Unique for the whole run (never reused), handy as a stable id in dumps and maps.
  uint64_t InstanceId() const { return instanceId_; }

  static bool IsAlive(Handle h);

 private:
  Handle handle_;
  uint64_t instanceId_;
};

}  // namespace engine
