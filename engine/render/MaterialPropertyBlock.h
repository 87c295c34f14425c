#pragma once
// A set of named shader properties (floats, colours, textures). Materials hold one; a renderer
// may hold another as per-renderer overrides that win over its material without changing it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Image.h"

namespace engine {

using MaterialValue = std::variant<float, glm::vec4, std::shared_ptr<const Image>>;

class MaterialPropertyBlock {
 public:
  // Names are hashed to small ids once; look an id up once and keep it for hot paths.
  static int PropertyToID(std::string_view name);

  void SetFloat(int id, float v) { Set(id, v); }
  void SetFloat(std::string_view name, float v) { Set(PropertyToID(name), v); }
  void SetColor(int id, glm::vec4 c) { Set(id, c); }
  void SetColor(std::string_view name, glm::vec4 c) { Set(PropertyToID(name), c); }
  void SetTexture(std::string_view name, std::shared_ptr<const Image> t) { Set(PropertyToID(name), std::move(t)); }

  bool HasProperty(int id) const { return Find(id) != nullptr; }
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
  // The value, or `fallback` when absent or of another kind.
  float GetFloat(int id, float fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0) const { return GetFloat(PropertyToID(name), fallback); }
  glm::vec4 GetColor(int id, glm::vec4 fallback = glm::vec4(0)) const;
  glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
    return GetColor(PropertyToID(name), fallback);
  }
  std::shared_ptr<const Image> GetTexture(std::string_view name) const;
  const MaterialValue* Find(int id) const;

  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // Copies every entry of `other` over this one.
  void Merge(const MaterialPropertyBlock& other);

  // One named value.
  struct Entry {
    int id;
    MaterialValue value;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  void Set(int id, MaterialValue v);
  std::vector<Entry> entries_;  // sorted by id; a handful of entries
};

}  // namespace engine
