#pragma once
// A dictionary that the serialiser stores as two parallel lists (keys, values).
#include <map>
#include <vector>

template <class TKey, class TValue>
class SerializedDictionary : public std::map<TKey, TValue> {
 public:
  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  // Before storing: the lists mirror the live dictionary, in its enumeration order.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (auto& [k, v] : *this) {
      keyData.push_back(k);
      valueData.push_back(v);
    }
  }
  // After loading: pairs up to the shorter list; a repeated key keeps its last value.
  void OnAfterDeserialize() {
    this->clear();
    for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) (*this)[keyData[i]] = valueData[i];
  }
};
