// Each behaviour component's main path, on the fixture's floor with its
// wall across x = 10 (z 0..4).

#include <gtest/gtest.h>

#include "game/level/soldiers/TacticalNavLink.h"
#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "game/level/soldiers/behaviours/Cover.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "game/level/soldiers/behaviours/Skirmish.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;
using soldier_test::SoldierSpec;
using Marlowen::BaseScript;

// Both heights are zeroed first, so only the distance along the floor counts: (3, 1, 0) and (0, 0,
// 4) are 5 apart, whatever height a pivot or marker sits at.
float flatDistance(eng::Vec3 a, eng::Vec3 b) { return eng::math::distance(eng::Vec3(a.x, 0, a.z), eng::Vec3(b.x, 0, b.z)); }

eng::Transform& marker(eng::World& w, const char* name, eng::Vec3 at) {
  eng::GameObject& o = w.create(name);
  o.transform().setPosition(at);
  return o.transform();
}

struct Quiet : Field {
  // With this many hit points the player should outlast the attacks of a test, so a soldier keeps
  // its target until the checks are made.
  Quiet() { player->hitPoints = 100000.0f; }
};

// The player hides from the soldiers (a negative priority): nothing draws
// them from their own behaviours.
struct Alone : Quiet {
  // The priority is written before the enemy lists are rebuilt, so that the rebuild works with the
  // negative value.
  Alone() {
    playerAwareness->targetPriority = -1.0f;
    controller->UpdateAllEnemiesEnemyLists();
  }
};

TEST(ChargeTarget, an_engaged_berserker_runs_at_the_target_and_stops_short_of_it) {
  Quiet f;
  Soldier& s = f.soldier({.at = {0, 0, 25}, .yaw = 180.0f, .type = BaseScript::AIType::Berserker, .withGun = false});
  // Two seconds let the soldier notice its target and start to engage; the type of its current
  // behaviour is looked at only after that.
  f.h.seconds(2.0);
  ASSERT_TRUE(s.brain->engaging);
  ASSERT_NE(dynamic_cast<Marlowen::ChargeTarget*>(s.current()), nullptr);
  f.h.seconds(8.0);
  const float d = flatDistance(s.position(), f.feet());
  // The two bounds prove different things: below 6 it has run most of the way from z = 25, above 1
  // it has halted before reaching the target.
  EXPECT_LT(d, 6.0f);
  EXPECT_GT(d, 1.0f);
}

TEST(Cover, a_tactical_soldier_takes_the_free_node_that_hides_it_and_fires_from_its_edge) {
  Quiet f;
  eng::GameObject* node = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    node = &f.world.create("Cover Node");
    node->tag = "Cover";
    node->transform().setPosition({10.7f, 0, 2});
    // The offset's 2.8 ends up along z here: 2 + 2.8 = 4.8, just past the end of the wall at z =
    // 4, which opens a line of fire round it.
    node->addComponent<Marlowen::CoverNodeScript>().SightNodeOffSet = {2.8f, 1.0f, 0};  // fires from (10.7, 1, 4.8)
  }
  // The registry collects the scene's nodes when it is made; this one came later.
  f.controller->coverNodeScripts.emplace_back(node->getComponent<Marlowen::CoverNodeScript>());
  Soldier& s = f.soldier({.at = {22, 0, -4}, .yaw = -110.0f, .type = BaseScript::AIType::Tactical});
  // Dodging is off, so that sidesteps do not mix with the moves to the node and to its edge.
  s.brain->shouldTryAndDodge = false;
  f.h.seconds(1.5);
  ASSERT_TRUE(s.brain->engaging);
  Marlowen::CoverNodeScript* cover = node->getComponent<Marlowen::CoverNodeScript>();
  f.h.seconds(6.0);
  // The claim is checked from both ends: the node knows it is taken, and the soldier's brain holds
  // this same node.
  EXPECT_TRUE(cover->isOccupied());
  EXPECT_EQ(s.brain->currentCoverNodeScript.get(), cover);
  bool inCover = false, atEdge = false;
  // Hiding and stepping out need not fall in the same frame, so each is latched once seen over 480
  // single frames. A single look at the end could catch the soldier in either state.
  for (int i = 0; i < 60 * 8; ++i) {
    f.h.frames(1);
    inCover = inCover || s.brain->inCover;
    atEdge = atEdge || flatDistance(s.position(), {10.7f, 0, 4.8f}) < 0.6f;
  }
  EXPECT_TRUE(inCover);
  EXPECT_TRUE(atEdge) << "it steps out to fire its volleys";
}

