/*
 * Forwards the static volume calls to the current engine's AudioSystem, which holds the value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::Volume() { return Engine::Current().System<AudioSystem>().ListenerVolume(); }
void AudioListener::SetVolume(float volume) { Engine::Current().System<AudioSystem>().SetListenerVolume(volume); }

}  // namespace engine
