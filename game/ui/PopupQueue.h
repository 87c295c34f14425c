#pragma once
// The popups and panels of one canvas, shown one at a time: a popup asked for while another is
// up waits until that one closes, so none opens underneath another and goes unseen. Escape (or
// the pad's B) closes the top one as a click on its close button would.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class PopupQueue : public engine::Behaviour {
 public:
  struct Entry {
    engine::Ref<engine::SceneObject> root;  // shown while active
    engine::Ref<engine::ui::Button> close;  // pressed by Escape; may be empty (Escape then does nothing)
  };
  // Inspector-set by the scene builders, in draw order: the last one is drawn on top.
  std::vector<Entry> popups;

  // Shows `popup` now when no popup of the list is up, else once the ones up and those asked for
  // before it have closed. `onShown` runs when it really shows.
  void Show(engine::SceneObject& popup, std::function<void()> onShown = {});
  // Through the queue on the popup's canvas, or at once where there is none.
  static void Open(engine::SceneObject& popup, std::function<void()> onShown = {});

  // The top popup of the list that is up (shown, or to show with its canvas); null when none is.
  engine::SceneObject* Top() const;
  // Presses the close button of the top popup when a player could; false when nothing closed.
  bool CloseTop();
  size_t Waiting() const { return pending.size(); }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  struct Pending {
    engine::Ref<engine::SceneObject> popup;
    std::function<void()> onShown;
  };
  std::deque<Pending> pending;
};
