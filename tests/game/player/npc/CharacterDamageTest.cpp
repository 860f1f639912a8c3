/*
 * Follows damage through a character: a body zone scales a hit and passes it to the character's
 * health, which decides on backstabs, on turning against the player and on death. The later tests
 * go the other way and let the character's attack and AI hurt the player. Hits on the character
 * are handed straight to ApplyDamage, so aim plays no part. Objects are put together while
 * r.building is open, and it is closed before the first frame runs. The AI tests also need a
 * navigation mesh, laid before the character is made.
 */
#include "game/player/npc/CharacterDamage.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/nav/Map.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/npc/AI.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/npc/NPCAttack.h"
#include "game/player/npc/NPCRegistry.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPickup.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

// Plain pointers into the world, which owns the components; they must not be used once the
// character is destroyed. A character from walker() has no head zone, so head stays null there.
struct Character {
  AI* ai = nullptr;
  CharacterDamage* health = nullptr;
  LocationDamage* head = nullptr;
};

// A package character with a head zone, 6 m in front of the player.
Character character(Range& r, eng::Vec3 at = {0, 1, 6}) {
  r.building.emplace(r.world);
  eng::GameObject& root = r.prop("Package Character", at, 13, {0.6f, 1.8f, 0.6f});
  root.transform().setRotation(eng::math::lookRotation({0, 0, -1}));
  Character c;
  c.ai = &root.addComponent<AI>();
  c.health = &root.addComponent<CharacterDamage>();
  eng::GameObject& head = r.prop("Head", at + eng::Vec3(0, 0.75f, 0), 13, {0.25f, 0.25f, 0.25f});
  // The head is placed in world space, 0.75 m above the root's centre, and keeps that place when
  // it becomes a child. The parent link lets its zone pass damage on to the health on the root.
  head.transform().setParent(&root.transform(), true);
  c.head = &head.addComponent<LocationDamage>();
  c.head->damageMultiplier = 3.0f;
  c.head->headShot = eng::AudioClip("headshot", 0.4f);
  r.building.reset();
  r.h.frames(1);
  return c;
}

// Sends a hit through the zone as the player's weapon would: from the camera, with the weapon's
// transform and with the player flag set. That flag separates it from the plain hits that the zone
// does not scale.
void playerHit(Range& r, LocationDamage& zone, float damage, bool explosion = false) {
  zone.ApplyDamage(damage, {0, 0, 1}, r.camera->transform().position(), &r.weapon->transform(), true, explosion);
}

}  // namespace

// The head multiplies by 3, so the player's 10 costs 30 (100 to 70), while the same 10 without the
// player flag costs 10 (70 to 60).
TEST(LocationDamage, a_player_hit_is_scaled_by_the_zone_and_other_hits_pass_unchanged) {
  Range r;
  Character c = character(r);
  playerHit(r, *c.head, 10.0f);
  EXPECT_FLOAT_EQ(c.health->hitPoints, 70.0f);
  c.head->ApplyDamage(10.0f, {0, 0, 1}, {0, 1, 0}, nullptr, false, false);
  EXPECT_FLOAT_EQ(c.health->hitPoints, 60.0f);
}

TEST(LocationDamage, a_killing_shot_from_near_plays_the_headshot_clip_once) {
  Range r;
  Character c = character(r);
  // 40 times the head's 3 is 120, more than the full 100, so one shot kills. The second shot
  // strikes a character that is already dead and must not play the clip again.
  playerHit(r, *c.head, 40.0f);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("headshot"), 1);
  EXPECT_LE(c.health->hitPoints, 0.0f);
  playerHit(r, *c.head, 40.0f);
  EXPECT_EQ(r.world.system<eng::AudioSystem>().timesPlayed("headshot"), 1);
}

