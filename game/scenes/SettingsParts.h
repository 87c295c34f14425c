#pragma once
// The HUD's settings and feedback: the settings button and its pause panel with the sound and
// vibration switches, the safe area around the HUD's groups, the counting gold label, the rate
// popup's buttons, the frame-rate overlay, frame pacing and a screen that stays awake; and a
// click sound on every button of a scene. Main scene extensions.
struct MainSceneParts;
namespace engine {
class SceneObject;
}

void AddSettingsAndFeedback(MainSceneParts& parts);
namespace engine {
class Transform;
}
class HudCornerButtons;
// The rect of the HUD that follows the safe area (made by AddSettingsAndFeedback), and the
// corner that places its small buttons; null before.
engine::Transform* HudSafeArea(MainSceneParts& parts);
HudCornerButtons* HudCorner(MainSceneParts& parts);
// Lets the screen layout shrink a modal panel to fit small and landscape screens.
void FitModalPanel(MainSceneParts& parts, engine::Transform* panel);
namespace engine::ui {
class Button;
}
// Lets the HUD's popup queue show `root` one at a time with the others, and Escape close it
// through `close` (may be null).
void QueuePopup(MainSceneParts& parts, engine::SceneObject* root, engine::ui::Button* close);
// One shared click for every button and switch of the scene so far; `host` keeps the sound.
void AddClickSounds(engine::SceneObject& host);
void AddMainSceneClickSounds(MainSceneParts& parts);
