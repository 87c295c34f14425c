/*
 * Lets a gamepad work the merge board and the interface by standing in for the pointer the boards
 * read. While enabled it is the installed MergePointer and keeps the earlier one in previous_,
 * whose readings it passes on while the pad is not leading. The first query of a frame runs Step,
 * which finds the current stop again, moves it by stick or D-pad and turns buttons into press,
 * hold and release. A carry spans frames: one press of A lifts the unit, the next marks the drop,
 * and the release follows a frame later. OnUpdate draws the marker from that same state.
 */
#include "game/pad/PadCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIQuery.h"
#include "game/merge/MergeChamp.h"

using engine::PadAxis;
using engine::PadButton;

namespace {
glm::vec2 ScreenSize() { return {float(engine::Screen::Width()), float(engine::Screen::Height())}; }
// Half a slot's width in world units: the marker's size on a slot follows the camera.
constexpr float kSlotHalfWidth = 0.55f;
}  // namespace

bool PadCursor::Leading() const {
  const engine::Input& in = engine::Engine::Current().GetInput();
  return in.PadsConnected() > 0 && in.LastDevice() == engine::InputDevice::Pad;
}

std::string PadCursor::TargetName() const {
  Sync();
  if (!target_) return "";
  // A slot index of zero or more marks a board slot; otherwise the stop is an interface control.
  if (target_->slot >= 0) return "slot " + std::to_string(target_->slot);
  engine::ui::Selectable* control = target_->control.Get();
  return control ? control->GetSceneObject().Name() : "";
}

bool PadCursor::PressedThisFrame() const {
  Sync();
  return pressed_;
}
bool PadCursor::ReleasedThisFrame() const {
  Sync();
  return released_;
}
bool PadCursor::Held() const {
  Sync();
  return held_;
}
glm::vec2 PadCursor::Position() const {
  Sync();
  // The cursor's own place counts while the pad leads, and also when there is no earlier pointer
  // to ask.
  return padView_ || !previous_ ? position_ : previous_->Position();
}
bool PadCursor::IsOverUI() const {
  Sync();
  return padView_ || !previous_ ? overUI_ : previous_->IsOverUI();
}

void PadCursor::OnEnable() {
  // The check keeps previous_ from pointing at this cursor, which would make the pass-through call
  // itself without end.
  if (&MergePointer::Current() != this) previous_ = &MergePointer::Current();
  MergePointer::Install(this);
}

void PadCursor::OnDisable() {
  // If another pointer has been installed since, it stays in place.
  if (&MergePointer::Current() == this) MergePointer::Install(previous_);
  previous_ = nullptr;
  carrying_ = dropNext_ = false;
  target_.reset();
  if (auto* m = marker.Get()) m->GetSceneObject().SetActive(false);
}

void PadCursor::OnUpdate() {
  Sync();
  engine::ui::RectTransform* m = marker.Get();
  engine::ui::Canvas* c = canvas.Get();
  if (!m || !c) return;
  const bool show = Leading() && target_.has_value();
  if (m->GetSceneObject().ActiveSelf() != show) m->GetSceneObject().SetActive(show);
  if (!show) return;
  const glm::vec2 screen = ScreenSize();
  const float scale = c->ScaleFactor(screen);
  if (scale <= 0) return;
  // Turns pixels from the bottom left into canvas units from the centre. On a 1920 by 1080 screen
  // at scale 2, a stop at (1160, 640) lies (200, 100) from the centre and gets (100, 50).
  m->anchoredPosition = (target_->at - screen * 0.5f) / scale;
  // On a slot the marker is a square no smaller than slotSize; on a control it takes the control's
  // shape. The margin is added on both sides.
  const glm::vec2 size = target_->slot >= 0 ? glm::vec2(std::max(slotSize, target_->size.x / scale))
                                            : target_->size / scale;
  m->sizeDelta = size + glm::vec2(2 * margin);
  if (auto* img = m->GetSceneObject().GetComponent<engine::ui::UIImage>())
    img->color = carrying_ ? glm::vec4(1.f, 0.84f, 0.25f, 1) : glm::vec4(1);
}

void PadCursor::Sync() const {
  const long long frame = engine::Engine::Current().GetTime().frameCount;
  if (synced_ == frame) return;
  // The object is never const itself: the reading is made once a frame by the first to ask.
  auto* self = const_cast<PadCursor*>(this);
  // Marked before the step runs, so a click handler that asks for the pointer during Step gets the
  // current state instead of starting a second step.
  self->synced_ = frame;
  self->Step();
}