// The share is taken before the hit is subtracted. The first hit finds 100 and leaves 60, so
// nothing happens yet; the second finds 60, which is below 65, and sets off the reaction.
TEST(CharacterDamage, below_0_65_of_its_health_a_character_turns_on_the_player_who_hurt_it) {
  Range r;
  Character c = character(r);
  c.health->ApplyDamage(40.0f, {0, 0, 1}, {0, 1, 0}, &r.weapon->transform(), true, false, nullptr, 0.0f);
  EXPECT_FALSE(c.ai->playerAttacked) << "still above 0.65 when the hit came";
  c.health->ApplyDamage(10.0f, {0, 0, 1}, {0, 1, 0}, &r.weapon->transform(), true, false, nullptr, 0.0f);
  EXPECT_TRUE(c.ai->playerAttacked);
  EXPECT_EQ(c.ai->target.get(), &r.bodyObject->transform());
  EXPECT_TRUE(c.ai->hostileToPlayer());
}

// The amounts are those of the test above, so the health condition is met again. Here the
// explosion flag is set and the player flag is clear, and no target is taken.
TEST(CharacterDamage, a_blast_never_makes_a_character_turn_on_anyone) {
  Range r;
  Character c = character(r);
  c.health->ApplyDamage(40.0f, {}, {0, 1, 0}, &r.weapon->transform(), false, true, nullptr, 0.0f);
  c.health->ApplyDamage(10.0f, {}, {0, 1, 0}, &r.weapon->transform(), false, true, nullptr, 0.0f);
  EXPECT_FALSE(c.ai->target);
}

TEST(CharacterDamage, a_melee_hit_from_behind_is_a_backstab_of_32_times_the_damage) {
  Range r;
  Character c = character(r);
  // A backstab needs both the weapon's swing delay and playerIsBehind set up here. 2 x 32 = 64 is
  // then taken from 100, which leaves 36.
  r.weapon->meleeSwingDelay = 0.4f;
  c.ai->playerIsBehind = true;
  c.health->ApplyDamage(2.0f, {0, 0, 1}, {0, 1, 0}, &r.weapon->transform(), true, false, nullptr, 0.0f);
  EXPECT_FLOAT_EQ(c.health->hitPoints, 36.0f);
}

TEST(CharacterDamage, at_death_the_body_is_replaced_the_gun_dropped_and_both_go_after_their_stay_times) {
  Range r;
  r.world.defineTemplate("Test Dead Body", [](eng::World& w) -> eng::GameObject& { return w.create("Dead Body"); });
  r.world.defineTemplate("Test Dropped Gun", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& gun = w.create("Dropped Gun");
    gun.addComponent<WeaponPickup>();
    return gun;
  });
  eng::GameObject& manager = r.world.create("NPC Manager");
  NPCRegistry& registry = manager.addComponent<NPCRegistry>();
  Character c = character(r);
  ASSERT_EQ(registry.Npcs.size(), 1u);
  c.health->deadReplacement = "Test Dead Body";
  c.health->gunItem = "Test Dropped Gun";
  c.health->bodyStayTime = 2.0f;
  c.health->gunStayTime = 1.0f;
  int died = 0;
  c.health->onDie.addListener([&died] { ++died; });
  // A handle turns false when its object is destroyed, so it can be tested after the death where a
  // plain pointer would dangle.
  eng::Handle<eng::GameObject> who = &c.ai->gameObject();

  // 150 exceeds the full health. The event fires and the registry entry goes inside this call,
  // while the character's own object is checked for removal a frame later.
  c.health->ApplyDamage(150.0f, {0, 0, 1}, {0, 1, 0}, &r.weapon->transform(), true, false, nullptr, 0.0f);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(registry.Npcs.empty());
  r.h.frames(1);
  EXPECT_FALSE(who);
  eng::Handle<eng::GameObject> body = r.world.find("Dead Body");
  eng::Handle<eng::GameObject> gun = r.world.find("Dropped Gun");
  ASSERT_TRUE(body);
  ASSERT_TRUE(gun);
  // 1.2 s lies between the gun's stay of 1 s and the body's of 2 s; one more second takes the
  // clock past both.
  r.h.seconds(1.2);
  EXPECT_FALSE(gun);
  EXPECT_TRUE(body);
  r.h.seconds(1.0);
  EXPECT_FALSE(body);
}

