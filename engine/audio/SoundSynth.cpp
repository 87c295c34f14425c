/*
 * Computes tones sample by sample and wraps them in mono clips. Render is the core: for each frame
 * it bends the pitch, reads the waveform at a running phase and scales it by volume and Envelope.
 * Make wraps one tone, Sequence sums several at their start times, and Chain works out start times
 * and hands them to Sequence.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

float Envelope(const SynthParams& p, float t, float duration) {
  float a = std::max(0.f, p.attack), d = std::max(0.f, p.decay), r = std::max(0.f, p.release);
  // Squeeze the stages into a short tone rather than overrun it.
  float total = a + d + r;
  // With attack 0.1, decay 0.1, release 0.2 and duration 0.2 the total is 0.4, so k is 0.5 and the
  // stages become 0.05, 0.05 and 0.1.
  if (total > duration && total > 0) {
    float k = duration / total;
    a *= k;
    d *= k;
    r *= k;
  }
  float s = std::clamp(p.sustain, 0.f, 1.f);
  float level;
  // A zero attack or decay fails its comparison, so neither division sees a zero.
  if (t < a) level = t / a;
  else if (t < a + d) level = 1.f - (1.f - s) * ((t - a) / d);
  else level = s;
  float releaseStart = duration - r;
  if (r > 0 && t > releaseStart) level *= std::max(0.f, (duration - t) / r);
  return level;
}

}  // namespace

float SoundSynth::NoteFrequency(float semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

std::vector<float> SoundSynth::Render(const SynthParams& p) {
  const float rate = float(SoundClip::kSampleRate);
  float duration = std::max(0.f, p.duration);
  size_t frames = size_t(std::lround(double(duration) * rate));
  std::vector<float> out(frames);
  float f0 = std::max(1.f, p.frequency);
  float f1 = p.frequencyEnd > 0 ? p.frequencyEnd : f0;
  float duty = std::clamp(p.dutyCycle, 0.05f, 0.95f);
  float vol = std::clamp(p.volume, 0.f, 1.f);
  // The xorshift below would stay at 0 forever from 0, so seed 0 gives the same noise as seed 1.
  uint32_t rng = p.seed ? p.seed : 1;
  float noise = 0;
  double phase = 0;  // in periods
  int lastNoiseStep = -1;
  for (size_t i = 0; i < frames; ++i) {
    float t = float(i) / rate;
    float u = duration > 0 ? t / duration : 0;
    // An even sweep in musical pitch: from 440 to 880 Hz the midpoint is about 622 Hz, not 660.
    float f = f0 * std::pow(f1 / f0, u);
    if (p.vibratoDepth != 0 && p.vibratoRate > 0)
      f *= std::pow(2.f, p.vibratoDepth * std::sin(glm::two_pi<float>() * p.vibratoRate * t) / 12.f);
    float x = float(phase - std::floor(phase));
    float v = 0;
    switch (p.waveform) {
      case Waveform::Sine: v = std::sin(glm::two_pi<float>() * x); break;
      case Waveform::Square: v = x < duty ? 1.f : -1.f; break;
      case Waveform::Saw: v = 2.f * x - 1.f; break;
      case Waveform::Triangle: v = x < 0.5f ? 4.f * x - 1.f : 3.f - 4.f * x; break;
      case Waveform::Noise: {
        // A new random level eight times a period: higher "frequency" is brighter noise.
        int step = int(std::floor(phase * 8));
        if (step != lastNoiseStep) {
          lastNoiseStep = step;
          rng ^= rng << 13;
          rng ^= rng >> 17;
          rng ^= rng << 5;
          noise = float(rng) / 2147483648.f - 1.f;
        }
        v = noise;
        break;
      }
    }
    out[i] = v * vol * Envelope(p, t, duration);
    // Summing the phase keeps the wave continuous while f changes; at 441 Hz each frame adds 0.01
    // of a period.
    phase += double(f) / rate;
  }
  return out;
}

std::shared_ptr<SoundClip> SoundSynth::Make(const SynthParams& params, std::string name) {
  return SoundClip::FromFloat(std::move(name), Render(params), 1);
}

std::shared_ptr<SoundClip> SoundSynth::Sequence(const std::vector<SynthNote>& notes, std::string name) {
  const double rate = SoundClip::kSampleRate;
  std::vector<float> mix;
  for (const SynthNote& n : notes) {
    std::vector<float> tone = Render(n.params);
    size_t offset = size_t(std::lround(std::max(0.0, double(n.start)) * rate));
    if (mix.size() < offset + tone.size()) mix.resize(offset + tone.size(), 0.f);
    for (size_t i = 0; i < tone.size(); ++i) mix[offset + i] += tone[i];
  }
  // Layered tones can sum beyond full scale; the peaks are cut here.
  for (float& s : mix) s = std::clamp(s, -1.f, 1.f);
  return SoundClip::FromFloat(std::move(name), std::move(mix), 1);
}

std::shared_ptr<SoundClip> SoundSynth::Chain(const std::vector<SynthParams>& tones, float gap, std::string name) {
  std::vector<SynthNote> notes;
  float t = 0;
  for (const SynthParams& p : tones) {
    notes.push_back({p, std::max(0.f, t)});
    // Two tones of 0.2 s start at 0 and 0.3 with gap 0.1, or at 0 and 0.15 with gap -0.05.
    t = std::max(0.f, t) + std::max(0.f, p.duration) + gap;
  }
  return Sequence(notes, std::move(name));
}

}  // namespace engine