void PadCursor::Step() {
  // Press and release last a single frame, so both start each step cleared.
  pressed_ = released_ = false;
  MergeChamp* b = board.Get();
  if (!Leading()) {
    pushed_.reset();
    if (carrying_) {
      // The mouse or a finger took over: the unit is let go where the cursor left it.
      padView_ = true;
      released_ = true;
      held_ = carrying_ = dropNext_ = false;
    } else {
      padView_ = false;
      if (previous_) {
        pressed_ = previous_->PressedThisFrame();
        released_ = previous_->ReleasedThisFrame();
        held_ = previous_->Held();
      }
    }
    heldBefore_ = held_;
    return;
  }
  padView_ = true;
  const engine::Input& in = engine::Engine::Current().GetInput();
  // The frame before, the unit was already moved over the target with the button held; now the
  // release lets it land there.
  if (dropNext_) {
    released_ = true;
    carrying_ = dropNext_ = false;
    carriedFrom_ = -1;
  } else {
    // The board refused the pick-up (a tutorial lock) or stopped taking input (the fight).
    if (carrying_ && (!b || !b->IsActiveAndEnabled() || !b->DraggingUnit())) {
      released_ = true;
      carrying_ = false;
      carriedFrom_ = -1;
    }
    // Slots, camera and panels may have moved since the last frame. A stop that can no longer be
    // reached is given up for the nearest one that can.
    if (target_) target_ = Locate(*target_);
    if (!target_) SnapNearest();
    if (target_) position_ = target_->at;  // moves start from where the stop stands now
    const double now = engine::Engine::Current().GetTime().realTime;
    if (auto dir = PushedDirection()) {
      // A push is fresh when it starts or turns by more than about 26 degrees (cosine below 0.9).
      // It moves at once and then waits repeatDelay; a steady push repeats every repeatEvery
      // seconds.
      const bool fresh = !pushed_ || glm::dot(*pushed_, *dir) < 0.9f;
      if (fresh || now >= nextRepeat_) {
        MoveTowards(*dir);
        nextRepeat_ = now + (fresh ? repeatDelay : repeatEvery);
      }
      // Kept from the last fresh push rather than updated each frame, so a slow turn of the stick
      // adds up until it counts as a new direction.
      if (fresh) pushed_ = dir;
    } else {
      pushed_.reset();
    }
    if (in.PadButtonDown(PadButton::A)) Press();
    else if (in.PadButtonDown(PadButton::B) && carrying_) BackOut();
  }
  // Read again because a move or a back-out may have changed the stop, and a carried unit has to
  // follow in this same frame.
  if (target_) position_ = target_->at;
  held_ = carrying_;
  // A slot stop is by definition uncovered and a control stop is interface; without a stop the
  // interface itself is asked.
  overUI_ = target_ ? target_->slot < 0 : engine::ui::EventSystem::IsPointerOverUI(engine::Engine::Current(), position_);
  // Coming from the mouse with its button down: what it carried is let go.
  if (heldBefore_ && !held_) released_ = true;
  heldBefore_ = held_;
}

// The stick wins once it passes stickPush, otherwise the D-pad is read. Opposite D-pad buttons
// cancel out, and diagonals are brought to length 1 like the rest.
std::optional<glm::vec2> PadCursor::PushedDirection() const {
  const engine::Input& in = engine::Engine::Current().GetInput();
  const glm::vec2 stick{in.PadAxisValue(PadAxis::LeftX), in.PadAxisValue(PadAxis::LeftY)};
  if (glm::length(stick) >= stickPush) return glm::normalize(stick);
  const glm::vec2 pad{float(in.PadButtonHeld(PadButton::DpadRight)) - float(in.PadButtonHeld(PadButton::DpadLeft)),
                      float(in.PadButtonHeld(PadButton::DpadUp)) - float(in.PadButtonHeld(PadButton::DpadDown))};
  if (pad != glm::vec2(0)) return glm::normalize(pad);
  return std::nullopt;
}

// Refreshes a stop's screen place and size, or returns nothing when it cannot be used now: a slot
// off screen, behind the camera or covered, or a control that is hidden, disabled or covered.
std::optional<PadCursor::Stop> PadCursor::Locate(const Stop& stop) const {
  Stop s = stop;
  const glm::vec2 screen = ScreenSize();
  if (stop.slot >= 0) {
    MergeChamp* b = board.Get();
    engine::Camera* cam = engine::Camera::Main();
    auto* slot = b && b->IsActiveAndEnabled() ? b->SlotAt(stop.slot) : nullptr;
    if (!slot || !cam) return std::nullopt;
    const glm::vec3 world = slot->GetTransform().Position();
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
    s.at = {p.x, p.y};
    // Covered by a popup, a panel or a button: not a stop while it is.
    if (engine::ui::EventSystem::IsPointerOverUI(engine::Engine::Current(), s.at)) return std::nullopt;
    const glm::vec3 edge = cam->WorldToScreenPoint(world + glm::vec3(kSlotHalfWidth, 0, 0));
    // Projecting a point half a slot to the side gives the size in pixels: an edge 40 pixels away
    // makes 80.
    s.size = glm::vec2(2 * std::abs(edge.x - p.x));
    return s;
  }
  engine::ui::Selectable* control = stop.control.Get();
  if (!control || !engine::ui::UIQuery::IsVisible(*control) || !control->IsInteractable()) return std::nullopt;
  auto* rect = control->GetSceneObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return std::nullopt;
  // Reachable: a tap on its centre would land on it, not on a popup or panel over it.
  if (engine::ui::EventSystem::Raycast(engine::Engine::Current(), rect->ScreenCenter(), screen).handlerComponent !=
      control)
    return std::nullopt;
  const glm::vec4 r = rect->ScreenRect(screen);
  s.at = rect->ScreenCenter();
  s.size = {r.z, r.w};
  return s;
}

