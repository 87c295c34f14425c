#pragma once
// The animation parameters of one unit model (bool, float, int, trigger) by id. It keeps the
// values game code set, so rules read the same with or without an animation controller, and
// hands every change to the controller it is bound to.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

class AnimParams : public engine::Component {
 public:
  // Stable id of a parameter name, hashed once per name for the whole run.
  static int ToId(std::string_view name);
  static const std::string& NameOf(int id);

  void SetBool(int id, bool v);
  void SetFloat(int id, float v);
  void SetInteger(int id, int v);
  void SetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  // How many times the trigger was fired since creation.
  int TriggerCount(int id) const;

  // Where changes go as well (the model's animation controller); empty when unbound.
  struct Sink {
    std::function<void(int id, bool)> setBool;
    std::function<void(int id, float)> setFloat;
    std::function<void(int id, int)> setInteger;
    std::function<void(int id)> setTrigger;
  };
  Sink sink;

 private:
  std::unordered_map<int, bool> bools_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, int> ints_;
  std::unordered_map<int, int> triggers_;
};
