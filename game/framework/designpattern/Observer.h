#pragma once
// The event observer: topics (EventID) with their sets of callbacks, for the whole run.
#include <any>
#include <map>
#include <vector>

#include "game/framework/designpattern/CallBackObserver.h"
#include "game/framework/designpattern/EventID.h"
#include "game/framework/designpattern/Singleton.h"

namespace DesignPattern {

class Observer : public Singleton<Observer> {
 public:
  Observer() = default;

  // A callback equal to one already present is not added again.
  void AddObserver(EventID topicName, CallBackObserver callbackObserver);
  void RemoveObserver(EventID topicName, const CallBackObserver& callbackObserver);

  // Each observer gets its own copy of the value.
  template <class T>
  void Notify(EventID topicName, T Data) {
    Dispatch(topicName, [&] { return std::any(Data); });
  }
  void Notify(EventID topicName);

  size_t ObserverCount(EventID topicName) const;

 protected:
  std::vector<CallBackObserver>& CreateListObserverForTopic(EventID topicName);

 private:
  template <class Make>
  void Dispatch(EventID topicName, Make make) {
    // Walk a copy: a callback that changes its own topic cannot invalidate the walk.
    std::vector<CallBackObserver> snapshot = CreateListObserverForTopic(topicName);
    for (auto& cb : snapshot)
      if (cb) cb(make());
  }

  // A "set" in insertion order; equality is target + operation.
  std::map<EventID, std::vector<CallBackObserver>> dictObserver;
};

}  // namespace DesignPattern
