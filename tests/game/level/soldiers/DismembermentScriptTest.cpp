/*
 * Checks that a soldier's death changes a body part only when that part took enough damage in the
 * same frame. The soldier is built with a script tied to its head hit box, a renderer and a named
 * effect. One light and one heavy blow are then followed by the death message, and the material
 * and the count of spawned effects are compared.
 */
#include "game/level/soldiers/DismembermentScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

TEST(DismembermentScript, a_death_after_a_heavy_blow_to_the_part_swaps_its_materials_and_spawns_the_effect) {
  for (const float blow : {20.0f, 60.0f}) {  // twice that on the head, against a minimum of 50
    soldier_test::Field f({-30, 0, -30});
    // Shared ownership lets the template's lambda, which the world keeps, and the test use one
    // counter.
    auto effects = std::make_shared<int>(0);
    f.world.defineTemplate("Test Gore", [effects](eng::World& w) -> eng::GameObject& {
      ++*effects;
      return w.create("Test Gore");
    });
    auto wounded = std::make_shared<eng::Material>();
    Marlowen::DismembermentScript* gore = nullptr;
    eng::MeshRenderer* skin = nullptr;
    soldier_test::Soldier& s = f.soldier({.at = {0, 0, 10}, .withGun = false}, [&](soldier_test::Soldier& so) {
      skin = &so.head().gameObject().addComponent<eng::MeshRenderer>();
      skin->sharedMaterials = {std::make_shared<eng::Material>()};
      gore = &so.root->addComponent<Marlowen::DismembermentScript>();
      gore->myHitBox = &so.head();
      gore->myRenderer = skin;
      gore->materialSet = {wounded};
      gore->effect = "Test Gore";
      gore->effectSpawn = &so.head().transform();
    });
    f.h.frames(2);
    s.head().Damage(blow);
    // No frame may run between the blow and this message, because the script weighs
    // damageTakenThisFrame: 20 counts as 40 and stays under 50, 60 counts as 120.
    s.root->sendMessage("OnAIDeath");
    const bool heavy = s.head().damageTakenThisFrame >= gore->damageMinimum;
    EXPECT_EQ(heavy, blow > 25.0f);
    EXPECT_EQ(*effects, heavy ? 1 : 0) << blow;
    EXPECT_EQ(skin->sharedMaterials.front() == wounded, heavy) << blow;
  }
}

}  // namespace
