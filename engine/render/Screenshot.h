#pragma once
// Frames to image files: the current frame (main camera, interface and fades) at the screen
// size, written as a PNG. Needs a window (an offscreen one works with SDL_VIDEODRIVER=offscreen).
#include <filesystem>
#include <string>

#include "engine/core/Image.h"

namespace engine {

class Engine;
class Camera;

// Renders the current frame into `out` at engine::Screen size.
bool CaptureFrame(Engine& engine, Image& out, std::string* error);
// Renders the current frame and writes it to `png`.
bool CaptureScreenshot(Engine& engine, const std::filesystem::path& png, std::string* error);

}  // namespace engine
