#include "engine/core/Object.h"

#include <mutex>

namespace engine {
namespace {

struct HandleTable {
  std::vector<uint32_t> generations{0};  // slot 0 reserved
  std::vector<uint32_t> freeSlots;
  uint64_t nextInstanceId = 1;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (!t.freeSlots.empty()) {
    handle_.index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    handle_.index = uint32_t(t.generations.size());
    t.generations.push_back(1);
  }
  handle_.generation = t.generations[handle_.index];
}

Object::~Object() {
  auto& t = Table();
  ++t.generations[handle_.index];
  t.freeSlots.push_back(handle_.index);
}

bool Object::IsAlive(Handle h) {
  auto& t = Table();
  return h.index != 0 && h.index < t.generations.size() && t.generations[h.index] == h.generation;
}

}  // namespace engine
