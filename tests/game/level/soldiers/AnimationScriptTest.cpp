/*
 * Checks how a soldier's body is turned and animated: the pure heading rule first, then live
 * soldiers that walk, take cover, sprint, strike and aim. The heading tests call a static function
 * with plain vectors and need no world. The others build an Animated soldier, whose animator has
 * the four parameters the script writes, and let frames run so that the gradual turns can finish.
 * Yaw angles are measured from +z, with east at +90 degrees.
 */
#include "game/level/soldiers/AnimationScript.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/level/soldiers/RotateToAimGunScript.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::AnimationScript;

// The height is dropped first, so a direction that tilts up or down keeps its compass angle. The
// result is signed: east gives 90 and west -90.
float yaw(eng::Vec3 v) { return eng::math::signedAngle(eng::kForward, eng::Vec3(v.x, 0, v.z), eng::kUp); }

TEST(AnimationScript, an_engaged_soldier_strafes_walks_forward_or_backs_away_by_where_its_target_lies) {
  // Travelling north (+z) at 2.5 of a top speed of 5; the target lies at
  // `bearing` degrees from the travel.
  struct Case {
    float bearing;
    bool ratiosSet;
    float forwards;
    float headingYaw;  ///< of the heading, from +z
    const char* why;
  };
  // The 65-degree half angle cuts the circle twice, at 65 and at 180 - 65 = 115 degrees. The cases
  // sit one degree to either side of each limit. Walking gives a ratio of 2.5 / 5 = 0.5, and
  // backing away gives the same with its sign turned.
  const Case cases[] = {
      {0, true, 0.5f, 0, "ahead: it walks forward"},
      {64, true, 0.5f, 0, "just inside the forward cone"},
      {66, false, 0, 66, "past 65 degrees it strafes facing the target"},
      {90, false, 0, 90, "abeam"},
      {114, false, 0, 114, "still strafing"},
      {116, true, -0.5f, 180, "past 115 degrees it backs away facing the target"},
      {180, true, -0.5f, 180, "behind"},
      {-100, false, 0, -100, "strafing on the other side"},
  };
  const eng::Vec3 travel{0, 0, 2.5f};
  for (const Case& c : cases) {
    // Turns a 10 m vector along the travel by the bearing, so a bearing of 90 puts the target due
    // east.
    const eng::Vec3 toTarget = eng::math::euler(0, c.bearing, 0) * eng::Vec3(0, 0, 10);
    const AnimationScript::Heading h = AnimationScript::EngagedHeading(travel, eng::kForward, toTarget, 5.0f, 65.0f);
    EXPECT_EQ(h.ratiosSet, c.ratiosSet) << c.why;
    EXPECT_NEAR(h.forwards, c.forwards, 1e-5f) << c.why;
    EXPECT_NEAR(h.horizontal, 0.0f, 1e-5f) << c.why;
    // Comparing through deltaAngle makes -180 and 180 the same heading, which matters when the
    // soldier backs away.
    EXPECT_NEAR(std::abs(eng::math::deltaAngle(yaw(h.direction), c.headingYaw)), 0.0f, 0.01f) << c.why;
  }
}

TEST(AnimationScript, a_standing_soldier_measures_its_target_from_its_own_facing) {
  // With zero travel there is no direction to measure from, so the facing takes its place: it
  // faces east and the target lies east, which counts as straight ahead. The ratio is then 0 / 5 =
  // 0.
  const AnimationScript::Heading h =
      AnimationScript::EngagedHeading(eng::Vec3(0), eng::kRight, eng::Vec3(10, 0, 0), 5.0f, 65.0f);
  EXPECT_TRUE(h.ratiosSet);
  EXPECT_FLOAT_EQ(h.forwards, 0.0f) << "no travel, no stride";
  EXPECT_NEAR(yaw(h.direction), 90.0f, 0.01f);
}

// A soldier whose body carries an animator with the travel ratios.
struct Animated : soldier_test::Field {
  soldier_test::Soldier& s;
  eng::Animator* animator = nullptr;
  Animated()
      : s(soldier({.at = {0, 0, 10}, .yaw = 0.0f, .type = Marlowen::BaseScript::AIType::Custom,
                   .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .withGun = false},
                  [](soldier_test::Soldier& so) {
                    // The controller is attached in the set-up callback, so the parameters exist
                    // before the fixture steps its first frames.
                    auto c = std::make_shared<eng::AnimatorController>();
                    using eng::AnimParamType;
                    c->parameters = {{.name = "Forwards", .type = AnimParamType::Float},
                                     {.name = "Horizontal", .type = AnimParamType::Float},
                                     {.name = "Sprinting", .type = AnimParamType::Bool},
                                     {.name = "Cover", .type = AnimParamType::Bool}};
                    eng::AnimLayerDef layer;
                    layer.states = {{.name = "Idle", .length = 1.0f, .loop = true}};
                    c->layers = {layer};
                    so.body->getComponent<eng::Animator>()->setController(c);
                  })) {
    animator = s.body->getComponent<eng::Animator>();
    // A negative priority keeps the player off the registry's target lists, so the movement under
    // test is not disturbed by combat.
    playerAwareness->targetPriority = -1.0f;  // nobody engages
    h.frames(2);
  }
};

TEST(AnimationScript, the_body_leaves_the_root_and_follows_it) {
  Animated f;
  // The body is no longer a child of the root, so it moves with the root only because its pose is
  // copied over, as the next frame shows.
  EXPECT_EQ(f.s.body->transform().parent(), nullptr);
  f.s.root->transform().setPositionAndRotation({3, 0, 12}, eng::math::euler(0, 30, 0));
  f.h.frames(1);
  EXPECT_NEAR(eng::math::distance(f.s.body->transform().position(), f.s.position()), 0.0f, 1e-4f);
  EXPECT_LT(eng::math::angle(f.s.body->transform().rotation(), f.s.root->transform().rotation()), 0.01f);
}

