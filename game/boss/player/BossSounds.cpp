/*
 * Looks the sound table up at each call, so an effect requested while no table exists is dropped,
 * not queued.
 */
#include "game/boss/player/BossSounds.h"

#include "game/boss/flow/AudioManagerBossMode.h"

void playBossSfx(int effect) {
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get()) sounds->PlaySFX(effect);
}

void playBossSfx(int effect, eng::Vec3 position) {
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get()) sounds->PlaySFX(effect, position);
}
