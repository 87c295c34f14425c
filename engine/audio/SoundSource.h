#pragma once
// Plays clips on its scene object: one main voice (Play/Stop) plus any number of one-shots.
// Disabling, deactivating or destroying the source stops everything it plays.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

namespace engine {

class SoundSource : public Component {
 public:
  ~SoundSource() override;

  std::shared_ptr<SoundClip> clip;  // what Play() plays; may be null
  float volume = 1;                 // 0..1, read live while playing
  float pitch = 1;                  // playback speed factor, > 0; read live
  bool loop = false;                // the main voice starts over at its end
  bool playOnEnable = false;        // Play() at every enable
  bool mute = false;                // keeps playing, silently
  // Plays at its own volume whatever the listener's (an interface sound over a muted pause);
  // its owner then decides itself when it must stay silent.
  bool ignoreListenerVolume = false;

  // Starts `clip` from the beginning (restarts it when it already plays).
  void Play();
  // Stops the main voice and every one-shot of this source.
  void Stop();
  // Plays `oneShot` once on top of whatever plays; volumeScale multiplies `volume`.
  void PlayOneShot(std::shared_ptr<SoundClip> oneShot, float volumeScale = 1);
  // True while the main voice or any one-shot is still sounding.
  bool IsPlaying() const;
  // Seconds into the main voice's clip; 0 when it does not play.
  float Time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
