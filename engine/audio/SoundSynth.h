#pragma once
// Makes effect clips from a few parameters, so the game's sounds (appear, merge, hit, shot, death,
// click, coin, win, lose, wheel) need no files: one tone with a frequency sweep and an ADSR
// envelope, and sequences that layer or chain such tones.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One synthesised tone.
struct SynthParams {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;      // Hz at the start
  float frequencyEnd = -1;    // Hz at the end (exponential sweep); negative: no sweep
  float duration = 0.2f;      // seconds, > 0
  float attack = 0.005f;      // seconds from silence to full level
  float decay = 0.05f;        // seconds from full level down to the sustain level
  float sustain = 0.7f;       // level 0..1 held until the release
  float release = 0.05f;      // seconds fading to silence at the end of the duration
  float volume = 0.5f;        // peak amplitude 0..1
  float dutyCycle = 0.5f;     // square wave: fraction of the period spent high, 0.05..0.95
  float vibratoDepth = 0;     // semitones of pitch wobble
  float vibratoRate = 0;      // Hz of the wobble
  uint32_t seed = 1;          // noise: the same seed makes the same sound
};

// A tone placed in a sequence.
struct SynthNote {
  SynthParams params;
  float start = 0;  // seconds from the start of the sequence
};

class SoundSynth {
 public:
  // A mono clip exactly round(duration * 44100) frames long.
  static std::shared_ptr<SoundClip> Make(const SynthParams& params, std::string name = "synth");
  // Tones mixed at their start times (overlapping ones layer); as long as the last one to end.
  static std::shared_ptr<SoundClip> Sequence(const std::vector<SynthNote>& notes, std::string name = "sequence");
  // Tones one after another, each `gap` seconds after the previous one ended (may be negative).
  static std::shared_ptr<SoundClip> Chain(const std::vector<SynthParams>& tones, float gap = 0,
                                          std::string name = "chain");
  // Equal-tempered pitch: semitones from A4 (440 Hz).
  static float NoteFrequency(float semitonesFromA4);

  // The raw samples of one tone (mono, 44100 Hz).
  static std::vector<float> Render(const SynthParams& params);
};

}  // namespace engine
