/*
 * Keeps a callback list per topic; adding and removing edit that list, while notifying goes
 * through Dispatch in the header, which calls a copy of it.
 */
#include "game/framework/designpattern/Observer.h"

#include <algorithm>

namespace DesignPattern {

std::vector<CallBackObserver>& Observer::CreateListObserverForTopic(EventID topicName) {
  // Indexing creates an empty list for a new topic, so callers need no check.
  return dictObserver[topicName];
}

void Observer::AddObserver(EventID topicName, CallBackObserver callbackObserver) {
  auto& set = CreateListObserverForTopic(topicName);
  if (std::find(set.begin(), set.end(), callbackObserver) != set.end()) return;
  set.push_back(std::move(callbackObserver));
}

void Observer::RemoveObserver(EventID topicName, const CallBackObserver& callbackObserver) {
  auto& set = CreateListObserverForTopic(topicName);
  auto it = std::find(set.begin(), set.end(), callbackObserver);
  // One erase is enough, as AddObserver refuses duplicates.
  if (it != set.end()) set.erase(it);
}

void Observer::Notify(EventID topicName) {
  // Callbacks receive an empty value here, so they must check before casting it.
  Dispatch(topicName, [] { return std::any(); });
}

size_t Observer::ObserverCount(EventID topicName) const {
  auto it = dictObserver.find(topicName);
  return it == dictObserver.end() ? 0 : it->second.size();
}

}  // namespace DesignPattern
