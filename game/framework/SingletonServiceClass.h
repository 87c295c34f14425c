#pragma once
// Single instance of a plain class, built with its parameterless constructor on first use.
template <class T>
class SingletonServiceClass {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};
