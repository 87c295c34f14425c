#pragma once
// The first-time player's tutorial in the main scene: its buy buttons, dark panel, pointing
// hand and hints on the HUD canvas, wired to the mode's boards and the HUD. A main scene
// extension.
struct MainSceneParts;
class GameTutorial;
class UIManager;
namespace engine {
class SceneObject;
}

void AddTutorial(MainSceneParts& parts);
// The tutorial of a bonus scene: only the draw-mode flag, ended by the win screen's continue.
GameTutorial* AddDrawModeTutorial(engine::SceneObject& host, UIManager& ui);
