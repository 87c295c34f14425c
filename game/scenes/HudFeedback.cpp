/*
 * Runs ButtonFeedback::AddToAll on the HUD canvas, then adds a ButtonFeedbackSweep to it; does
 * nothing without a canvas.
 */
#include "game/scenes/HudFeedback.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ButtonFeedback.h"

void AddHudFeedback(MainSceneParts& parts) {
  if (!parts.hudCanvas) return;
  ButtonFeedback::AddToAll(parts.hudCanvas->GetSceneObject());
  parts.hudCanvas->GetSceneObject().AddComponent<ButtonFeedbackSweep>();
}