TEST(NPCAttack, a_shot_at_the_player_costs_it_damage_to_twice_the_damage) {
  Range r;
  Character c = character(r);
  NPCAttack& gun = c.ai->gameObject().addComponent<NPCAttack>();
  gun.damage = 10.0f;
  gun.inaccuracy = 0.0f;
  // Firing uses the last place where the target was seen. It is set by hand, so the shot does not
  // depend on the AI having noticed the player first.
  c.ai->lastVisibleTargetPosition = r.bodyObject->transform().position();
  r.h.frames(1);
  const float before = r.player->hitPoints;
  gun.Fire();
  EXPECT_LE(before - r.player->hitPoints, 20.0f);
  EXPECT_GE(before - r.player->hitPoints, 10.0f);
  // No frame runs between the two calls, so fireRate cannot have passed and the total must stay
  // within one shot's maximum of 2 x 10.
  gun.Fire();
  EXPECT_LE(before - r.player->hitPoints, 20.0f) << "the next shot waits fireRate";
}

namespace {

// A floor with a navigation mesh under the player's range.
void navFloor(Range& r) {
  // The box is 0.5 m thick and centred at y -0.25, so its top is at y 0. It reaches from z -5 to z
  // 25, under both the player and the character. The function returns void because ASSERT_TRUE
  // needs that, and a failure leaves this function alone, not the test that called it.
  eng::MapLoad load = eng::Map::parse(R"({"name": "npc_floor",
    "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
    "boxes": [{"name": "NavFloor", "position": [0, -0.25, 10], "size": [30, 0.5, 30]}]})",
                                      "npc_floor.json");
  ASSERT_TRUE(load.map) << load.error;
  load.map->build(r.world);
}

// The mesh is built first, so that the agent has ground to stand on when it is created. The root
// sits at floor height, which is why the capsule's centre is raised by 0.9 m. No frame is run
// here, so a test can still change settings before the AI starts.
Character walker(Range& r, int faction) {
  navFloor(r);
  r.building.emplace(r.world);
  eng::GameObject& root = r.world.create("Package Character");
  root.setLayer(13);
  root.transform().setPositionAndRotation({0, 0, 10}, eng::math::lookRotation({0, 0, -1}));
  root.addComponent<eng::CapsuleCollider>().setCenter({0, 0.9f, 0});
  root.addComponent<eng::NavMeshAgent>();
  Character c;
  c.ai = &root.addComponent<AI>();
  c.ai->factionNum = faction;
  c.ai->standWatch = true;
  c.health = &root.addComponent<CharacterDamage>();
  NPCAttack& gun = root.addComponent<NPCAttack>();
  gun.inaccuracy = 0.0f;
  r.world.create("NPC Manager").addComponent<NPCRegistry>();
  r.building.reset();
  return c;
}

}  // namespace

TEST(AI, a_character_of_another_faction_that_sees_the_player_shoots_it) {
  Range r;
  Character c = walker(r, 2);
  // Health far above the usual 100 lets the player outlast two seconds of fire, so the test
  // measures hits and not a death.
  r.player->hitPoints = 1000.0f;
  r.h.seconds(2.0);
  EXPECT_EQ(c.ai->target.get(), &r.bodyObject->transform());
  EXPECT_LT(r.player->hitPoints, 1000.0f);
}

TEST(AI, a_character_of_the_players_side_leaves_the_player_alone_until_hunting) {
  Range r;
  Character c = walker(r, 1);
  r.player->hitPoints = 1000.0f;
  r.h.seconds(2.0);
  EXPECT_FALSE(c.ai->target);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 1000.0f);
  // Faction 1 kept the peace for two seconds with the player in the same place. Hunting alone
  // changes that, without a change of faction.
  c.ai->huntPlayer = true;
  r.h.seconds(1.0);
  EXPECT_EQ(c.ai->target.get(), &r.bodyObject->transform());
}
