#pragma once
// The press feedback of the main scene's HUD buttons.

struct MainSceneParts;

// Gives every button of the HUD canvas its press feedback (a main scene extension; add it after
// the extensions that make buttons).
void AddHudFeedback(MainSceneParts& parts);
