// Timed deactivation: DisableIT waits in real time (game time in the sniper
// mode), switches its components on and turns its own object off; a
// deactivation ends the wait. Without a level hub there is no music to restart.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/DisableIT.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// Has no behaviour of its own; its enabled flag shows whether DisableIT has finished its wait.
class Marker : public eng::Behaviour {};

// Leaves the owner inactive and the component off. A test starts the wait itself with
// owner->setActive(true), after setting the mode, time scale or options it needs.
struct Rig {
  eng::test::SimHarness h;
  eng::GameObject* owner = nullptr;
  Marker* component = nullptr;
  DisableIT* it = nullptr;

  Rig() {
    eng::World& w = h.world();
    component = &w.create("Holder").addComponent<Marker>();
    component->setEnabled(false);
    owner = &w.create("Banner");
    owner->setActive(false);
    it = &owner->addComponent<DisableIT>();
    it->components = {component};
  }
};

TEST(DisableIT, defaults_turn_the_object_off_after_3_s_of_real_time_even_while_paused_and_skip_music_without_a_hub) {
  Rig s;
  LevelSelectionHandlerV2::modeSelected = 1;
  // Game time stands still for the whole test, so the wait can only end by real time. The checks
  // at 2.9 s and 3.1 s enclose the 3 s default.
  s.h.world().setTimeScale(0.0f);
  s.owner->setActive(true);
  s.h.seconds(2.9);
  EXPECT_TRUE(s.owner->activeSelf());
  EXPECT_FALSE(s.component->enabled());
  s.h.seconds(0.2);
  EXPECT_FALSE(s.owner->activeSelf());
  EXPECT_TRUE(s.component->enabled());
}

TEST(DisableIT, sniper_mode_waits_in_game_time) {
  Rig s;
  LevelSelectionHandlerV2::modeSelected = 3;
  s.owner->setActive(true);
  s.h.world().setTimeScale(0.0f);
  // Ten real seconds would be more than enough in the other modes. Here none of them count, and
  // the wait still needs its 3 s once the time scale is back at 1.
  s.h.seconds(10);
  EXPECT_TRUE(s.owner->activeSelf());
  s.h.world().setTimeScale(1.0f);
  s.h.seconds(3.1);
  EXPECT_FALSE(s.owner->activeSelf());
}

TEST(DisableIT, deactivation_cancels_and_reactivation_starts_over) {
  Rig s;
  // With the object staying on, the component's enabled flag is the sign that the wait has ended.
  s.it->disableOwnGameObject = false;
  s.owner->setActive(true);
  s.h.seconds(2);
  s.owner->setActive(false);
  s.h.seconds(2);
  EXPECT_FALSE(s.component->enabled());
  s.owner->setActive(true);
  // The owner has now been active for 2 + 2.9 = 4.9 s in all, more than the 3 s delay. The
  // component is still off because the second activation began a new wait.
  s.h.seconds(2.9);
  EXPECT_FALSE(s.component->enabled());
  s.h.seconds(0.2);
  EXPECT_TRUE(s.component->enabled());
  EXPECT_TRUE(s.owner->activeSelf()) << "disableOwnGameObject is off";
}

TEST(DisableIT, in_a_level_the_hubs_music_plays_again_at_0_3_unless_in_the_main_menu) {
  for (const bool mainMenu : {false, true}) {
    Rig s;
    eng::AudioSource* music = nullptr;
    {
      // Lets the hub wake only after its music source is set.
      eng::World::BuildScope scope(s.h.world());
      eng::GameObject& hubObject = s.h.world().create("Hub");
      AccessibleObjectsHandler& hub = hubObject.addComponent<AccessibleObjectsHandler>();
      music = &hubObject.addComponent<eng::AudioSource>();
      // The source starts silent, disabled and at full volume, so playing, enabled and 0.3 are all
      // changes made by DisableIT.
      music->playOnAwake = false;
      music->setClip(eng::AudioClip("level music", 60.0f));
      music->volume = 1.0f;
      music->setEnabled(false);
      hub.sfxData.musicAudioSource = music;
    }
    s.it->isMainMenu = mainMenu;
    s.owner->setActive(true);
    s.h.seconds(3.1);
    EXPECT_FALSE(s.owner->activeSelf());
    EXPECT_EQ(music->isPlaying(), !mainMenu) << "main menu " << mainMenu;
    EXPECT_EQ(music->enabled(), !mainMenu);
    EXPECT_FLOAT_EQ(music->volume, mainMenu ? 1.0f : 0.3f);
  }
}

TEST(DisableIT, switching_a_soldier_off_takes_its_detached_body_with_it) {
  Rig s;
  eng::GameObject* body = nullptr;
  {
    eng::World::BuildScope scope(s.h.world());
    body = &s.h.world().create("Soldier Body");
    Marlowen::AnimationScript& anim = s.owner->addComponent<Marlowen::AnimationScript>();
    anim.setEnabled(false);  // only its body link matters here
    anim.myAIBodyTransform = &body->transform();
  }
  // The handle turns false once the body is destroyed, whereas the raw pointer would dangle.
  eng::Handle<eng::GameObject> handle = body;
  s.owner->setActive(true);
  s.h.frames(1);
  ASSERT_TRUE(handle);
  // Switched off by hand after one frame, long before the 3 s are over, so the body goes because
  // of the deactivation and not the timer.
  s.owner->setActive(false);
  s.h.frames(1);
  EXPECT_FALSE(handle);
}

}  // namespace
