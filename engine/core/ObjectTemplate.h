#pragma once
// An object template builds a fresh object tree: a builder with its captured settings.
// Instantiating runs the builder on a new root object; hooks of the whole tree are delivered
// after the builder returns, so the builder can set every field first.
#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct ObjectTemplate {
  std::string name;                             // name given to the root object
  std::function<void(SceneObject& root)> build;  // adds components and children to the root

  explicit operator bool() const { return bool(build); }
};

}  // namespace engine
