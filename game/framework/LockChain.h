#pragma once
// A lock made of named keys: held while at least one key is in.
#include <set>
#include <string>

namespace Orbex {

class LockChain {
 public:
  void Lock(const std::string& key) { lockChain.insert(key); }
  void Unlock(const std::string& key) { lockChain.erase(key); }
  bool IsLock() const { return !lockChain.empty(); }

 private:
  std::set<std::string> lockChain;
};

}  // namespace Orbex
