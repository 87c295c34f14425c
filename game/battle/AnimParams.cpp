#include "game/battle/AnimParams.h"

#include <deque>
#include <mutex>

namespace {
// Interned names, one table for the process (every engine gets the same id for a name); a deque
// so a name read on one thread stays put while another thread adds one.
struct Names {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;
};
Names& Table() {
  static Names t;
  return t;
}
template <class M, class V>
V Read(const M& m, int id, V fallback) {
  auto it = m.find(id);
  return it == m.end() ? fallback : it->second;
}
}  // namespace

int AnimParams::ToId(std::string_view name) {
  Names& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  const int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& AnimParams::NameOf(int id) {
  static const std::string none;
  Names& t = Table();
  std::lock_guard lock(t.mutex);
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : none;
}

void AnimParams::SetBool(int id, bool v) {
  bools_[id] = v;
  if (sink.setBool) sink.setBool(id, v);
}
void AnimParams::SetFloat(int id, float v) {
  floats_[id] = v;
  if (sink.setFloat) sink.setFloat(id, v);
}
void AnimParams::SetInteger(int id, int v) {
  ints_[id] = v;
  if (sink.setInteger) sink.setInteger(id, v);
}
void AnimParams::SetTrigger(int id) {
  ++triggers_[id];
  if (sink.setTrigger) sink.setTrigger(id);
}
bool AnimParams::GetBool(int id) const { return Read(bools_, id, false); }
float AnimParams::GetFloat(int id) const { return Read(floats_, id, 0.f); }
int AnimParams::GetInteger(int id) const { return Read(ints_, id, 0); }
int AnimParams::TriggerCount(int id) const { return Read(triggers_, id, 0); }
