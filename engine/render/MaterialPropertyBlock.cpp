/*
 * Stores shader properties in a vector sorted by id and finds them by binary search. Names are
 * first turned into process-wide integer ids, then Set and Find work on ids alone. The typed
 * getters check the stored kind before reading it.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
  // Interned names: one table for the process, the same id for every engine.
  static std::mutex mutex;
  static std::unordered_map<std::string, int> ids;
  std::lock_guard lock(mutex);
  auto it = ids.find(std::string(name));
  if (it != ids.end()) return it->second;
  // Entries are never removed, so size + 1 is always unused; ids start at 1. Even a mere lookup of
  // an unknown name registers it.
  int id = int(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

// Inserting at the lower bound keeps the order Find depends on. An existing id is overwritten,
// even by a value of another kind.
void MaterialPropertyBlock::Set(int id, MaterialValue v) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, int key) { return e.id < key; });
  if (it != entries_.end() && it->id == id)
    it->value = std::move(v);
  else
    entries_.insert(it, Entry{id, std::move(v)});
}

const MaterialValue* MaterialPropertyBlock::Find(int id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, int key) { return e.id < key; });
  return it != entries_.end() && it->id == id ? &it->value : nullptr;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
  const auto* v = Find(id);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

glm::vec4 MaterialPropertyBlock::GetColor(int id, glm::vec4 fallback) const {
  const auto* v = Find(id);
  return v && std::holds_alternative<glm::vec4>(*v) ? std::get<glm::vec4>(*v) : fallback;
}

std::shared_ptr<const Image> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const auto* v = Find(PropertyToID(name));
  return v && std::holds_alternative<std::shared_ptr<const Image>>(*v)
             ? std::get<std::shared_ptr<const Image>>(*v)
             : nullptr;
}

void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& other) {
  // Going through Set keeps the entries sorted and free of duplicates.
  for (const auto& e : other.entries_) Set(e.id, e.value);
}

}  // namespace engine
