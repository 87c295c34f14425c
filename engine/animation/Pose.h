#pragma once
// Local transforms of named child transforms ("Body", "Body/ArmL"; "" is the animated object
// itself), as a clip writes them. Only the channels a clip sets are kept (see `mask`).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// One transform's local values in a pose.
struct BonePose {
  enum Channel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  uint8_t mask = 0;  // Channel bits that are set
};

// A set of bone poses by path, refilled every frame by the clips being played.
class Pose {
 public:
  void SetPosition(std::string_view path, const glm::vec3& p);
  void SetRotation(std::string_view path, const glm::quat& q);
  // Euler angles in degrees (Z, then X, then Y).
  void SetEuler(std::string_view path, const glm::vec3& degrees);
  void SetScale(std::string_view path, const glm::vec3& s);

  // The entry for `path`, or null when the pose does not touch it.
  const BonePose* Find(std::string_view path) const;
  BonePose& Get(std::string_view path);

  size_t Size() const { return used_; }
  const std::string& PathAt(size_t i) const { return entries_[i].path; }
  const BonePose& At(size_t i) const { return entries_[i].bone; }
  // A slot per entry for the reader (what the path leads to), kept while the entry keeps its
  // path from one refill to the next, so a path is looked up once, not every frame.
  void* UserAt(size_t i) const { return entries_[i].user; }
  void SetUserAt(size_t i, void* user) { entries_[i].user = user; }
  void ForgetUsers() {
    for (Entry& e : entries_) e.user = nullptr;
  }
  // Empties the pose but keeps its storage (poses are refilled every frame).
  void Clear() { used_ = 0; }

 private:
  struct Entry {
    std::string path;
    BonePose bone;
    void* user = nullptr;
  };
  std::vector<Entry> entries_;
  size_t used_ = 0;
};

}  // namespace engine
