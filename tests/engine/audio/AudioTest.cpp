/*
 * Checks sound from synthesis to the final mix: rendered tones and sequences, clip conversion, and
 * sources playing in an Engine. The fixture gives one SoundSource a half-second clip; Play and
 * PlayOneShot start voices in the engine's AudioSystem, and both Engine::Step and RenderMix move
 * those voices on. Timing is therefore tested by stepping chosen amounts, and loudness by reading
 * the samples RenderMix returns. Clip and mix lengths are worked out at 44100 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sign changes in [from, to): twice the frequency of a clean tone, per the span.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Starts one past the beginning because each sample is compared with the one before it. Zero
  // counts as positive, so a tone that passes through an exact zero is counted once, not twice.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(SoundSynthTest, EveryWaveformHasTheAskedDurationAndStaysInRange) {
  struct Case {
    Waveform wave;
    float duration;
  };
  const Case cases[] = {{Waveform::Sine, 0.25f}, {Waveform::Square, 0.1f}, {Waveform::Saw, 1.f},
                        {Waveform::Triangle, 0.033f}, {Waveform::Noise, 0.5f}, {Waveform::Sine, 0.001f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.wave));
    SynthParams p;
    p.waveform = c.wave;
    p.duration = c.duration;
    p.volume = 0.6f;
    auto clip = SoundSynth::Make(p);
    // Lengths round to the nearest frame: 0.033 s is 1455.3 frames and gives 1455, and 0.001 s
    // gives 44. That is why Length may differ from the asked duration by up to a frame.
    EXPECT_EQ(clip->Frames(), size_t(std::lround(c.duration * 44100)));
    EXPECT_NEAR(clip->Length(), c.duration, 1.f / 44100);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_LE(clip->Peak(), 0.6f + 1e-6f);
    // The shortest clip has 44 frames, which leaves little room between its silent start and end,
    // so no lowest peak is asked of it.
    if (c.duration >= 0.01f) {
      EXPECT_GT(clip->Peak(), 0.2f);
    }
    // The envelope starts and ends in silence (no click).
    EXPECT_NEAR(clip->Samples().front(), 0.f, 1e-3f);
    EXPECT_LT(std::abs(clip->Samples().back()), 0.02f);
  }
}

TEST(SoundSynthTest, SweepRaisesThePitchAndNoiseIsRepeatable) {
  SynthParams p;
  p.frequency = 200;
  p.frequencyEnd = 800;
  p.duration = 1;
  p.sustain = 1;
  std::vector<float> s = SoundSynth::Render(p);
  size_t tenth = s.size() / 10;
  // Measures 0.1 to 0.2 s and 0.8 to 0.9 s, clear of both ends. The pitch rises by equal ratios:
  // 200 * 4^0.15 is about 246 Hz and 200 * 4^0.85 about 650 Hz. A straight-line sweep would give
  // 290 and 710 Hz, a ratio of 2.45, which falls outside the tolerance.
  int early = ZeroCrossings(s, tenth, 2 * tenth), late = ZeroCrossings(s, s.size() - 2 * tenth, s.size() - tenth);
  // About 246 Hz around 0.15 s and 649 Hz around 0.85 s: 2.6 times as many crossings.
  EXPECT_NEAR(double(late) / early, 2.64, 0.15);
  SynthParams n;
  n.waveform = Waveform::Noise;
  n.seed = 7;
  // The same seed has to give the same noise sample for sample; the seed is the one thing changed
  // for the differing render below.
  EXPECT_EQ(SoundSynth::Render(n), SoundSynth::Render(n));
  SynthParams other = n;
  other.seed = 8;
  EXPECT_NE(SoundSynth::Render(n), SoundSynth::Render(other));
}

TEST(SoundSynthTest, SequencesLayerAndChain) {
  SynthParams a;
  a.duration = 0.2f;
  SynthParams b = a;
  b.duration = 0.1f;
  // The first note ends at 0.2 s and the second runs from 0.3 to 0.4 s, so the whole lasts 0.4 s
  // and 0.25 s falls in the gap.
  auto layered = SoundSynth::Sequence({{a, 0}, {b, 0.3f}});
  EXPECT_EQ(layered->Frames(), size_t(std::lround(0.4 * 44100)));
  // The silent stretch between the two notes stays silent.
  EXPECT_EQ(layered->Sample(size_t(0.25 * 44100), 0), 0.f);
  auto chained = SoundSynth::Chain({a, b, a}, 0.05f);
  // 0.2 + 0.05 + 0.1 + 0.05 + 0.2 = 0.6: the gap goes between notes and not after the last one.
  EXPECT_EQ(chained->Frames(), size_t(std::lround(0.6 * 44100)));
  // No notes give a clip with zero frames, not a null pointer.
  EXPECT_EQ(SoundSynth::Sequence({})->Frames(), 0u);
  // Twelve steps up double the frequency, which puts note 0 at 440 Hz.
  EXPECT_NEAR(SoundSynth::NoteFrequency(12), 880.f, 1e-3f);
}

TEST(SoundClipTest, ConvertsInt16AndRefusesOddChannelCounts) {
  const int16_t pcm[] = {0, 16384, -32768, 32767};
  // The 4 counts single samples over both channels, so two channels make 2 frames.
  auto stereo = SoundClip::FromInt16("pcm", pcm, 4, 2);
  EXPECT_EQ(stereo->Frames(), 2u);
  // Samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes exactly -1.
  EXPECT_FLOAT_EQ(stereo->Sample(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(stereo->Sample(1, 0), -1.f);
  EXPECT_EQ(stereo->Sample(5, 0), 0.f);  // past the end is silence
  LogCapture log;
  // Three channels are refused with a warning that names the clip, and the caller still gets a
  // usable, empty clip.
  auto bad = SoundClip::FromFloat("bad", {0.1f, 0.2f, 0.3f}, 3);
  EXPECT_EQ(bad->Frames(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'"));
}

struct SoundSourceTest : ::testing::Test {
  Engine engine;
  SoundSource* source = nullptr;
  std::shared_ptr<SoundClip> halfSecond;
  void SetUp() override {
    SynthParams p;
    p.duration = 0.5f;
    halfSecond = SoundSynth::Make(p);
    source = engine.CreateObject("speaker")->AddComponent<SoundSource>();
    source->clip = halfSecond;
  }
};

TEST_F(SoundSourceTest, PlaysForItsClipLengthOfSteppedTime) {
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  engine.Step(0.25f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.25f, 1e-4f);
  // 0.25 + 0.24 = 0.49 s is just short of the half-second clip; the next 0.02 s passes its end.
  engine.Step(0.24f);
  EXPECT_TRUE(source->IsPlaying());
  engine.Step(0.02f);
  EXPECT_FALSE(source->IsPlaying());
  // A finished voice is removed from the system, so ended sounds do not pile up.
  EXPECT_EQ(engine.System<AudioSystem>().VoiceCount(), 0u);
}

TEST_F(SoundSourceTest, PlaybackFollowsRealTimeAndPitch) {
  engine.GetTime().timeScale = 0;  // paused game: sound still runs out
  source->pitch = 2;               // twice as fast: a quarter second
  source->Play();
  // At pitch 2, 0.2 s covers 0.4 s of the clip; the 0.06 s that follows brings it to 0.52 s, past
  // the end.
  engine.Step(0.2f);
  EXPECT_TRUE(source->IsPlaying());
  engine.Step(0.06f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, LoopStopAndDisable) {
  source->loop = true;
  source->Play();
  engine.Step(0.3f);
  engine.Step(0.3f);
  engine.Step(0.3f);
  EXPECT_TRUE(source->IsPlaying());
  // Three steps make 0.9 s, and one turn of the 0.5 s loop leaves 0.4 s.
  EXPECT_NEAR(source->Time(), 0.4f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  // A one-shot gets a voice of its own beside the one Play started, and disabling the source ends
  // both.
  source->PlayOneShot(halfSecond, 0.5f);
  EXPECT_EQ(engine.System<AudioSystem>().VoiceCount(), 2u);
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(engine.System<AudioSystem>().VoiceCount(), 0u);
  source->Play();  // a disabled source plays nothing
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, OneShotsLayerAndEndWithTheirClip) {
  SynthParams p;
  p.duration = 0.1f;
  source->PlayOneShot(SoundSynth::Make(p, "tick"));
  source->PlayOneShot(SoundSynth::Make(p, "tick"));
  // Play was never called, so one-shots alone are enough to make the source count as playing.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(engine.System<AudioSystem>().VoiceCount(), 2u);
  // Starts are counted by clip name, so two clips made separately under the same name add up.
  EXPECT_EQ(engine.System<AudioSystem>().StartCount("tick"), 2) << "the record of what started";
  engine.Step(0.11f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, PlayOnEnableAndDestroyStop) {
  auto* auto_ = engine.CreateObject("auto")->AddComponent<SoundSource>();
  auto_->clip = halfSecond;
  auto_->playOnEnable = true;
  // The component was enabled before playOnEnable was set, so it is switched off and on again to
  // make the flag take effect.
  auto_->SetEnabled(false);
  auto_->SetEnabled(true);
  EXPECT_TRUE(auto_->IsPlaying());
  engine.DestroyImmediate(&auto_->GetSceneObject());
  EXPECT_EQ(engine.System<AudioSystem>().VoiceCount(), 0u);
}

TEST_F(SoundSourceTest, ListenerAndSourceVolumeScaleTheMix) {
  auto peakOf = [&](float listener, float sourceVolume) {
    AudioListener::SetVolume(listener);
    source->volume = sourceVolume;
    // Each call plays the clip from its start, so the peaks compared all come from the same first
    // 4410 frames, a tenth of a second.
    source->Play();
    std::vector<float> mix = engine.System<AudioSystem>().RenderMix(4410);
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    return peak;
  };
  float full = peakOf(1, 1);
  // Guards the ratios below, which would hold trivially if the full mix were silent.
  ASSERT_GT(full, 0.1f);
  EXPECT_NEAR(peakOf(0.5f, 1), full * 0.5f, 1e-5f);
  EXPECT_NEAR(peakOf(1, 0.25f), full * 0.25f, 1e-5f);
  EXPECT_EQ(peakOf(0, 1), 0.f);
  source->ignoreListenerVolume = true;  // an interface sound over a muted pause
  EXPECT_NEAR(peakOf(0, 1), full, 1e-5f);
  source->ignoreListenerVolume = false;
  // Listener volume is clamped, so 3 reads back as 1.
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::Volume(), 1.f);
  // A silent mix still runs the clock: muted sound ends on time.
  AudioListener::SetVolume(0);
  source->Play();
  engine.Step(0.51f);
  EXPECT_FALSE(source->IsPlaying());
}

// Forty loud voices at once are turned down together under full scale, and the gain comes
// back once they have ended; a quiet mix is never touched.
TEST_F(SoundSourceTest, TheLimiterKeepsAnyNumberOfVoicesUnderFullScale) {
  auto& audio = engine.System<AudioSystem>();
  SynthParams p;
  p.waveform = Waveform::Square;
  p.volume = 0.8f;
  p.duration = 0.1f;
  auto loud = SoundSynth::Make(p, "loud");
  // Forty copies in step could add up to 40 * 0.8 = 32, so the gain has to fall to about 1/32 to
  // keep them under full scale.
  for (int i = 0; i < 40; ++i) source->PlayOneShot(loud);
  std::vector<float> mix = audio.RenderMix(2205);
  EXPECT_LT(audio.LimiterGain(), 0.1f) << "forty voices of 0.8 turned down together";
  // The two halves make 4410 frames, the clip's whole 0.1 s. Rendering in two parts lets the gain
  // be read while the voices are still sounding.
  const std::vector<float> rest = audio.RenderMix(2205);
  mix.insert(mix.end(), rest.begin(), rest.end());
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, AudioSystem::kLimiterCeiling + 1e-6f);
  EXPECT_GT(peak, AudioSystem::kLimiterCeiling * 0.9f) << "turned down to the ceiling, not to silence";
  // The peak must come down through the gain, not by cutting samples off at the limit.
  EXPECT_EQ(audio.ClippedSamples(), 0u);
  audio.RenderMix(44100);  // a second of silence: the gain recovers
  EXPECT_GT(audio.LimiterGain(), 0.95f);
}

TEST_F(SoundSourceTest, MixIsStereoAndMonoGoesToBothSides) {
  source->Play();
  std::vector<float> mix = engine.System<AudioSystem>().RenderMix(1000);
  ASSERT_EQ(mix.size(), 2000u);
  // Left and right alternate in the mix: frame i lies at 2i and 2i + 1, which is why 1000 frames
  // fill 2000 samples.
  for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(mix[2 * i], mix[2 * i + 1]);
  EXPECT_NEAR(source->Time(), 1000.f / 44100, 1e-6f);
}

}  // namespace
