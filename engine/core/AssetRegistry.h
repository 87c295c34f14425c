#pragma once
// Data assets: plain objects loaded from content and registered with the engine, which answers
// "the first loaded asset of type T".
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  std::string name;  // the asset's name (usually its file stem)
};

class AssetRegistry {
 public:
  void Add(std::shared_ptr<DataAsset> asset) { assets_.push_back(std::move(asset)); }
  void Remove(const DataAsset* asset) {
    std::erase_if(assets_, [asset](auto& a) { return a.get() == asset; });
  }
  void Clear() { assets_.clear(); }

  template <class T>
  T* First() const {
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* Named(const std::string& name) const {
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get()); t && t->name == name) return t;
    return nullptr;
  }

 private:
  std::vector<std::shared_ptr<DataAsset>> assets_;
};

}  // namespace engine
