#pragma once
// Fits the main scene to the screen's shape: the HUD scales by the screen's short side (portrait
// keeps the buttons in a bottom row, landscape moves them to side columns), modal panels shrink to
// fit, and the camera frames both boards in the part of the screen that no button or top label
// covers. Runs at start and again whenever the screen size changes.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BoardShape.h"
#include "game/framework/Wiring.h"

namespace engine {
class Camera;
}
class MergeChamp;
class HudCornerButtons;

// Pixels, origin bottom left.
struct ScreenRectPx {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class ScreenLayout : public engine::Behaviour {
 public:
  // Inspector-set by the scene builder.
  Required<engine::ui::Canvas> canvas;
  Required<engine::Camera> camera;
  std::vector<Required<MergeChamp>> boards;  // every slot of these stays on screen
  std::vector<Required<engine::ui::RectTransform>> topContent;  // labels along the top edge
  // The top bar: buttons that other parts hang under it (found at the first Apply) move to the
  // right column in landscape, above the fight button.
  Required<engine::ui::RectTransform> topGroup;
  std::array<Required<engine::ui::RectTransform>, 2> buyButtons;  // melee, ranged
  Required<engine::ui::RectTransform> fightButton;
  std::vector<Required<engine::ui::RectTransform>> modalPanels;  // popups and result panels
  // The small corner buttons, placed first; like the buttons hanging under the top bar they
  // cover no unit: the boards are framed below them or between them, whichever shows them larger.
  Optional<HudCornerButtons> corner;  // none where no part adds corner buttons
  float unitHeight = BoardShape::kUnitTop;  // world units above a slot that must stay on screen (units and labels)
  float slotRadius = 0.6f;  // world units around a slot centre (its ground marker)

  // Lays out for this screen size now.
  void Apply(glm::ivec2 screen);
  // Where the boards are framed, after the last Apply.
  ScreenRectPx BoardArea() const { return boardArea; }

  // Moves `camera` along its own axes, keeping its rotation and field of view, to the nearest
  // place from which every point projects inside `area`, centred in it. Returns false (and leaves
  // the camera where it is) when there are no points or the area is empty.
  static bool FrameCamera(engine::Camera& camera, const std::vector<glm::vec3>& points, ScreenRectPx area,
                          glm::ivec2 screen);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  std::vector<glm::vec3> FramedPoints() const;
  // Frames the camera in the best of `area` and its cuts that keep clear of the side buttons.
  void FrameClearOf(engine::Camera& cam, ScreenRectPx area, glm::ivec2 screen, bool portrait);
  glm::vec2 SafeSize(glm::ivec2 screen) const;  // canvas units of the safe area; 0 when unknown
  void FindHangingButtons();

  struct Hanging {
    engine::Ref<engine::ui::RectTransform> rect;
    glm::vec2 anchorMin, anchorMax, position;  // as built, for portrait
  };
  std::vector<Hanging> hanging;
  bool hangingFound = false;

  glm::ivec2 applied{0, 0};
  glm::vec2 appliedSafe{0, 0};
  ScreenRectPx boardArea;
};
