/*
 * Shows the mean frame rate in a text label on its own canvas, which is kept across scene loads.
 * Frames are counted until half a second of real time has passed, then the label is rewritten and
 * the count starts again.
 */
#include "engine/app/FpsOverlay.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/UIBuilder.h"

namespace engine::app {

FpsOverlay* FpsOverlay::Create(Engine& engine) {
  Engine::BuildScope scope(engine);
  ui::Canvas* canvas = ui::UIBuilder::CreateCanvas(engine, "FpsOverlay", 1000);
  engine.DontDestroyOnLoad(&canvas->GetSceneObject());
  ui::Text* text = ui::UIBuilder::CreateText(engine, "fpsTxt", &canvas->GetTransform(), "", 30, {1, 1, 0.6f, 1});
  text->Rect()->Place({0, 0}, {16, 12}, {420, 44}, {0, 0});
  text->alignment = ui::TextAnchor::LowerLeft;
  text->outlineWidth = 2;
  auto* overlay = canvas->GetSceneObject().AddComponent<FpsOverlay>();
  overlay->label = text;
  return overlay;
}

void FpsOverlay::OnUpdate() {
  const TimeState& t = Engine::Current().GetTime();
  if (windowStart_ < 0) windowStart_ = t.realTime;
  ++frames_;
  double span = t.realTime - windowStart_;
  if (span < 0.5 || !label) return;
  // 30 frames in 0.5 s read as 60 fps and 16.7 ms; the increment above keeps the divisor from
  // being zero.
  label->text = fmt::format("{:.0f} fps  {:.1f} ms", frames_ / span, 1000.0 * span / frames_);
  frames_ = 0;
  windowStart_ = t.realTime;
}

}  // namespace engine::app
