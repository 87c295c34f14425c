/*
 * Show either activates a popup at once or appends it to `pending`, and OnLateUpdate takes from
 * the front once Top() finds nothing up. Whether something is up is read from the objects' active
 * flags, so a popup may be closed by any code that deactivates it.
 */
#include "game/ui/PopupQueue.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIQuery.h"

namespace {
void Activate(engine::SceneObject& popup, const std::function<void()>& onShown) {
  popup.SetActive(true);
  if (onShown) onShown();
}
}  // namespace

void PopupQueue::Show(engine::SceneObject& popup, std::function<void()> onShown) {
  if (popup.ActiveSelf()) return;
  // A popup asked for after the last one closed, but before OnLateUpdate ran, still queues behind
  // those waiting.
  if (!Top() && pending.empty()) return Activate(popup, onShown);
  // A repeated request keeps its first place and first callback; the new `onShown` is dropped.
  for (const Pending& p : pending)
    if (p.popup.Get() == &popup) return;
  pending.push_back({engine::Ref<engine::SceneObject>(&popup), std::move(onShown)});
}

void PopupQueue::Open(engine::SceneObject& popup, std::function<void()> onShown) {
  const engine::Transform* parent = popup.GetTransform().Parent();
  if (PopupQueue* queue = parent ? parent->GetSceneObject().GetComponentInParent<PopupQueue>() : nullptr)
    return queue->Show(popup, std::move(onShown));
  Activate(popup, onShown);
}

engine::SceneObject* PopupQueue::Top() const {
  // Up even while its canvas is hidden (under the intro run): it shows when the canvas does.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (engine::SceneObject* o = it->root.Get(); o && o->ActiveSelf()) return o;
  return nullptr;
}

bool PopupQueue::CloseTop() {
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    engine::SceneObject* o = it->root.Get();
    if (!o || !o->ActiveSelf()) continue;
    engine::ui::Button* close = it->close.Get();
    // Ends at the top popup even without a close button, so one underneath is not closed instead.
    return close && engine::ui::UIQuery::Click(*close);
  }
  return false;
}

void PopupQueue::OnUpdate() {
  if (engine::Input::GetKeyDown("escape") || engine::Input::GetPadButtonDown(engine::PadButton::B)) CloseTop();
}

void PopupQueue::OnLateUpdate() {
  // The next one shows once nothing of the list is up; popups gone with their objects are dropped.
  while (!pending.empty() && !Top()) {
    // Taken out before activation, since `onShown` may call Show and change `pending`.
    Pending next = std::move(pending.front());
    pending.pop_front();
    if (engine::SceneObject* o = next.popup.Get()) {
      Activate(*o, next.onShown);
      // One per call: a popup missing from `popups` would not stop the loop through Top().
      return;
    }
  }
}
