/*
 * Reads the stored setting once, in awake(), with 0 as the default for a missing key.
 */
#include "game/core/AudioDisale.h"


#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

void AudioDisale::awake() {
  if (eng::Prefs::getInt(PrefKeys::SoundsStatus, 0) != 0) return;
  if (auto* source = getComponent<eng::AudioSource>()) source->setEnabled(false);
}
