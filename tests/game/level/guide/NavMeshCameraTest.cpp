/*
 * Builds a player rig, a guide rig and a trigger by hand in the hub fixture's world, then follows
 * one guide run from the trigger being entered to the controls coming back. Entering the trigger
 * swaps the main camera for the guide rig and uses the trigger up. Two frames later the return
 * glide has begun, and after eight more seconds the rig is off while the main camera, the walker
 * and the started flag are on.
 */
#include "game/level/guide/NavMeshCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/level/guide/NavMeshCameraActivater.h"
#include "game/level/guide/lookat.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

// A guide whose target cannot be reached (there is no navigation mesh): the
// rig turns back at once, glides home and hands the controls back, instead
// of leaving the player frozen.
TEST(NavMeshCamera, a_guide_whose_path_fails_turns_back_and_hands_the_controls_back) {
  hub_test::HubFixture f;
  eng::World& w = f.h.world();
  eng::GameObject& rigRoot = w.create("Player Rig Root");
  eng::GameObject& pivot = w.create("Look Pivot", &rigRoot.transform());
  pivot.transform().setLocalPosition({0, 1.7f, 0});
  eng::GameObject& eye = w.create("Main Camera", &pivot.transform());
  eng::Camera& main = eye.addComponent<eng::Camera>();
  f.hub->playerData.mainCamera = &main;
  FPSRigidBodyWalker& walker = f.player->gameObject().addComponent<FPSRigidBodyWalker>();

  eng::GameObject& rig = w.create("Guide Rig");
  // Starts inactive, so the later check that the rig is active shows that the trigger switched it
  // on.
  rig.setActive(false);
  NavMeshCamera& guide = rig.addComponent<NavMeshCamera>();
  guide.agent = &rig.addComponent<eng::NavMeshAgent>();
  eng::GameObject& guideEye = w.create("Guide Camera", &rig.transform());
  guideEye.setActive(false);
  guide.navmeshCameraGameObject = &guideEye.addComponent<eng::Camera>();
  guideEye.addComponent<lookat>().nmc = &guide;

  eng::GameObject& target = w.create("Target");
  target.transform().setPosition({40, 0, 0});
  eng::GameObject& trigger = w.create("Guide Trigger");
  trigger.transform().setPosition({6, 0, 0});
  NavMeshCameraActivater& start = trigger.addComponent<NavMeshCameraActivater>();
  start.nmc = &guide;
  start.target = &target.transform();
  eng::GameObject& walkerBody = w.create("Body");
  walkerBody.tag = "Player";
  eng::BoxCollider& body = walkerBody.addComponent<eng::BoxCollider>();
  f.h.frames(1);

  // Called directly with the collider, so the test needs no physics contact between body and
  // trigger.
  start.onTriggerEnter(body);
  EXPECT_TRUE(f.h.logged("PLAYER TRIGGERED"));
  EXPECT_FALSE(trigger.activeSelf());
  EXPECT_TRUE(rig.activeSelf());
  EXPECT_FALSE(main.enabled());
  f.h.frames(2);
  EXPECT_TRUE(guide.startCameraLerp);
  // Eight seconds is an upper bound for the glide, not its length: the checks below read the end
  // state.
  f.h.seconds(8.0);
  EXPECT_TRUE(f.h.logged("camera lerp"));
  EXPECT_FALSE(rig.activeSelf());
  EXPECT_TRUE(main.enabled());
  EXPECT_TRUE(walker.enabled());
  EXPECT_TRUE(f.hub->isgamestarted);
}

}  // namespace