std::vector<PadCursor::Stop> PadCursor::Stops() const {
  std::vector<Stop> out;
  if (MergeChamp* b = board.Get())
    for (int i = 0; i < int(b->slots.size()); ++i) {
      Stop s;
      s.slot = i;
      if (auto at = Locate(s)) out.push_back(*at);
    }
  if (carrying_) return out;  // a carried unit goes to a slot only
  const auto add = [&](engine::ui::Selectable* control) {
    Stop s;
    s.control = engine::Ref<engine::ui::Selectable>(control);
    if (auto at = Locate(s)) out.push_back(*at);
  };
  for (engine::ui::Button* button : engine::Engine::Current().FindAll<engine::ui::Button>()) add(button);
  for (engine::ui::Toggle* toggle : engine::Engine::Current().FindAll<engine::ui::Toggle>()) add(toggle);
  return out;
}

// Picks the stop with the lowest score in the pushed direction. Pushing right, a stop at (200, 0)
// scores 200, while one at (100, 50) scores 100 + 2.5 * 50 = 225, so the farther one straight
// ahead wins.
void PadCursor::MoveTowards(glm::vec2 direction) {
  const glm::vec2 screen = ScreenSize();
  const float minStep = 0.01f * std::min(screen.x, screen.y);
  std::optional<Stop> best;
  float bestScore = 0;
  for (const Stop& s : Stops()) {
    const glm::vec2 v = s.at - position_;
    const float along = glm::dot(v, direction);
    // Leaves out the current stop and anything behind or level with it; on a 1080 pixel high
    // landscape screen the least step is 10.8 pixels.
    if (along < minStep) continue;
    const float across = glm::length(v - along * direction);
    // Within 50 degrees of the push: further off, a far corner would win over nothing at all.
    if (across > 1.2f * along) continue;
    // Straight ahead first: a stop off to the side costs more than one further on.
    const float score = along + 2.5f * across;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  // With nothing in that direction the cursor stays where it is.
  if (best) target_ = best;
}

void PadCursor::SnapNearest() {
  // A position still at (0, 0) means the cursor has not stood anywhere yet, so it begins on the
  // home button if that can be reached.
  if (!target_ && position_ == glm::vec2(0))
    if (engine::ui::Button* h = home.Get()) {
      Stop s;
      s.control = engine::Ref<engine::ui::Selectable>(h);
      if ((target_ = Locate(s))) return;
    }
  std::optional<Stop> best;
  float bestD = 0;
  for (const Stop& s : Stops()) {
    const glm::vec2 v = s.at - position_;
    const float d = glm::dot(v, v);
    if (!best || d < bestD) {
      best = s;
      bestD = d;
    }
  }
  target_ = best;
}

// On a unit this starts a carry, during a carry it asks for the drop, and on a control it clicks.
// An empty slot does nothing.
void PadCursor::Press() {
  if (!target_) return;
  if (carrying_) {
    dropNext_ = true;  // this frame the unit moves over the cursor's slot, the next it lands
    return;
  }
  if (target_->slot >= 0) {
    MergeChamp* b = board.Get();
    auto* slot = b ? b->SlotAt(target_->slot) : nullptr;
    if (!slot || !slot->HasUnit()) return;
    pressed_ = true;
    carrying_ = true;
    // Remembered so that BackOut can take the unit home.
    carriedFrom_ = target_->slot;
    return;
  }
  // Controls are clicked directly and pressed_ stays false, so the board does not see a press.
  engine::ui::Selectable* control = target_->control.Get();
  if (auto* button = dynamic_cast<engine::ui::Button*>(control)) engine::ui::UIQuery::Click(*button);
  else if (control) control->OnPointerClick(engine::ui::PointerEventData{});
}

// Points the cursor at the slot the unit came from and uses the same two-frame drop as Press. If
// that slot cannot be reached now, the unit is let go at the current stop.
void PadCursor::BackOut() {
  Stop from;
  from.slot = carriedFrom_;
  if (auto at = Locate(from)) target_ = at;
  dropNext_ = true;
}
