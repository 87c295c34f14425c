/*
 * Passes playback on to the current engine's AudioSystem, handing it this source to identify its
 * voices; no playback state is kept here. Playing may create that system, whereas stopping and
 * querying only look it up.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem* Mixer(bool create) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  return create ? &e->System<AudioSystem>() : e->FindSystem<AudioSystem>();
}
}  // namespace

SoundSource::~SoundSource() {
  if (auto* m = Mixer(false)) m->StopAll(*this);
}

void SoundSource::OnEnable() {
  if (playOnEnable) Play();
}

void SoundSource::OnDisable() { Stop(); }
void SoundSource::OnDestroy() { Stop(); }

void SoundSource::Play() {
  // The engine sets live_ before it calls OnEnable, so Play() from playOnEnable already passes
  // this test.
  if (!IsActiveAndEnabled() || !clip) return;
  if (auto* m = Mixer(true)) m->Start(*this, clip, 1, false);
}

void SoundSource::Stop() {
  if (auto* m = Mixer(false)) m->StopAll(*this);
}

void SoundSource::PlayOneShot(std::shared_ptr<SoundClip> oneShot, float volumeScale) {
  if (!IsActiveAndEnabled() || !oneShot) return;
  if (auto* m = Mixer(true)) m->Start(*this, std::move(oneShot), volumeScale, true);
}

bool SoundSource::IsPlaying() const {
  auto* m = Mixer(false);
  return m && m->IsPlaying(*this);
}

float SoundSource::Time() const {
  auto* m = Mixer(false);
  return m ? m->MainTime(*this) : 0.f;
}

}  // namespace engine
