/*
 * Builds clips from float or 16-bit samples and reads them back. Both factories go through the
 * constructor, which checks the format; a refused clip ends up empty but with a usable channel
 * count and rate.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SoundClip::SoundClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0) {
    Log::Warning("SoundClip '" + name_ + "': expected 1 or 2 channels and a positive rate, got " +
                 std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz");
    channels_ = 1;
    sampleRate_ = kSampleRate;
    return;
  }
  samples_ = std::move(samples);
  // Frames() and Sample() count in whole frames, so a stereo clip given 7 samples keeps 6.
  samples_.resize(samples_.size() - samples_.size() % size_t(channels_));  // whole frames only
}

std::shared_ptr<SoundClip> SoundClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int sampleRate) {
  return std::make_shared<SoundClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<SoundClip> SoundClip::FromInt16(std::string name, const int16_t* samples, size_t count, int channels,
                                                int sampleRate) {
  std::vector<float> f(count);
  // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  for (size_t i = 0; i < count; ++i) f[i] = float(samples[i]) / 32768.f;
  return FromFloat(std::move(name), std::move(f), channels, sampleRate);
}

float SoundClip::Sample(size_t frame, int channel) const {
  // Reading past the end gives silence instead of reaching outside the vector.
  if (frame >= Frames()) return 0;
  int c = channels_ == 1 ? 0 : std::clamp(channel, 0, 1);
  // Samples are interleaved: frame 3, channel 1 of a stereo clip is sample 7.
  return samples_[frame * size_t(channels_) + size_t(c)];
}

float SoundClip::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

}  // namespace engine
