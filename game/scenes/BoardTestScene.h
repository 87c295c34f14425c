#pragma once
// A test bench for the boards and units: the two boards facing each other under the game's camera,
// units added by key, dragging and merging with the mouse, and keys that play every animation.
//
// Keys: 1 / 2 add a player melee / ranged unit, 3 / 4 an enemy melee / ranged unit; c clears both
// boards; p logs both positioning strings; a attack (cycles the three attacks; shooters fire at
// the nearest unit across the field), r run on/off, d death, v victory, g drag on/off, l land,
// h a hit (flash and bar); f fight pose (activate: weapon in hand, bar); o outline on/off; x revives every unit (rebuilds both boards).
namespace engine {
class Scene;
}

void BuildBoardTestScene(engine::Scene& scene);
