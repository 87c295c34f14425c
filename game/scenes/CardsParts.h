#pragma once
// The card collection in the main scene: the HUD's card button and the panel with a tab per
// player unit family and a card per level. A main scene extension.
struct MainSceneParts;

void AddCardsInventory(MainSceneParts& parts);
