#pragma once
// The look of the fight speed toggle in the main scene's HUD.

struct MainSceneParts;

// Builds the toggle (a button named "speedBtn") among the HUD's corner buttons (a main scene
// extension, after the one that makes the corner).
void AddFightSpeed(MainSceneParts& parts);