// Both sources of cover are closed: no node is created, and the finder may not make a spot of its
// own. The first 2.5 s lie inside the wait, so the distance may change by no more than 0.3; after
// 8.5 s the charge must have brought the soldier within 6.
TEST(Cover, with_no_cover_found_a_tactical_soldier_charges_after_3_s) {
  Quiet f;
  Soldier& s = f.soldier({.at = {0, 0, 25}, .yaw = 180.0f, .type = BaseScript::AIType::Tactical, .withGun = false});
  s.brain->shouldTryAndDodge = false;
  s.brain->coverFinderScript->shouldUseDynamicCover = false;  // no spot in front of the wall either
  f.h.seconds(1.5);
  ASSERT_NE(dynamic_cast<Marlowen::Cover*>(s.current()), nullptr);
  const float start = flatDistance(s.position(), f.feet());
  f.h.seconds(1.0);
  EXPECT_NEAR(flatDistance(s.position(), f.feet()), start, 0.3f) << "still looking for cover";
  f.h.seconds(6.0);
  EXPECT_LT(flatDistance(s.position(), f.feet()), 6.0f);
}

// It starts 25 m up the z axis with yaw 0, where the engaged soldiers of other tests start with
// 180. Ten seconds must bring it within 10 of the player.
TEST(Search, an_idle_searcher_closes_on_its_target) {
  Quiet f;
  Soldier& s = f.soldier({.at = {0, 0, 25}, .yaw = 0.0f, .idle = BaseScript::IdleBehaviour::Search, .withGun = false});
  f.h.seconds(10.0);
  EXPECT_LT(flatDistance(s.position(), f.feet()), 10.0f);
}

TEST(Patrol, a_patroller_walks_its_nodes_in_order_and_wraps) {
  Alone f;
  // The first three legs are 10 m each: from the start to P1, on to P2, then to P3. Only after P3
  // does the index return to 0, so the wrap needs about 30 m of walking within the 30 s of the
  // loop.
  std::vector<eng::Transform*> nodes = {&marker(f.world, "P1", {-10, 0, 20}), &marker(f.world, "P2", {-10, 0, 30}),
                                        &marker(f.world, "P3", {-20, 0, 30})};
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .yaw = 0.0f, .idle = BaseScript::IdleBehaviour::Patrol, .withGun = false},
                         [&](Soldier& x) {
                           for (eng::Transform* n : nodes) x.brain->patrolNodes.emplace_back(n);
                           x.brain->closeEnoughToPatrolNodeDist = 1.5f;
                         });
  std::vector<int> visited;
  for (int i = 0; i < 60 * 30; ++i) {
    f.h.frames(1);
    auto* patrol = dynamic_cast<Marlowen::Patrol*>(s.current());
    // An index is stored only when it differs from the last one stored, so the frames spent on one
    // leg collapse: 0, 0, 0, 1, 1, 2, 0 becomes 0, 1, 2, 0. Frames in which another behaviour is
    // current are skipped.
    if (patrol && (visited.empty() || visited.back() != patrol->currentPatrolIndex)) visited.push_back(patrol->currentPatrolIndex);
  }
  // This has to be an ASSERT, because the next check forms begin() + 4, which is out of range for
  // a shorter list.
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 4)), (std::vector<int>{0, 1, 2, 0}));
}

