// The hazards of the world pieces acting on the player in its volumes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/DamageZone.h"
#include "game/player/body/ElevatorCrushCollider.h"
#include "game/player/body/InstantDeathCollider.h"
#include "game/player/npc/AI.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/npc/LocationDamage.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::box;
using player_test::Rig;

// The first point goes within 0.1 s of standing in the zone. Later checks are timed from
// timeLastDamaged and not from the start of the test, so the exact step of the first contact does
// not shift them.
TEST(DamageZone, standing_in_it_costs_one_health_every_1_75_s) {
  Rig r;
  box(r.world, "Zone", {0, 1, 0}, {3, 2, 3}, true).addComponent<DamageZone>();
  r.run(0.1);
  ASSERT_FLOAT_EQ(r.player->hitPoints, 99.0f);
  const float first = r.player->timeLastDamaged;
  // Runs frames until the clock reaches the given time after the first loss, then reads the
  // health. The clock only moves forward, so the calls must ask for rising times.
  const auto at = [&](float t) {
    while (eng::Time::time() < first + t) r.h.frames(1);
    return r.player->hitPoints;
  };
  EXPECT_FLOAT_EQ(at(1.7f), 99.0f);
  EXPECT_FLOAT_EQ(at(1.8f), 98.0f);
  // With losses at 0, 1.75 and 3.5 s, the readings at 3.45 and 3.55 s stand 0.05 s either side of
  // the third one.
  EXPECT_FLOAT_EQ(at(3.45f), 98.0f);
  EXPECT_FLOAT_EQ(at(3.55f), 97.0f);
}

TEST(InstantDeathCollider, an_invulnerable_player_still_dies_and_a_loose_body_is_taken_away) {
  LevelSelectionHandlerV2::modeSelected = 3;
  // The pit reaches from y 0 to y 2, so a player starting at y 5 falls into it and enters the
  // volume during the run, as does the crate at x 2, inside the pit's edge at x 3.
  Rig r({0, 5, 0});
  box(r.world, "Pit", {0, 1, 0}, {6, 2, 6}, true).addComponent<InstantDeathCollider>();
  eng::GameObject& crate = box(r.world, "Crate", {2, 5, 0}, {0.5f, 0.5f, 0.5f});
  crate.addComponent<eng::Rigidbody>();
  r.player->invulnerable = true;
  r.run(1.5);
  EXPECT_FALSE(r.player->invulnerable);
  EXPECT_LT(r.player->hitPoints, 1.5f);
  EXPECT_FALSE(crate.activeSelf());
}

TEST(InstantDeathCollider, an_invulnerable_player_survives_a_volume_that_spares_it) {
  Rig r({0, 5, 0});
  // The fall is the same as in the test above, with killInvulnerable as the one setting changed on
  // the pit. Full health afterwards shows that the landing costs nothing either.
  box(r.world, "Pit", {0, 1, 0}, {6, 2, 6}, true).addComponent<InstantDeathCollider>().killInvulnerable = false;
  r.player->invulnerable = true;
  r.run(1.5);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 100.0f);
}

TEST(ElevatorCrushCollider, a_crush_rearms_only_after_the_player_has_been_out_for_more_than_a_second) {
  Rig r({10, 0, 0});
  box(r.world, "Crush", {0, 1, 0}, {3, 2, 3}, true).addComponent<ElevatorCrushCollider>();
  r.player->invulnerable = true;  // each crush is counted, none kills
  // Health cannot count the crushes of an invulnerable player, so the calls to update the health
  // bar on the hub stand in for them.
  const auto crushes = [&] { return r.hubCalls.count("updateHealthBar"); };
  // Places the player directly and then runs 0.1 s, so that the physics steps can report the entry
  // or the exit before the next line looks.
  const auto moveTo = [&](float x) {
    r.walker->transform().setPosition({x, 1, 0});
    r.run(0.1);
  };
  r.run(0.2);
  moveTo(0);
  EXPECT_EQ(crushes(), 1);
  moveTo(10);
  r.run(0.5);
  moveTo(0);  // back within a second
  EXPECT_EQ(crushes(), 1);
  // This exit comes about 0.8 s after the crush (0.1 + 0.1 + 0.5 + 0.1). The 1.2 s spent outside
  // afterwards do not help, because the moment of the exit decides whether the collider arms
  // again.
  moveTo(10);
  r.run(1.2);
  moveTo(0);  // the last exit came within the second; still spent
  EXPECT_EQ(crushes(), 1);
  r.run(1.0);
  moveTo(10);  // out more than a second after the crush: armed again
  r.run(0.2);
  moveTo(0);
  EXPECT_EQ(crushes(), 2);
}

TEST(DamageZone, a_package_character_zone_inside_takes_the_npc_damage_each_step) {
  Rig r({20, 0, 0});
  eng::GameObject* root = nullptr;
  CharacterDamage* health = nullptr;
  {
    eng::World::BuildScope scope(r.world);
    box(r.world, "Zone", {0, 1, 0}, {3, 2, 3}, true).addComponent<DamageZone>().NpcDamage = 2.0f;
    root = &r.world.create("Package Character");
    root->transform().setPosition({0, 1, 0});
    root->addComponent<AI>();
    health = &root->addComponent<CharacterDamage>();
    eng::GameObject& torso = box(r.world, "Torso", {0, 1, 0}, {0.5f, 1.0f, 0.5f});
    torso.setLayer(13);
    torso.transform().setParent(&root->transform(), true);
    torso.addComponent<eng::Rigidbody>().setKinematic(true);  // the ragdoll's bone
    torso.addComponent<LocationDamage>();
    eng::GameObject& other = box(r.world, "Crate", {0.8f, 1, 0}, {0.3f, 0.3f, 0.3f});
    other.addComponent<eng::Rigidbody>().setKinematic(true);
    other.addComponent<LocationDamage>();  // not on the characters' layer: untouched
  }
  const float before = health->hitPoints;
  r.run(0.1);
  // The number of physics steps in 0.1 s is left open: at least four must have hit, at 2 points
  // each. The remainder of zero then shows that the loss is made of whole hits of NpcDamage.
  EXPECT_LE(health->hitPoints, before - 2.0f * 4);
  EXPECT_FLOAT_EQ(std::fmod(before - health->hitPoints, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 100.0f) << "the player stands outside";
}

}  // namespace
