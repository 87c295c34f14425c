#pragma once
// The window's place between runs, kept with the save's settings: size, position, display and
// full screen, as integer keys of the preference store.
#include <optional>
#include <string>

#include "engine/render/Window.h"

namespace engine {
class PreferenceStore;
}

namespace engine::app {

// Null when no placement was stored yet (or what is stored is not one).
std::optional<WindowPlacement> LoadWindowPlacement(const PreferenceStore& store);
void StoreWindowPlacement(PreferenceStore& store, const WindowPlacement& placement);
// True for the store keys above: the window's, not the game's, so a replay never expects them.
bool IsWindowPlacementKey(const std::string& key);

}  // namespace engine::app