TEST(AnimationScript, a_soldier_walking_to_a_point_turns_to_its_travel_and_strides_forward) {
  Animated f;
  // The stride is measured against this top speed, so the expected forward ratio is the agent's
  // speed divided by 10.
  f.s.anim->maxMovementSpeed = 10.0f;
  f.s.agent->setDestination({10, 0, 10});  // east, while it faces north
  // Long enough to finish the quarter turn to the east, while the soldier must still be on its
  // way: on arrival the stride would drop.
  f.h.seconds(1.5);
  EXPECT_NEAR(yaw(f.s.root->transform().forward()), 90.0f, 10.0f);
  EXPECT_NEAR(f.animator->getFloat("Forwards"), f.s.agent->speed / 10.0f, 0.05f);
  EXPECT_NEAR(f.animator->getFloat("Horizontal"), 0.0f, 0.1f);
}

TEST(AnimationScript, advanced_cover_settles_the_soldier_facing_its_stand_direction) {
  Animated f;
  // Set by hand because the test calls the cover routine directly instead of letting the brain
  // choose cover.
  f.s.brain->inCover = true;
  // The soldier starts facing north, so settling at a yaw of -90 takes a quarter turn to the left.
  f.s.anim->StartAdvancedCover(eng::kLeft, 1);
  f.h.seconds(2.0);
  EXPECT_TRUE(f.s.anim->enteredCover) << "the agent stands at its destination";
  EXPECT_TRUE(f.animator->getBool("Cover"));
  EXPECT_NEAR(yaw(f.s.root->transform().forward()), -90.0f, 3.0f);
  f.s.anim->EndAdvancedCover();
  f.h.frames(1);
  EXPECT_FALSE(f.animator->getBool("Cover"));
}

TEST(AnimationScript, sprinting_sets_its_flag_and_the_animator_bool) {
  Animated f;
  f.s.anim->StartSprinting();
  // No frame is stepped between call and check, so both the flag and the animator's bool have to
  // change inside the call itself.
  EXPECT_TRUE(f.s.anim->isSprinting());
  EXPECT_TRUE(f.animator->getBool("Sprinting"));
  f.s.anim->StopSprinting();
  EXPECT_FALSE(f.animator->getBool("Sprinting"));
}

TEST(AnimationScript, a_melee_turns_to_the_target_first_and_ends_after_the_blow) {
  Animated f;
  eng::GameObject* target = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    target = &f.world.create("Melee Target");
    target->transform().setPosition({5, 0, 10});  // due east of the soldier, which faces north
  }
  f.s.brain->targetTransform = &target->transform();
  // The brain did not start this attack, so its flag is raised here; the routine has to lower it
  // again at the end.
  f.s.brain->isMeleeing = true;
  f.s.anim->meleeAnimationLength = 1.0f;
  f.s.anim->StartMelee();
  // Half a second must cover the quarter turn, yet it is shorter than the 1 s blow, so the attack
  // is still running at this point.
  f.h.seconds(0.5);
  EXPECT_NEAR(yaw(f.s.root->transform().forward()), 90.0f, f.s.anim->maxAngleDeviation + 1.5f) << "it faces the target";
  EXPECT_TRUE(f.s.brain->isMeleeing) << "the blow is still playing";
  // By now 1.7 s have passed, enough for the turn and the 1 s blow together.
  f.h.seconds(1.2);
  EXPECT_FALSE(f.s.brain->isMeleeing);
  // The melee takes over the soldier's rotation, and normal turning resumes once this is released.
  EXPECT_FALSE(f.s.anim->useCustomRotation);
}

TEST(RotateToAimGunScript, the_spine_turns_the_gun_onto_the_target_and_rests_without_one) {
  Animated f;
  Marlowen::RotateToAimGunScript* aim = nullptr;
  eng::Transform* gun = nullptr;
  eng::GameObject* target = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& spine = f.world.create("Spine", &f.s.body->transform());
    spine.transform().setLocalPosition({0, 1.3f, 0});
    eng::GameObject& muzzle = f.world.create("Gun", &spine.transform());
    muzzle.transform().setLocalPosition({0, 0, 0.5f});
    gun = &muzzle.transform();
    target = &f.world.create("Aim Target");
    // Seen from the spine the offset is (6, 0, 6), which is 45 degrees. Seen from the gun at rest,
    // half a metre further forward, it is (6, 0, 5.5) or about 47 degrees, well outside the
    // 3-degree tolerance.
    target->transform().setPosition({6, 1.3f, 16});  // 45 degrees to the right
    aim = &f.s.body->addComponent<Marlowen::RotateToAimGunScript>();
    aim->spineBone = &spine.transform();
    aim->bulletSpawnTransform = gun;
    aim->SetTargetTransform(&target->transform());
  }
  f.h.seconds(2.0);
  ASSERT_TRUE(aim->isEnabled);
  // The direction is taken from the gun's present position, because the gun swings with the spine
  // as it aims.
  EXPECT_LT(eng::math::angle(gun->forward(), target->transform().position() - gun->position()), 3.0f);
  aim->stopForCover = true;
  f.h.seconds(2.0);
  EXPECT_GT(eng::math::angle(gun->forward(), target->transform().position() - gun->position()), 3.0f)
      << "held down in cover, it eases back";
}

}  // namespace
