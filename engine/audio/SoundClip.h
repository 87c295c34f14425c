#pragma once
// A sound in memory: interleaved float PCM, mono or stereo, normally at 44100 Hz. Shared by the
// sources that play it (std::shared_ptr), immutable once made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundClip {
 public:
  static constexpr int kSampleRate = 44100;  // Hz, the mixer's rate

  // `samples` interleaved, values in -1..1; channels 1 or 2 (others are refused as empty).
  SoundClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = kSampleRate);
  static std::shared_ptr<SoundClip> FromFloat(std::string name, std::vector<float> samples, int channels = 1,
                                              int sampleRate = kSampleRate);
  static std::shared_ptr<SoundClip> FromInt16(std::string name, const int16_t* samples, size_t count,
                                              int channels = 1, int sampleRate = kSampleRate);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  size_t Frames() const { return channels_ ? samples_.size() / size_t(channels_) : 0; }
  float Length() const { return sampleRate_ > 0 ? float(Frames()) / float(sampleRate_) : 0.f; }  // seconds
  const std::vector<float>& Samples() const { return samples_; }
  // One channel of one frame; a mono clip answers the same for both channels.
  float Sample(size_t frame, int channel) const;
  // Largest absolute sample value (0..1).
  float Peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = kSampleRate;
};

}  // namespace engine