TEST(Patrol, a_patroller_without_nodes_logs_and_stays) {
  Alone f;
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .idle = BaseScript::IdleBehaviour::Patrol, .withGun = false});
  f.h.seconds(1.0);
  // The adjacent literals join into one message, double spaces included, so a change to the
  // wording in the behaviour must be made here too.
  EXPECT_TRUE(f.h.logged(
      "No patrol nodes set!  Please set the array in the inspector, via script, or change the AI's non-engaging "
      "behavior"));
  EXPECT_LT(flatDistance(s.position(), {-20, 0, 20}), 0.1f);
}

TEST(Wander, a_wanderer_roams_inside_its_square) {
  Alone f;
  eng::Transform& centre = marker(f.world, "Centre", {-20, 0, 20});
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .yaw = 0.0f, .idle = BaseScript::IdleBehaviour::Wander, .withGun = false},
                         [&](Soldier& x) {
                           x.brain->keyTransform = &centre;
                           // A diameter of 10 gives 5 to each side of the centre, so x runs from
                           // -25 to -15 and z from 15 to 25.
                           x.brain->wanderDiameter = 10.0f;
                         });
  float farthest = 0.0f;
  for (int i = 0; i < 60 * 20; ++i) {
    f.h.frames(1);
    const eng::Vec3 p = s.position();
    // Each axis is checked on its own, with 0.5 to spare, because the area is a square: a corner
    // lies about 7.1 from the centre and is still allowed. Checking in every frame also catches a
    // short step outside.
    EXPECT_LE(std::abs(p.x + 20.0f), 5.5f);
    EXPECT_LE(std::abs(p.z - 20.0f), 5.5f);
    farthest = std::max(farthest, flatDistance(p, {-20, 0, 20}));
  }
  // Without this a soldier that never moved would pass the test.
  EXPECT_GT(farthest, 1.0f);
}

TEST(MoveToTransform, the_soldier_walks_to_its_key_transform) {
  Alone f;
  eng::Transform& goal = marker(f.world, "Goal", {-25, 0, 10});
  Soldier& s = f.soldier({.at = {-15, 0, 25}, .idle = BaseScript::IdleBehaviour::MoveToTransform, .withGun = false},
                         [&](Soldier& x) { x.brain->keyTransform = &goal; });
  // The goal is about 18 m away (10 along x, 15 along z), so ten seconds need an average of about
  // 1.8 m/s.
  f.h.seconds(10.0);
  EXPECT_LT(flatDistance(s.position(), goal.position()), 0.6f);
}

