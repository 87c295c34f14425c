#pragma once
// Base of everything a Ref can point at: scene objects and components. Each carries a handle
// (slot index + generation) in its engine's handle table, so a stale Ref is detected instead of
// reading freed memory.
#include <cstdint>
#include <vector>

namespace engine {

// The generations of one engine's objects (objects made with no engine on a thread share that
// thread's table). Lives as long as its engine; a Ref is read only while its engine lives.
struct HandleTable {
  std::vector<uint32_t> generations{0};  // by slot; slot 0 reserved
  std::vector<uint32_t> freeSlots;
  uint64_t nextInstanceId = 1;
};

struct Handle {
  uint32_t index = 0;       // slot in the handle table; 0 is never used
  uint32_t generation = 0;  // bumped when the slot's object dies
  const HandleTable* table = nullptr;  // the owning engine's table; null for no object
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  // In the table a TableScope names (the engine making the object, the object a component joins),
  // else in the current engine's, else in this thread's.
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // Unique in its engine's run (never reused), handy as a stable id in dumps and maps. Two
  // engines number alike, so the same run gives the same ids whatever else the process does.
  uint64_t InstanceId() const { return instanceId_; }

  // Objects made while it lives go into `table`.
  class TableScope {
   public:
    explicit TableScope(HandleTable& table);
    ~TableScope();
    TableScope(const TableScope&) = delete;
    TableScope& operator=(const TableScope&) = delete;

   private:
    HandleTable* previous_;
  };
  HandleTable& OwnTable() const { return *table_; }

  static bool IsAlive(Handle h) {
    return h.table && h.index < h.table->generations.size() && h.table->generations[h.index] == h.generation;
  }

 private:
  HandleTable* table_;
  Handle handle_;
  uint64_t instanceId_;
};

}  // namespace engine
