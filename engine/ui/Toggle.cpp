/*
 * Keeps a toggle's value, its check graphic and its group in step: every change goes through
 * SetIsOn, which tells the group when a toggle turns on so the others are turned off.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) {
    // Refreshed even without a change, so a graphic assigned later still gets the right
    // visibility.
    UpdateGraphic();
    return;
  }
  isOn_ = on;
  UpdateGraphic();
  if (on) {
    if (ToggleGroup* g = group_.Get()) g->NotifyOn(this);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get())
    std::erase_if(old->toggles_, [this](const Ref<Toggle>& r) { return r.Get() == this || !r; });
  group_ = group;
  if (group) {
    group->toggles_.push_back(this);
    if (isOn_) group->NotifyOn(this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  Punch();
  ToggleGroup* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnCreate() { UpdateGraphic(); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto* t : Toggles())
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyOn(Toggle* on) {
  // Listeners run inside SetIsOn and may change toggles_, so the loop walks a copy. Turning off
  // never calls NotifyOn, which ends the recursion.
  auto snapshot = Toggles();
  for (auto* t : snapshot)
    if (t != on && t->IsOn()) t->SetIsOn(false);
}

}  // namespace engine::ui
