/*
 * Forwards each static call to the audio system of whichever world is current at that moment, so
 * no listener object is needed to use them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioListener::setPaused(bool paused) { World::current().system<AudioSystem>().setListenerPaused(paused); }
bool AudioListener::isPaused() { return World::current().system<AudioSystem>().listenerPaused(); }
void AudioListener::setVolume(float volume) { World::current().system<AudioSystem>().setListenerVolume(volume); }
float AudioListener::volume() { return World::current().system<AudioSystem>().listenerVolume(); }

}  // namespace eng
