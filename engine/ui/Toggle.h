#pragma once
// An on/off control. A click flips it (inside a group that forbids switching off, clicking the
// one that is on does nothing). `graphic` (a check mark) is shown exactly while on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // may be empty
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Sets the value; listeners hear it only when it changed and notify is true.
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  void OnPointerClick(const PointerEventData&) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void UpdateGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (tabs, radio choices).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  std::vector<Toggle*> Toggles() const;
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  void NotifyOn(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;  // in joining order; destroyed toggles read empty
};

}  // namespace engine::ui
