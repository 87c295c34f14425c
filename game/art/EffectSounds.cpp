/*
 * Turns a sound's name into a synthesised clip and keeps it for the current engine. Get looks in
 * the cache first and otherwise calls Make, which matches the name to a recipe of one or more Tone
 * parameter sets and lets SoundSynth render them. Recipes built with Sequence give each part its
 * own start time, so parts can overlap, while Chain takes the parts in order without times.
 * Nothing ties Names to the recipes: a new sound needs an entry in both.
 */
#include "game/art/EffectSounds.h"

#include <map>

#include "engine/audio/SoundSynth.h"
#include "game/framework/EngineOwned.h"

namespace {
using engine::SoundSynth;
using engine::SynthParams;
using engine::Waveform;

// `to` goes into frequencyEnd as given, -1 included; nothing here interprets it.
SynthParams Tone(Waveform w, float from, float to, float duration, float volume) {
  SynthParams p;
  p.waveform = w;
  p.frequency = from;
  p.frequencyEnd = to;
  p.duration = duration;
  p.volume = volume;
  // Keeps the fade-out within half the tone: a 0.04 s click gets 0.02 s, while tones of 0.16 s and
  // longer get the full 0.08 s.
  p.release = std::min(0.08f, duration * 0.5f);
  return p;
}
float Note(float semis) { return SoundSynth::NoteFrequency(semis); }

std::shared_ptr<engine::SoundClip> Make(const std::string& name) {
  if (name == "appear")
    return SoundSynth::Chain({Tone(Waveform::Triangle, Note(3), Note(7), 0.07f, 0.4f),
                              Tone(Waveform::Triangle, Note(10), Note(15), 0.1f, 0.35f)},
                             0, name);
  // Steps 3, 7, 10 and 15 are a major chord closed by its octave (3 + 12). Starts lie 0.07 s apart
  // and the short notes last 0.08 s, so each runs 0.01 s into the next; the last ends at 0.21 +
  // 0.25 = 0.46 s.
  if (name == "merge")
    return SoundSynth::Sequence({{Tone(Waveform::Square, Note(3), -1, 0.08f, 0.25f), 0.f},
                                 {Tone(Waveform::Square, Note(7), -1, 0.08f, 0.25f), 0.07f},
                                 {Tone(Waveform::Square, Note(10), -1, 0.08f, 0.25f), 0.14f},
                                 {Tone(Waveform::Triangle, Note(15), -1, 0.25f, 0.35f), 0.21f}},
                                name);
  if (name == "place") {
    auto thump = Tone(Waveform::Sine, 180, 70, 0.12f, 0.55f);
    auto dust = Tone(Waveform::Noise, 800, -1, 0.08f, 0.12f);
    // Both parts start at 0, so they are heard as one blow; the noise ends after 0.08 s and leaves
    // the last 0.04 s to the thump.
    return SoundSynth::Sequence({{thump, 0}, {dust, 0}}, name);
  }
  // A drop on another unit: two quick rising ticks, one for each unit that moves.
  if (name == "swap")
    return SoundSynth::Sequence({{Tone(Waveform::Triangle, Note(-2), Note(2), 0.06f, 0.3f), 0.f},
                                 {Tone(Waveform::Triangle, Note(5), Note(9), 0.06f, 0.3f), 0.07f}},
                                name);
  // A unit lifted off its slot: a short soft rise.
  if (name == "pick") return SoundSynth::Make(Tone(Waveform::Sine, 330, 560, 0.07f, 0.25f), name);
  // A drop back where the unit came from: a soft falling blip, nothing changed.
  if (name == "cancel") return SoundSynth::Make(Tone(Waveform::Sine, 520, 300, 0.1f, 0.3f), name);
  // A projectile landing: a duller thud than a blow.
  if (name == "impact") {
    auto thud = Tone(Waveform::Sine, 150, 60, 0.09f, 0.4f);
    auto grit = Tone(Waveform::Noise, 600, -1, 0.05f, 0.15f);
    return SoundSynth::Sequence({{thud, 0}, {grit, 0}}, name);
  }
  if (name == "hit") {
    auto crack = Tone(Waveform::Noise, 1000, -1, 0.07f, 0.35f);
    auto body = Tone(Waveform::Square, 220, 90, 0.1f, 0.2f);
    // The noise leads by 0.01 s, which gives the blow a sharp front before its pitched body.
    return SoundSynth::Sequence({{crack, 0}, {body, 0.01f}}, name);
  }
  if (name == "shot") return SoundSynth::Make(Tone(Waveform::Saw, 900, 250, 0.14f, 0.2f), name);
  if (name == "death")
    return SoundSynth::Chain({Tone(Waveform::Square, 330, 200, 0.12f, 0.22f), Tone(Waveform::Square, 200, 80, 0.25f, 0.22f)},
                             0, name);
  if (name == "click") return SoundSynth::Make(Tone(Waveform::Sine, 1200, 900, 0.04f, 0.35f), name);
  if (name == "coin")
    return SoundSynth::Chain({Tone(Waveform::Square, Note(14), -1, 0.06f, 0.2f), Tone(Waveform::Square, Note(19), -1, 0.16f, 0.2f)},
                             0, name);
  // The same four pitches as "merge", held longer: three of 0.12 s and a last one of 0.4 s.
  if (name == "win")
    return SoundSynth::Chain({Tone(Waveform::Triangle, Note(3), -1, 0.12f, 0.35f), Tone(Waveform::Triangle, Note(7), -1, 0.12f, 0.35f),
                              Tone(Waveform::Triangle, Note(10), -1, 0.12f, 0.35f), Tone(Waveform::Triangle, Note(15), -1, 0.4f, 0.4f)},
                             0.02f, name);
  if (name == "lose")
    return SoundSynth::Chain({Tone(Waveform::Triangle, Note(3), -1, 0.18f, 0.35f), Tone(Waveform::Triangle, Note(-1), -1, 0.18f, 0.35f),
                              Tone(Waveform::Triangle, Note(-6), Note(-8), 0.45f, 0.35f)},
                             0.03f, name);
  // One tick of the wheel (played once a segment): a short falling click that dies away at once.
  if (name == "wheel") {
    auto tick = Tone(Waveform::Triangle, 2000, 1100, 0.03f, 0.3f);
    // Set after Tone, which has already written a release of 0.015 s. Attack, decay and release
    // now add up to 0.026 s and fit inside the 0.03 s tick.
    tick.attack = 0.001f;
    tick.decay = 0.015f;
    tick.sustain = 0.15f;
    tick.release = 0.01f;
    return SoundSynth::Make(tick, name);
  }
  // No recipe matched; Get passes this null on to its caller.
  return nullptr;
}

}  // namespace

const std::vector<std::string>& EffectSounds::Names() {
  static const std::vector<std::string> names{"appear", "merge", "pick", "place", "swap", "cancel", "hit", "impact",
                                              "shot",   "death", "click", "coin", "win",  "lose",  "wheel"};
  return names;
}

std::shared_ptr<engine::SoundClip> EffectSounds::Get(const std::string& name) {
  // The cache belongs to the current engine, so clips are not shared between engines.
  auto& cache = PerEngine<EffectSounds, std::map<std::string, std::shared_ptr<engine::SoundClip>>>();
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  auto clip = Make(name);
  // A null for an unknown name is stored too, so asking again is answered from the cache. Callers
  // share the one clip, and a change to it would reach them all.
  cache[name] = clip;
  return clip;
}
