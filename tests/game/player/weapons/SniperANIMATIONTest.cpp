#include "game/player/weapons/SniperANIMATION.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/player/body/InputControl.h"
#include "tests/support/SimHarness.h"

namespace {

struct ShakeRig {
  eng::test::SimHarness h;
  eng::Transform* view = nullptr;
  eng::Transform* rest = nullptr;

  ShakeRig() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& root = h.world().create("Sniper View");
    eng::GameObject& restObj = h.world().create("Rest", &root.transform());
    restObj.transform().setPosition({0, 1.5f, 0});
    eng::GameObject& viewObj = h.world().create("View", &root.transform());
    viewObj.transform().setPosition({0, 1.5f, 0});
    SniperANIMATION& shake = root.addComponent<SniperANIMATION>();
    shake.target = &viewObj.transform();
    shake.org_Pos = &restObj.transform();
    view = &viewObj.transform();
    rest = &restObj.transform();
  }
};

}  // namespace

TEST(SniperANIMATION, holding_fire_runs_one_shake_at_a_time_instead_of_one_per_frame) {
  ShakeRig rig;
  InputControl::isFiring = true;
  rig.h.frames(10);
  EXPECT_TRUE(eng::tween::isTweening(*rig.view));
  EXPECT_EQ(eng::tween::kill(*rig.view), 1);

  // Once a shake has died down the next one starts while fire is held.
  rig.h.seconds(0.5);
  EXPECT_EQ(eng::tween::kill(*rig.view), 1);
}

TEST(SniperANIMATION, releasing_fire_brings_the_view_back_to_its_rest_point) {
  ShakeRig rig;
  InputControl::isFiring = true;
  rig.h.seconds(0.15);
  EXPECT_GT(eng::math::distance(rig.view->position(), rig.rest->position()), 1e-4f) << "shaking";
  InputControl::isFiring = false;
  rig.h.seconds(0.3);
  EXPECT_LT(eng::math::distance(rig.view->position(), rig.rest->position()), 1e-4f);
  EXPECT_FALSE(eng::tween::isTweening(*rig.view));
}
