/*
 * Mixes the playing voices into stereo and hands the result to an SDL device, a capture buffer or
 * nobody. Start adds voices; OnAnimate turns elapsed real time into a number of frames and calls
 * Process, which advances the voices, mixes and limits them when given a buffer, and drops the
 * finished ones. RenderMix and Advance drive the same Process, so they move the same voices on.
 * Voices are matched to a source by owner address, while the Ref tells whether that source still
 * exists.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kRate = SoundClip::kSampleRate;
constexpr double kMaxQueued = 0.15;  // seconds of sound kept queued on the device at most
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { CloseDevice(); }

void AudioSystem::OnShutdown() { CloseDevice(); }

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "), sound is silent");
      return false;
    }
    // Remembers that the audio subsystem was started here, so CloseDevice does not shut down one
    // that was already running.
    sdlAudioInit_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = SoundClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread: no locking, no drift from the voices
  SDL_AudioSpec have{};
  // With no format changes allowed (the last 0), SDL converts from the requested format itself, so
  // the mix need not look at what it got.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Info(std::string("Audio: no output device (") + SDL_GetError() + "), sound is silent");
    if (sdlAudioInit_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      sdlAudioInit_ = false;
    }
    return false;
  }
  // SDL opens a device paused; this starts it unless the application is in the background.
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void AudioSystem::CloseDevice() {
  // The device is closed before its subsystem. Clearing the id and the flag lets shutdown and the
  // destructor both call this.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (sdlAudioInit_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
  }
}

// clamp would let a NaN through, so values that are not finite become 0 first.
void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void AudioSystem::OnAnimate(const TimeState& time) {
  // The fraction left over is carried on, so sound keeps step with real time: 1/144 s is 306.25
  // frames, so 306 are mixed and 0.25 waits for the next call.
  pendingFrames_ += double(time.realDeltaTime) * kRate;
  auto frames = size_t(std::floor(pendingFrames_));
  pendingFrames_ -= double(frames);
  // Voices count as activity, so WindowLoop does not fall to its resting rate while any remain.
  if (!voices_.empty())
    if (Engine* e = Engine::CurrentOrNull()) e->KeepAwake();
  if (frames == 0) return;
  // Nobody would hear the mix, so the voices only advance. A capture still gets it, even while
  // paused.
  if ((!device_ || paused_) && !capture_) {
    Process(nullptr, frames);
    return;
  }
  scratch_.assign(frames * kChannels, 0.f);
  Process(scratch_.data(), frames);
  if (capture_) capture_->insert(capture_->end(), scratch_.begin(), scratch_.end());
  if (!device_ || paused_) return;
  // A long hitch would pile up latency: drop what the device is behind on.
  double queued = double(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kChannels * kRate);
  if (queued > kMaxQueued) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, scratch_.data(), Uint32(scratch_.size() * sizeof(float)));
}

void AudioSystem::OnApplicationPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!device_) return;
  // Sound queued before the pause would otherwise be heard on return.
  if (paused) SDL_ClearQueuedAudio(device_);
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioSystem::RenderMix(float* out, size_t frames) {
  // Process adds to the buffer, so it has to start at zero.
  std::fill(out, out + frames * kChannels, 0.f);
  Process(out, frames);
}

std::vector<float> AudioSystem::RenderMix(size_t frames) {
  std::vector<float> out(frames * kChannels, 0.f);
  Process(out.data(), frames);
  return out;
}

void AudioSystem::Advance(double seconds) {
  if (seconds > 0) Process(nullptr, size_t(std::llround(seconds * kRate)));
}

void AudioSystem::Process(float* out, size_t frames) {
  for (Voice& v : voices_) {
    SoundSource* s = v.source.Get();
    if (!s || !v.clip) continue;
    const SoundClip& clip = *v.clip;
    const double total = double(clip.Frames());
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 moves 0.5, at pitch 2 it moves 1. A
    // negative pitch counts as 0.
    const double step = std::max(0.f, s->pitch) * double(clip.SampleRate()) / kRate;
    // One-shots ignore the source's loop flag. An empty clip never loops, which keeps fmod from
    // dividing by zero.
    const bool looping = !v.oneShot && s->loop && total > 0;
    if (!out) {
      v.position += step * double(frames);
      if (looping) v.position = std::fmod(v.position, total);
      continue;
    }
    const float gain = s->mute ? 0.f
                               : std::clamp(s->volume, 0.f, 1.f) * v.volumeScale *
                                     (s->ignoreListenerVolume ? 1.f : listenerVolume_);
    for (size_t i = 0; i < frames; ++i) {
      if (v.position >= total) {
        if (!looping) {
          // Adds the steps of the frames not mixed, so the position ends where the advance-only
          // path would put it.
          v.position += step * double(frames - i);  // past the end: finished
          break;
        }
        v.position = std::fmod(v.position, total);
      }
      // Blends two neighbouring frames: position 2.25 takes three quarters of frame 2 and a
      // quarter of frame 3. The last frame of a loop blends into frame 0.
      auto f = size_t(v.position);
      float frac = float(v.position - double(f));
      size_t g = f + 1 < clip.Frames() ? f + 1 : (looping ? 0 : f);
      for (int c = 0; c < kChannels; ++c) {
        float a = clip.Sample(f, c), b = clip.Sample(g, c);
        out[i * kChannels + size_t(c)] += (a + (b - a) * frac) * gain;
      }
      v.position += step;
    }
  }
  if (out) Limit(out, frames);
  // Finished voices and voices of sources that are gone.
  std::erase_if(voices_, [](const Voice& v) {
    const SoundSource* s = v.source.Get();
    if (!s || !v.clip) return true;
    bool looping = !v.oneShot && s->loop && v.clip->Frames() > 0;
    return !looping && v.position >= double(v.clip->Frames());
  });
}

void AudioSystem::Limit(float* out, size_t frames) {
  // Instant attack: a frame louder than the ceiling is scaled to it exactly, so no lookahead is
  // needed; the release is a one-pole return towards 1, slow enough not to pump on every blow.
  static const float release = float(1.0 - std::exp(-1.0 / (kLimiterRelease * kRate)));
  float g = limiterGain_;
  for (size_t i = 0; i < frames; ++i) {
    float* f = out + i * kChannels;
    float peak = 0;
    for (int c = 0; c < kChannels; ++c) peak = std::max(peak, std::abs(f[c]));
    g += (1.f - g) * release;
    // Tested after the release step, so the recovering gain cannot pass the ceiling. A peak of 1.9
    // at gain 1 gives 0.95 / 1.9 = 0.5; silence never reaches the division.
    if (peak * g > kLimiterCeiling) g = kLimiterCeiling / peak;
    for (int c = 0; c < kChannels; ++c) {
      float v = f[c] * g;
      // Written as a negation because every comparison with NaN is false.
      if (!(std::abs(v) < 1.f)) {  // full scale, or not a number: cut, and counted
        ++clipped_;
        v = std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f);
      }
      f[c] = v;
    }
  }
  // Kept between calls, so the gain does not jump where one block meets the next.
  limiterGain_ = g;
}

void AudioSystem::Start(SoundSource& source, std::shared_ptr<SoundClip> clip, float volumeScale, bool oneShot) {
  if (!clip) return;
  // A new main sound replaces the source's current one, while one-shots overlap.
  if (!oneShot)
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == &source && !v.oneShot; });
  Voice v;
  v.source = Ref<SoundSource>(&source);
  v.owner = &source;
  v.clip = std::move(clip);
  v.volumeScale = std::max(0.f, volumeScale);
  v.oneShot = oneShot;
  ++startCounts_[v.clip->Name()];
  voices_.push_back(std::move(v));
}

int AudioSystem::StartCount(const std::string& clipName) const {
  auto it = startCounts_.find(clipName);
  return it == startCounts_.end() ? 0 : it->second;
}

// Ends the source's one-shots as well as its main voice.
void AudioSystem::StopAll(const SoundSource& source) {
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == &source; });
}

bool AudioSystem::IsPlaying(const SoundSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.owner == &source && v.source && v.clip && v.position < double(v.clip->Frames());
  });
}

// Divides by the clip's own rate, so this is the place in the clip, not the time since it started.
float AudioSystem::MainTime(const SoundSource& source) const {
  for (const Voice& v : voices_)
    if (v.owner == &source && !v.oneShot && v.clip) return float(v.position / v.clip->SampleRate());
  return 0.f;
}

}  // namespace engine
