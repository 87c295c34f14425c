#pragma once
// The game pad's cursor: a marker that hops between the player's slots and the buttons and
// switches a tap could reach, towards the direction the left stick or the d-pad is pushed (a held push
// repeats). While the pad is the last device used it is the boards' pointer: A on a unit picks
// it up and A again drops it on the cursor's slot, so moves and merges follow the board's own
// drag rules; A on a button or a switch clicks it; B puts a carried unit back. The mouse and touch take over
// at their first use, and a unit still carried is dropped where the cursor left it.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/merge/MergePointer.h"

class MergeChamp;

class PadCursor : public engine::Behaviour, public MergePointer {
 public:
  // Inspector-set (by the scene builder).
  engine::Ref<MergeChamp> board;                  // the player's board: its slots are stops
  engine::Ref<engine::ui::RectTransform> marker;  // centred in a rect that fills the canvas
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::Button> home;  // where the cursor starts (the fight button)
  float stickPush = 0.5f;                // how far the stick goes before it counts as a push
  float repeatDelay = 0.4f, repeatEvery = 0.15f;  // a held push repeats, real seconds
  float slotSize = 130, margin = 14;              // the marker's size, canvas units

  // Whether the pad leads (a controller connected and the last device used).
  bool Leading() const;
  bool Carrying() const { return carrying_; }
  // What the cursor stands on: "slot N", a control's object name, or "" for nothing.
  std::string TargetName() const;
  // Where it stands on screen (pixels, origin bottom left).
  glm::vec2 CursorPosition() const { return position_; }

  // MergePointer: the pad's view while it leads; otherwise the pointer installed before it (the
  // mouse's and the fingers' unless a test or tool put in its own).
  bool PressedThisFrame() const override;
  bool ReleasedThisFrame() const override;
  bool Held() const override;
  glm::vec2 Position() const override;
  bool IsOverUI() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // One stop of the cursor: a slot of the board, or a button or switch.
  struct Stop {
    int slot = -1;
    engine::Ref<engine::ui::Selectable> control;
    glm::vec2 at{0};    // screen pixels
    glm::vec2 size{0};  // screen pixels
  };
  // The frame's reading, made once by whichever asks first (the board or this behaviour).
  void Sync() const;
  void Step();
  std::vector<Stop> Stops() const;
  std::optional<Stop> Locate(const Stop& stop) const;  // where a stop stands now, if reachable
  void MoveTowards(glm::vec2 direction);
  void SnapNearest();
  void Press();
  void BackOut();
  std::optional<glm::vec2> PushedDirection() const;

  MergePointer* previous_ = nullptr;  // the pointer installed when this one was
  long long synced_ = -1;  // frame of the last reading
  // The view the boards read this frame.
  bool pressed_ = false, released_ = false, held_ = false, overUI_ = false;
  bool heldBefore_ = false;  // what the boards were told last frame
  bool padView_ = false;     // this frame's view is the pad's
  // The cursor.
  std::optional<Stop> target_;
  glm::vec2 position_{0};
  bool carrying_ = false;
  int carriedFrom_ = -1;
  bool dropNext_ = false;  // let go next frame, once the unit stands over the cursor's slot
  // A held push.
  std::optional<glm::vec2> pushed_;
  double nextRepeat_ = 0;
};
