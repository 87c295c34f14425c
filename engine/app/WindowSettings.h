#pragma once
// The window's place between runs, kept with the save's settings: size, position, display and
// full screen, as integer keys of the preference store.
#include <optional>

#include "engine/render/Window.h"

namespace engine {
class PreferenceStore;
}

namespace engine::app {

// Null when no placement was stored yet (or what is stored is not one).
std::optional<WindowPlacement> LoadWindowPlacement(const PreferenceStore& store);
void StoreWindowPlacement(PreferenceStore& store, const WindowPlacement& placement);

}  // namespace engine::app
