/*
 * Gives each Object a slot in a HandleTable when it is built and retires the slot when it dies. A
 * TableScope steers the choice of table on its own thread, and nested scopes each restore the one
 * before.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
thread_local HandleTable* gMaking = nullptr;
}

Object::TableScope::TableScope(HandleTable& table) : previous_(gMaking) { gMaking = &table; }
Object::TableScope::~TableScope() { gMaking = previous_; }

Object::Object() {
  Engine* e = Engine::CurrentOrNull();
  thread_local HandleTable detached;  // objects made while no engine runs on this thread
  table_ = gMaking ? gMaking : e ? &e->Handles() : &detached;
  auto& t = *table_;
  instanceId_ = t.nextInstanceId++;
  if (!t.freeSlots.empty()) {
    handle_.index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    handle_.index = uint32_t(t.generations.size());
    t.generations.push_back(1);
  }
  handle_.generation = t.generations[handle_.index];
  handle_.table = table_;
}

Object::~Object() {
  // Raised before the slot is offered again, so old handles stop matching.
  ++table_->generations[handle_.index];
  table_->freeSlots.push_back(handle_.index);
}

}  // namespace engine
