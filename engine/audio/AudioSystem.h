#pragma once
// The mixer: advances every voice by real time each frame (phase 8, so sound keeps going while the
// time scale is 0) and, when an output device is open, mixes the frame's stereo float samples at
// 44100 Hz and queues them to it. Without a device (headless, or no audio hardware) it is silent
// but advances voices the same way, so playing state is exact in tests. RenderMix() mixes offline.
// A peak limiter ends the mix: many voices at once are turned down together (at once, then back
// up over kLimiterRelease) so the sum never reaches full scale and never clips.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class SoundSource;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kChannels = 2;  // the mix is interleaved stereo
  static constexpr float kLimiterCeiling = 0.95f;   // highest sample magnitude the limiter lets out
  static constexpr double kLimiterRelease = 0.25;   // seconds for the gain to recover by 1 - 1/e

  AudioSystem();
  ~AudioSystem() override;

  int Order() const override { return 100; }  // after tweens and timers of the frame
  void OnAnimate(const TimeState& time) override;
  void OnShutdown() override;
  // In the background the device stops and nothing is queued: no sound, no backlog on return.
  void OnApplicationPause(bool paused) override;
  bool DevicePaused() const { return paused_; }

  // Opens the default SDL output device; false (and silent) when there is none.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const { return device_ != 0; }

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);

  // Mixes `frames` stereo frames into `out` (2 floats a frame) and advances the voices by them.
  void RenderMix(float* out, size_t frames);
  std::vector<float> RenderMix(size_t frames);
  // Advances the voices by `seconds` without producing sound.
  void Advance(double seconds);

  // While set, every frame's mix is also appended to `buffer` (interleaved stereo), with or
  // without a device: what tests and tools listen to. Null stops it.
  void SetCapture(std::vector<float>* buffer) { capture_ = buffer; }
  // Samples that reached full scale and were cut there, since the system began; the limiter
  // keeps it at 0 for any number of voices.
  uint64_t ClippedSamples() const { return clipped_; }
  // The limiter's gain now: 1 while the mix stays under the ceiling.
  float LimiterGain() const { return limiterGain_; }

  size_t VoiceCount() const { return voices_.size(); }
  // Voices started so far, by clip name: what tests and tools check a sound played by (the
  // listener volume still decides whether it is heard).
  const std::map<std::string, int>& StartCounts() const { return startCounts_; }
  int StartCount(const std::string& clipName) const;

  // For SoundSource.
  void Start(SoundSource& source, std::shared_ptr<SoundClip> clip, float volumeScale, bool oneShot);
  void StopAll(const SoundSource& source);
  bool IsPlaying(const SoundSource& source) const;
  float MainTime(const SoundSource& source) const;

 private:
  struct Voice {
    Ref<SoundSource> source;
    const SoundSource* owner = nullptr;  // identity, also after the source is gone
    std::shared_ptr<SoundClip> clip;
    double position = 0;  // frames into the clip (fractional with pitch)
    float volumeScale = 1;
    bool oneShot = false;
  };
  void Process(float* out, size_t frames);  // out may be null: advance only
  void Limit(float* out, size_t frames);

  std::vector<Voice> voices_;
  std::map<std::string, int> startCounts_;
  float listenerVolume_ = 1;
  double pendingFrames_ = 0;  // fractional frames carried between frames
  uint32_t device_ = 0;       // SDL audio device id, 0 when silent
  bool sdlAudioInit_ = false;
  bool paused_ = false;
  std::vector<float> scratch_;
  std::vector<float>* capture_ = nullptr;
  float limiterGain_ = 1;
  uint64_t clipped_ = 0;
};

}  // namespace engine
