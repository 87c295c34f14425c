/*
 * Writes a window placement to the preference store as separate integer keys and reads it back.
 * Loading needs a usable size, while the position counts only when both of its keys exist.
 */
#include "engine/app/WindowSettings.h"

#include "engine/core/PreferenceStore.h"

namespace engine::app {
namespace {
constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kDisplay = "window_display";
constexpr const char* kFullscreen = "window_fullscreen";
}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const PreferenceStore& store) {
  if (!store.HasKey(kWidth) || !store.HasKey(kHeight)) return std::nullopt;
  WindowPlacement p;
  p.width = store.GetInt(kWidth);
  p.height = store.GetInt(kHeight);
  // A zero or negative size makes the whole placement void, whatever the other keys hold.
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  p.positioned = store.HasKey(kX) && store.HasKey(kY);
  p.x = store.GetInt(kX);
  p.y = store.GetInt(kY);
  p.display = store.GetInt(kDisplay);
  // Exactly 1 means full screen; other numbers read as windowed.
  p.fullscreen = store.GetInt(kFullscreen) == 1;
  return p;
}

void StoreWindowPlacement(PreferenceStore& store, const WindowPlacement& p) {
  if (p.positioned) {
    store.SetInt(kX, p.x);
    store.SetInt(kY, p.y);
  }
  store.SetInt(kWidth, p.width);
  store.SetInt(kHeight, p.height);
  store.SetInt(kDisplay, p.display);
  store.SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

// Compares against a fixed list, so a new placement key must be added here as well.
bool IsWindowPlacementKey(const std::string& key) {
  for (const char* k : {kX, kY, kWidth, kHeight, kDisplay, kFullscreen})
    if (key == k) return true;
  return false;
}

}  // namespace engine::app
