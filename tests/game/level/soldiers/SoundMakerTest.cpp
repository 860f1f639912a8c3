/*
 * Makes one noise at the origin and checks by behaviour type which of two gunless soldiers goes to
 * investigate.
 */
#include "game/level/soldiers/SoundMaker.h"

#include <gtest/gtest.h>

#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

using soldier_test::Alone;

TEST(SoundMaker, the_soldiers_of_its_teams_within_its_radius_go_to_look) {
  Alone f;
  // About 7.1 m from the noise, inside its 15 m radius; the other is about 35.4 m away. Both are
  // on team 1, so only distance tells them apart.
  Soldier& near = f.idle({5, 0, 5});
  Soldier& far = f.idle({25, 0, 25});
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Noise");
    o.transform().setPosition({0, 0, 0});
    Marlowen::SoundMaker& noise = o.addComponent<Marlowen::SoundMaker>();
    noise.radius = 15.0f;
    noise.teamsThatShouldHear = {1};
  }
  f.h.seconds(0.5);
  EXPECT_NE(dynamic_cast<Marlowen::InvestigateSound*>(near.current()), nullptr);
  EXPECT_EQ(dynamic_cast<Marlowen::InvestigateSound*>(far.current()), nullptr);
}

}  // namespace
