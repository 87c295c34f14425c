#pragma once
// The global listener volume (the game's sound switch and pause set it), on the current engine's
// mixer. It scales every voice at mix time.
namespace engine {

class AudioListener {
 public:
  static float Volume();               // 0..1, default 1
  static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
