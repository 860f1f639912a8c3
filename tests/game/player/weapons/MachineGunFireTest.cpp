/*
 * Steps a simulated game and counts clip plays to pin down when a gun's looping fire sound runs.
 * The loop needs turnOffVektShootingSounds set on the hub, the static firstFireSound flag raised
 * by a shot, and a held fire button. Some tests set the first two by hand; the selection test lets
 * PlayerWeapons arm the loop, and the last one goes through touch input instead of calling the
 * button handlers. Play counts add up over a rig's life, so later expectations include earlier
 * starts.
 */
#include "game/player/weapons/MachineGunFire.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/TouchControls.h"
#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

namespace {

eng::AudioSystem& audio(WeaponRigFixture& rig) { return rig.world.system<eng::AudioSystem>(); }

// Holds fire for `frames` frames as the input sampler does: a button-down
// every held frame.
void holdFire(WeaponRigFixture& rig, int frames) {
  for (int i = 0; i < frames; ++i) {
    rig.fire->OnButtonDown();
    rig.h.frames(1);
  }
}

}  // namespace

TEST(MachineGunFire, an_armed_loop_starts_on_the_first_shot_of_a_hold_and_stops_with_a_tail_on_release) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.fire->setSoundForGun(2, 1.0f, 0.1f);
  // Setting the hub flag by hand skips the one-second delay that follows a weapon selection.
  rig.hub->turnOffVektShootingSounds = true;

  holdFire(rig, 5);
  EXPECT_FALSE(audio(rig).isPlaying("AK47 loop")) << "no shot yet";
  MachineGunFire::firstFireSound = true;  // the weapon fired
  holdFire(rig, 30);
  EXPECT_TRUE(audio(rig).isPlaying("AK47 loop"));
  EXPECT_EQ(audio(rig).timesPlayed("AK47 loop"), 1) << "one loop start per hold";
  EXPECT_EQ(audio(rig).timesPlayed("burst start"), 1);
  // Thirty frames at 60 per second last 0.5 s, so even with the longest gap of 0.2 s two impacts
  // fit, at 0.2 s and 0.4 s.
  EXPECT_GE(audio(rig).timesPlayed("impact"), 2) << "impacts every 0.1 to 0.2 s";

  // One release has to stop the clip, play the tail, clear the shot flag and reset audioIndex. A
  // flag left set would let the next hold start the loop before its first shot.
  rig.fire->OnButtonUp();
  rig.h.frames(1);
  EXPECT_FALSE(audio(rig).isPlaying("AK47 loop"));
  EXPECT_EQ(audio(rig).timesPlayed("burst tail"), 1);
  EXPECT_FALSE(MachineGunFire::firstFireSound);
  EXPECT_EQ(rig.fire->audioIndex, 0);

  // The next hold starts the loop again once it fires.
  MachineGunFire::firstFireSound = true;
  holdFire(rig, 3);
  EXPECT_EQ(audio(rig).timesPlayed("AK47 loop"), 2);
}

TEST(MachineGunFire, a_gun_with_its_own_shot_sounds_never_plays_the_loop_or_the_tail) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.hub->turnOffVektShootingSounds = false;
  MachineGunFire::firstFireSound = true;
  holdFire(rig, 20);
  rig.fire->OnButtonUp();
  rig.h.frames(1);
  EXPECT_EQ(audio(rig).timesPlayed("burst start"), 0);
  EXPECT_EQ(audio(rig).timesPlayed("burst tail"), 0);
  EXPECT_TRUE(MachineGunFire::firstFireSound) << "the release leaves the shot flag alone while the loop is off";
}

TEST(MachineGunFire, the_loop_is_silent_while_the_hud_is_off_and_stops_with_stop_all) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.fire->setSoundForGun(4, 1.0f, 0.1f);
  rig.hub->turnOffVektShootingSounds = true;
  rig.hub->isgamestarted = false;
  MachineGunFire::firstFireSound = true;
  holdFire(rig, 10);
  EXPECT_EQ(audio(rig).timesPlayed("Kriss Vector loop"), 0);
  // The shot flag is not raised again here: it outlived the silent hold, so two frames are enough
  // to start the loop.
  rig.hub->isgamestarted = true;
  holdFire(rig, 2);
  EXPECT_TRUE(audio(rig).isPlaying("Kriss Vector loop"));
  rig.fire->stopAll();
  rig.h.frames(1);
  EXPECT_FALSE(audio(rig).isPlaying("Kriss Vector loop"));
  EXPECT_FALSE(rig.fire->playGunSound);
}

TEST(MachineGunFire, selecting_a_loop_gun_arms_the_loop_one_second_later_and_an_own_sound_gun_never) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();

  rig.weapons->SelectWeapon(2);  // AK47 uses the loop
  // SelectWeapon loads the loop clip at once but defers the arming, so the hub flag is still false
  // straight after the call.
  EXPECT_FALSE(rig.hub->turnOffVektShootingSounds);
  EXPECT_EQ(rig.loopSource->clip().name(), "AK47 loop");
  EXPECT_FALSE(rig.zoomButton->activeSelf());
  EXPECT_TRUE(rig.grenadeButton2->activeSelf());
  MachineGunFire::firstFireSound = true;
  holdFire(rig, 50);  // within the first second the weapon's own shots play
  EXPECT_EQ(audio(rig).timesPlayed("AK47 loop"), 0);
  // The first 50 frames reach 0.83 s; these 20 bring the hold to 1.17 s, past the arming point.
  holdFire(rig, 20);
  EXPECT_TRUE(rig.hub->turnOffVektShootingSounds);
  EXPECT_EQ(audio(rig).timesPlayed("AK47 loop"), 1);
  rig.h.seconds(0.3);
  EXPECT_TRUE(rig.zoomButton->activeSelf());
  EXPECT_FALSE(rig.grenadeButton2->activeSelf());

  rig.weapons->SelectWeapon(3);  // Armsel plays its own shots
  rig.h.frames(1);
  EXPECT_FALSE(audio(rig).isPlaying("AK47 loop")) << "a selection releases the loop";
  EXPECT_EQ(audio(rig).timesPlayed("burst tail"), 1);
  // Waits beyond the one-second delay, so that a late arming for gun 3 would show up.
  rig.h.seconds(1.5);
  EXPECT_FALSE(rig.hub->turnOffVektShootingSounds);
}

TEST(MachineGunFire, the_guns_with_their_own_shot_sounds) {
  // Comparing the whole list catches a gun wrongly added as well as one left out.
  std::vector<int> own;
  for (int i = 0; i < 20; ++i)
    if (PlayerWeapons::playsOwnFireSound(i)) own.push_back(i);
  EXPECT_EQ(own, (std::vector<int>{0, 3, 5, 13, 14, 15, 18, 19}));
}

TEST(MachineGunFire, the_fire_button_drives_the_loop_through_the_input_sampler) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.fire->setSoundForGun(1, 1.0f, 0.1f);
  rig.hub->turnOffVektShootingSounds = true;
  MachineGunFire::firstFireSound = true;
  eng::TouchControls& touch = eng::TouchControls::current();
  touch.press("Fire");
  rig.h.frames(10);
  EXPECT_TRUE(audio(rig).isPlaying("FN Scar loop"));
  touch.release("Fire");
  rig.h.frames(2);
  EXPECT_FALSE(audio(rig).isPlaying("FN Scar loop"));
  EXPECT_EQ(audio(rig).timesPlayed("burst tail"), 1);
}