TEST(InvestigateSound, the_soldier_walks_to_a_sound_and_ends_within_the_call_off_radius) {
  Quiet f;
  f.placePlayer({-30, 0, -30});
  {
    eng::World::BuildScope scope(f.world);
    player_test::box(f.world, "Blind", {-25, 1, -25}, {6, 3, 0.3f});  // keeps the player out of sight
  }
  Soldier& s = f.soldier({.at = {0, 0, 25}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  f.h.frames(2);
  // The sound is 13 m from the soldier, less than the 20 passed with it.
  f.controller->CreateSound({0, 0, 12}, 20.0f, {1});
  f.h.seconds(0.5);
  ASSERT_NE(dynamic_cast<Marlowen::InvestigateSound*>(s.current()), nullptr);
  f.h.seconds(6.0);
  // The behaviour was current at half a second and must be gone now, so it ended by itself. The
  // soldier may stop anywhere within 5.5 of the sound, because it breaks off near the spot and not
  // on it.
  EXPECT_EQ(dynamic_cast<Marlowen::InvestigateSound*>(s.current()), nullptr);
  EXPECT_LT(flatDistance(s.position(), {0, 0, 12}), 5.5f);
}

TEST(RunAwayFromGrenade, a_warned_soldier_runs_out_of_the_grenades_reach) {
  Alone f;
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  f.h.frames(2);
  // A bare marker stands in for the grenade, 1 m from the soldier; nothing goes off, only the
  // reaction is tested.
  eng::Transform& grenade = marker(f.world, "Grenade", {-20, 0, 21});
  s.brain->WarnOfGrenade(&grenade, 10.0f);
  // No frame passes between the warning and this check, so WarnOfGrenade itself must switch the
  // behaviour.
  ASSERT_NE(dynamic_cast<Marlowen::RunAwayFromGrenade*>(s.current()), nullptr);
  EXPECT_TRUE(s.brain->hasOverrideBehaviour());
  f.h.seconds(6.0);
  EXPECT_EQ(dynamic_cast<Marlowen::RunAwayFromGrenade*>(s.current()), nullptr);
  // The soldier began 1 m from the marker, so a distance above 1.5 shows that it moved away.
  EXPECT_GT(flatDistance(s.position(), grenade.position()), 1.5f);
}

TEST(Skirmish, a_skirmisher_keeps_to_the_ring_round_its_target) {
  Quiet f;
  Soldier& s = f.soldier({.at = {0, 0, 25}, .yaw = 180.0f, .type = BaseScript::AIType::Skirmish, .withGun = false});
  s.brain->shouldTryAndDodge = false;
  f.h.seconds(1.5);
  ASSERT_NE(dynamic_cast<Marlowen::Skirmish*>(s.current()), nullptr);
  std::vector<float> ranges;
  for (int i = 0; i < 12; ++i) {
    f.h.seconds(1.0);
    // What is sampled is the point the behaviour has chosen, not where the soldier stands, once a
    // second for twelve seconds, so that several choices are seen. The ASSERT above proves that
    // there was a current behaviour when the sampling began.
    ranges.push_back(flatDistance(s.current()->targetVector, f.feet()));
  }
  for (float r : ranges) {
    EXPECT_LE(r, 20.5f);
    EXPECT_GE(r, 0.0f);
  }
  EXPECT_LT(flatDistance(s.position(), f.feet()), 21.0f);
}

TEST(Stagger, a_stagger_stops_the_agent_for_its_time_then_hands_back) {
  Alone f;
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  f.h.frames(2);
  s.brain->StaggerAgent();
  // The flag and the disabled agent are read in the same frame as the call: a stagger takes hold
  // at once and does not wait for an update.
  EXPECT_TRUE(s.brain->isStaggered);
  EXPECT_FALSE(s.agent->enabled());
  s.brain->StaggerAgent();  // no second stagger meanwhile
  // A single wait covers both calls. Were the second to add its own time or queue another stagger,
  // the flag could still be set here.
  f.h.seconds(1.6);
  EXPECT_FALSE(s.brain->isStaggered);
  EXPECT_TRUE(s.agent->enabled());
  EXPECT_EQ(dynamic_cast<Marlowen::Stagger*>(s.current()), nullptr);
}

TEST(ThrowGrenade, the_soldier_holds_the_grenade_then_releases_it_at_its_target) {
  Alone f;
  // This soldier keeps its gun, unlike those around it, because the throw below starts from the
  // gun's bulletSpawn.
  Soldier& s = f.soldier({.at = {-20, 0, 20}, .idle = BaseScript::IdleBehaviour::Custom});
  f.h.frames(2);
  s.brain->ThrowGrenade(soldier_test::kGrenade, {-20, 0, 8}, s.gun->bulletSpawn.get());
  auto* throwing = dynamic_cast<Marlowen::ThrowGrenade*>(s.current());
  ASSERT_NE(throwing, nullptr);
  // The handle is taken while the throw is current. The behaviour is gone after the release, but
  // the grenade must still be followed in flight.
  eng::Handle<eng::GameObject> grenade = throwing->grenade;
  ASSERT_TRUE(grenade);
  EXPECT_TRUE(grenade->transform().isChildOf(s.root->transform())) << "held in the hand";
  EXPECT_FALSE(s.agent->enabled());
  f.h.seconds(0.6);
  // A null parent means that the grenade has left the hand, and from then on the agent must be
  // able to walk again.
  EXPECT_EQ(grenade->transform().parent(), nullptr);
  EXPECT_TRUE(s.agent->enabled());
  EXPECT_EQ(dynamic_cast<Marlowen::ThrowGrenade*>(s.current()), nullptr);
  f.h.seconds(2.0);
  ASSERT_TRUE(grenade);
  // The target is 12 m away along z, from 20 to 8; with the tolerance the grenade may be anywhere
  // from z = 5 to 11.
  EXPECT_NEAR(grenade->transform().position().z, 8.0f, 3.0f);
}

// The lever a soldier pulls: it counts the pulls it is sent.
class Lever : public eng::Behaviour {
 public:
  int pulls = 0;
  // The method is registered under the text the test later passes to the awareness script, so both
  // spellings must agree or the pull never arrives. The lambda counts on this very instance.
  Lever() { method("UseDynamicObject", [this] { ++pulls; }); }
};

TEST(DynamicObject, a_soldier_walks_to_the_object_uses_it_and_hands_back) {
  Alone f;
  Lever* lever = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Lever");
    o.transform().setPosition({-25, 0, 20});
    lever = &o.addComponent<Lever>();
  }
  Soldier& s = f.soldier({.at = {-20, 0, 25}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = true});
  // The flag is set before the request, whose return value the test insists on: a refused request
  // would leave nothing to wait for.
  s.awareness->canAcceptDynamicObjectRequests = true;
  f.h.frames(2);
  ASSERT_TRUE(s.awareness->UseDynamicObject(&lever->transform(), "DynamicObject", "UseDynamicObject", false, 1.0f));
  // It walks there, holds its fire while it uses the lever (facing it, a
  // quarter second still, the pull), and hands back.
  bool used = false, heldFire = false;
  // The loop ends in the frame of the first pull or after 480 frames. So the position checked
  // after it is where the soldier stood when it pulled.
  for (int i = 0; i < 60 * 8 && lever->pulls == 0; ++i) {
    f.h.frames(1);
    used = used || s.brain->usingDynamicObject;
    heldFire = heldFire || (s.brain->usingDynamicObject && !s.gun->canCurrentlyFire);
  }
  ASSERT_EQ(lever->pulls, 1);
  EXPECT_TRUE(used);
  EXPECT_TRUE(heldFire);
  EXPECT_LT(flatDistance(s.position(), {-25, 0, 20}), 0.6f);
  // Two more seconds would show a repeated pull, and give the soldier time to drop the behaviour
  // and free its gun.
  f.h.seconds(2.0);
  EXPECT_EQ(lever->pulls, 1) << "one pull";
  EXPECT_FALSE(s.brain->usingDynamicObject);
  EXPECT_TRUE(s.gun->canCurrentlyFire);
  EXPECT_EQ(dynamic_cast<Marlowen::DynamicObject*>(s.current()), nullptr);
}

TEST(SuppressBehaviour, a_suppressing_soldier_goes_to_its_position) {
  Alone f;
  eng::Transform& spot = marker(f.world, "Suppress", {-25, 0, 10});
  Soldier& s = f.soldier({.at = {-15, 0, 25}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  f.h.frames(2);
  // The order is prepared in full before it is handed over: it gets its brain, is initiated and is
  // given its position, and only then does SetTacticalBehaviour make it the soldier's task.
  auto& order = s.root->addComponent<Marlowen::SuppressBehaviour>();
  order.baseScript = s.brain;
  order.Initiate();
  order.SetTransformPos(&spot);
  s.brain->SetTacticalBehaviour(&order);
  // The hidden player gives no cause to engage, so the flag must come from the order itself.
  EXPECT_TRUE(s.brain->engaging);
  f.h.seconds(10.0);
  EXPECT_LT(flatDistance(s.position(), spot.position()), 0.6f);
}

TEST(FlankBehaviour, a_flanker_walks_its_positions_and_ends_after_the_last) {
  Alone f;
  eng::Transform& a = marker(f.world, "F1", {-25, 0, 20});
  eng::Transform& b = marker(f.world, "F2", {-25, 0, 10});
  Soldier& s = f.soldier({.at = {-15, 0, 25}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false},
                         [](Soldier& x) { x.brain->closeEnoughToPatrolNodeDist = 1.0f; });
  f.h.frames(2);
  auto& order = s.root->addComponent<Marlowen::FlankBehaviour>();
  order.baseScript = s.brain;
  order.Initiate();
  order.flankPositions = {&a, &b};
  s.brain->SetTacticalBehaviour(&order);
  f.h.seconds(12.0);
  EXPECT_LT(flatDistance(s.position(), b.position()), 1.2f);
  // The brain lets go of the order once the last position is reached; a flanker still holding it
  // would fail here even if it stood in the right place.
  EXPECT_FALSE(s.brain->tacticalBehaviour);
}

TEST(FlankBehaviour, a_flanker_without_positions_logs_the_fault) {
  Alone f;
  Soldier& s = f.soldier({.at = {-15, 0, 25}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  f.h.frames(2);
  auto& order = s.root->addComponent<Marlowen::FlankBehaviour>();
  order.baseScript = s.brain;
  order.Initiate();
  s.brain->SetTacticalBehaviour(&order);
  f.h.seconds(0.5);
  EXPECT_TRUE(f.h.logged("No Flank nodes set!  Please set the array in the inspector"));
}

TEST(Parkour, a_soldier_vaults_a_link_on_its_way_and_lands_on_the_far_side) {
  // The wall is 1 m high against a climb of 0.4 and as wide as the floor, so there is no way over
  // or round it on foot. Its faces are at z = 19.8 and 20.2, and the link joins z = 18.8 to 21.2,
  // a metre clear of each.
  Field f({0, 0, -30}, R"({"name": "vault_fixture",
      "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
      "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [80, 0.5, 80]},
                {"name": "Low Wall", "position": [0, 0.5, 20], "size": [80, 1.0, 0.4]}],
      "links": [{"name": "Vault", "kind": "vault", "start": [0, 0, 18.8], "end": [0, 0, 21.2]}]})");
  // Quiet takes no stage of its own, so this test builds on Field and raises the hit points
  // itself.
  f.player->hitPoints = 100000.0f;
  eng::Transform& goal = marker(f.world, "Goal", {0, 0, 30});
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& l = f.world.create("Vault Link");
    // The link component sits at the start of the stage's link and points to its end, so the two
    // describe the same crossing and must be moved together.
    l.transform().setPosition({0, 0, 18.8f});
    Marlowen::TacticalNavLink& link = l.addComponent<Marlowen::TacticalNavLink>();
    link.destTransform = &marker(f.world, "Vault End", {0, 0, 21.2f});
  }
  Soldier& s = f.soldier({.at = {0, 0, 10}, .idle = BaseScript::IdleBehaviour::MoveToTransform, .withGun = false},
                         [&](Soldier& x) {
                           x.brain->keyTransform = &goal;
                           x.brain->canParkour = true;
                         });
  int vaults = 0;
  bool was = false;
  for (int i = 0; i < 60 * 15; ++i) {
    f.h.frames(1);
    // Only the frame in which inParkour turns on adds to the count: off, on, on, off gives 1,
    // while a second vault back over the wall would give 2.
    vaults += s.brain->inParkour && !was ? 1 : 0;
    was = s.brain->inParkour;
  }
  EXPECT_EQ(vaults, 1) << "over once, not back again";
  EXPECT_FALSE(s.brain->inParkour);
  EXPECT_LT(flatDistance(s.position(), goal.position()), 0.6f);
}

}  // namespace
