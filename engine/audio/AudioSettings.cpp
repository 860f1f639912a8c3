/*
 * Reads the audio clock from the current world's audio system.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

double AudioSettings::dspTime() { return World::current().system<AudioSystem>().dspTime(); }

}  // namespace eng
