/*
 * Spawns near-miss effects one after another and counts, by clip name, which sounds the audio
 * system played. The effects find their sources and clips through the audio manager and the sniper
 * manager, so the rig sets up both before the first miss. A static flag decides whether metal
 * impacts can take the place of the ordinary near miss.
 */
#include "game/player/body/MissedEffect.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/level/sniper/SniperModeManager.h"
#include "tests/support/SimHarness.h"

namespace {

// The audio manager's two near-miss sources with one ordinary clip, and the
// sniper manager's metal and ricochet clips.
struct MissRig {
  eng::test::SimHarness h;

  MissRig() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& a = h.world().create("Audio Manager");
    AudioManager& audio = a.addComponent<AudioManager>();
    for (int i = 0; i < 2; ++i) {
      eng::AudioSource& s = h.world().create("Near Miss", &a.transform()).addComponent<eng::AudioSource>();
      // Keeps the sources silent until an effect uses them.
      s.playOnAwake = false;
      audio.enemyBulletMissedSfxAudioSources.emplace_back(&s);
    }
    audio.enemyBulletMissedSfxAudioClips = {eng::AudioClip("whizz", 0.3f)};
    SniperModeManager& sniper = h.world().create("Sniper").addComponent<SniperModeManager>();
    SniperModeManager::instance = &sniper;
    sniper.heliMetalBulletImpactAudioClips = {eng::AudioClip("metal", 0.3f)};
    sniper.bulletBounceDivertAudioClips = {eng::AudioClip("ricochet", 0.3f)};
  }
  // Spawns the misses 30 frames apart. That is half a second, longer than the 0.3 s clips, so one
  // sound is over before the next begins. The result is the total of ordinary near misses since
  // the rig was made, not just those of this call.
  int misses(int count) {
    for (int i = 0; i < count; ++i) {
      h.world().create("Miss").addComponent<MissedEffect>();
      h.frames(30);
    }
    return h.world().system<eng::AudioSystem>().timesPlayed("whizz");
  }
  int metal() { return h.world().system<eng::AudioSystem>().timesPlayed("metal"); }
};

}  // namespace

TEST(MissedEffect, a_miss_plays_an_ordinary_near_miss_outside_helicopter_levels) {
  MissRig rig;
  EXPECT_EQ(rig.misses(10), 10);
  EXPECT_EQ(rig.metal(), 0);
}

TEST(MissedEffect, on_a_helicopter_level_some_misses_ring_on_metal) {
  MissRig rig;
  MissedEffect::isHeliMode = true;
  const int ordinary = rig.misses(40);
  // The choice varies from miss to miss, so each kind only has to pass a low bound. The sum must
  // still be exact: every miss plays one of the two, never both or neither.
  EXPECT_GT(rig.metal(), 5);
  EXPECT_GT(ordinary, 5);
  EXPECT_EQ(rig.metal() + ordinary, 40);
}
