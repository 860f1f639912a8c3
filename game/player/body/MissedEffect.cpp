/*
 * Plays one impact sound through the AudioManager on start. In helicopter mode a random draw above
 * 0.5 picks the metal sound; a lower draw or a missing SniperModeManager falls through to the
 * ordinary one.
 */
#include "game/player/body/MissedEffect.h"

#include "engine/core/Random.h"
#include "game/core/AudioManager.h"
#include "game/level/sniper/SniperModeManager.h"

void MissedEffect::start() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (isHeliMode && eng::Random::value() > 0.5f) {
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) {
      audio->playRandomEnemyBulletImpaceAudioForHeliMetal(sniper->heliMetalBulletImpactAudioClips,
                                                           sniper->bulletBounceDivertAudioClips);
      return;
    }
  }
  audio->playRandomEnemyBulletImpaceAudio();
}
