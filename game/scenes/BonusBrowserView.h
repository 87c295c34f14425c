#pragma once
// The look of the bonus browser in the main scene: the HUD's bonus button, the panel of bonus
// levels, the new-bonus-level offer; and the pictures of the bonus maps.
#include "engine/core/ObjectTemplate.h"

struct MainSceneParts;

// Builds the browser into the main scene's HUD (a main scene extension).
void AddBonusBrowser(MainSceneParts& parts);
// One item of a panel of `count`: a button named "bonusItem<k>", laid out in creation order.
engine::ObjectTemplate BonusItemTemplate(int count);
// A picture per bonus map (its icon name): the map's slots as dots joined along neighbours.
void RegisterBonusMapIcons();
