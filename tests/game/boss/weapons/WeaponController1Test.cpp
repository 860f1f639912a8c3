// A rig's launcher group and the instant-hit projectiles.

#include "game/boss/weapons/WeaponController1.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/boss/weapons/RayShoot1.h"
#include "tests/game/boss/weapons/WeaponRangeFixture.h"

using qm::test::WeaponRangeFixture;
namespace ows = OstrevaneWeaponSystemTank;

namespace {

TEST(WeaponController1, takes_the_launchers_under_it_keeps_one_active_and_switches_in_turn) {
  WeaponRangeFixture f;
  eng::GameObject& rig = f.w.create("Tank Rig");
  std::vector<ows::TankWeaponLauncher*> launchers;
  ows::WeaponController1* controller = nullptr;
  {
    eng::World::BuildScope scope(f.w);
    for (int i = 0; i < 3; ++i)
      launchers.push_back(&f.w.create("Gun", &rig.transform()).addComponent<ows::TankWeaponLauncher>());
    // The controller is added last, to the parent of the guns, and finds them through the
    // hierarchy; nothing here hands it a list.
    controller = &rig.addComponent<ows::WeaponController1>();
    controller->TargetTag = {"Player"};
  }
  f.h.frames(1);
  ASSERT_EQ(controller->WeaponLists.size(), 3u);
  // The controller passes its own tags down, so the last gun has them without being given any.
  EXPECT_EQ(launchers[2]->TargetTag, (std::vector<std::string>{"Player"}));
  EXPECT_TRUE(launchers[0]->OnActive);
  EXPECT_FALSE(launchers[1]->OnActive);
  // Three steps through a list of three: 0 to 1, 1 to 2, and 2 back to 0.
  controller->SwitchWeapon();
  controller->SwitchWeapon();
  controller->SwitchWeapon();
  EXPECT_EQ(controller->CurrentWeapon, 0) << "wraps at the list length";
  controller->LaunchWeapon(1);
  // The active flags follow the current index in the frame step, so they are read only after a
  // frame.
  f.h.frames(1);
  EXPECT_TRUE(launchers[1]->OnActive);
  EXPECT_FALSE(launchers[0]->OnActive);
  // Index 7 is kept as the current one although the list ends at 2, so the lookup gives null and
  // no gun matches it.
  controller->LaunchWeapon(7);  // out of range: nothing fires, nothing is active
  f.h.frames(1);
  EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
  for (auto* l : launchers) EXPECT_FALSE(l->OnActive);
}

TEST(RayShoot1, the_ray_hurts_what_it_meets_and_draws_its_trail_to_the_hit) {
  // Built without a pool: the ray needs none to do its damage.
  WeaponRangeFixture f(false);
  eng::GameObject& ray = f.w.create("Laser");
  {
    eng::World::BuildScope scope(f.w);
    eng::LineRenderer& line = ray.addComponent<eng::LineRenderer>();
    auto& shot = ray.addComponent<ows::RayShoot1>();
    shot.Trail = &line;
    shot.Owner = &f.shooter;
  }
  f.h.frames(1);
  EXPECT_EQ(f.targetHealth.HP, 80);
  auto* shot = ray.getComponent<ows::RayShoot1>();
  // The box is centred at z = 10 and 2 m deep, so the ray meets its near face at 9.
  EXPECT_NEAR(shot->AimPoint.z, 9.0f, 1e-3f);
  // The trail's last point is the hit itself, so the line ends on the surface and does not run
  // through the box.
  EXPECT_EQ(ray.getComponent<eng::LineRenderer>()->positions().back(), shot->AimPoint);
}

TEST(ChainDamage1, spawns_links_toward_successively_nearer_targets_in_its_cone) {
  WeaponRangeFixture f(false);
  f.w.defineTemplate("Link", [](eng::World& w) -> eng::GameObject& { return w.create("Link"); });
  for (float z : {50.0f, 30.0f, 60.0f, 20.0f}) {
    eng::GameObject& e = f.w.create("Enemy");
    e.tag = "Enemy";
    e.transform().setPosition({0, 0, z});
  }
  eng::GameObject& behind = f.w.create("Enemy Behind");
  behind.tag = "Enemy";
  // Nearer than all the others, so only the cone keeps it from getting a link.
  behind.transform().setPosition({0, 0, -5});
  eng::GameObject& chain = f.w.create("Chain");
  {
    eng::World::BuildScope scope(f.w);
    chain.addComponent<ows::ChainDamage1>().ChainObject = "Link";
  }
  // The fixture made this target before the enemies above, so it comes first in scene order. At 80
  // m it is the farthest and opens the chain.
  f.target.transform().setPosition({0, 0, 80});
  f.h.frames(1);
  // In scene order 80, 50, 30, 60, 20 and one behind: each nearer one gets a
  // link (60 is farther than the bound by then), the one behind none.
  EXPECT_EQ(f.all("Link"), 4);
}

}  // namespace
