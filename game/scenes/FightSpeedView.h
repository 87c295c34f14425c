#pragma once
// The look of the fight speed toggle in the main scene's HUD.

struct MainSceneParts;

// Builds the toggle (a button named "speedBtn") into the HUD canvas (a main scene extension).
void AddFightSpeed(MainSceneParts& parts);
