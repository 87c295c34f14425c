#pragma once
// The game pad on the main scene: the cursor's marker over the HUD and the key hints on the buy
// and fight buttons. A main scene extension.
struct MainSceneParts;

void AddPadCursor(MainSceneParts& parts);
