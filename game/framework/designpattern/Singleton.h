#pragma once
// Plain single instance, built on first access and kept for the whole run.
#include <memory>

namespace DesignPattern {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!instance_) instance_.reset(new T());
    return instance_.get();
  }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace DesignPattern
