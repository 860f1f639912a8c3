/*
 * Checks when a body's parts fade out or in, by reading the clip value of one material on each
 * part. Body writes the device tier and the game mode into statics before it creates the objects,
 * so the components find them on their first frame. A message to the root starts the dissolve on
 * the parts, and the tests then step simulated time and sample clip().
 */
#include "game/level/soldiers/Dessolve.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// A body with two dissolving parts.
struct Body {
  eng::test::SimHarness h;
  eng::GameObject* root = nullptr;
  std::vector<DessolveAnimationScript*> parts;

  explicit Body(int tier, int mode = 1) {
    deviceinfo::deviceLevel = tier;
    LevelSelectionHandlerV2::modeSelected = mode;
    eng::World::BuildScope scope(h.world());
    root = &h.world().create("Body");
    root->addComponent<Dessolve>();
    for (int i = 0; i < 2; ++i) {
      eng::GameObject& part = h.world().create("Part", &root->transform());
      part.addComponent<eng::MeshRenderer>().sharedMaterials = {std::make_shared<eng::Material>(),
                                                                std::make_shared<eng::Material>()};
      DessolveAnimationScript& d = part.addComponent<DessolveAnimationScript>();
      // The part has two materials, so index 1 is the last valid one.
      d.matIndex = 1;
      parts.push_back(&d);
    }
  }
  // Tier and mode are statics shared by the whole test program, so they go back to 0 and 1 for
  // whichever test runs next.
  ~Body() {
    deviceinfo::deviceLevel = 0;
    LevelSelectionHandlerV2::modeSelected = 1;
  }
  // A part has no material until its animation has taken one, so -1 means the dissolve never
  // began, which a clip of 0 could not tell apart.
  float clip(int i) const {
    return parts[static_cast<size_t>(i)]->material ? parts[static_cast<size_t>(i)]->material->getFloat(DessolveAnimationScript::kClip) : -1.0f;
  }
};

TEST(Dessolve, a_dead_body_dissolves_from_a_second_after_its_death) {
  Body b(4);
  b.h.frames(1);
  b.root->sendMessage("invokeDisolveMethod");
  b.h.seconds(0.9);
  EXPECT_EQ(b.clip(0), -1.0f) << "not before a second";
  b.h.seconds(0.6);
  // By now 1.5 s have passed since the message, a second of it delay, so the clip must be partway.
  EXPECT_GT(b.clip(0), 0.2f);
  EXPECT_LT(b.clip(0), 0.8f);
  b.h.seconds(1.5);  // a step of 0.02 s takes two frames at 60 a second
  EXPECT_NEAR(b.clip(0), 1.0f, 1e-3f);
  EXPECT_NEAR(b.clip(1), 1.0f, 1e-3f);
}

TEST(Dessolve, devices_below_tier_3_do_not_dissolve) {
  Body b(2);
  b.h.frames(1);
  b.root->sendMessage("invokeDisolveMethod");
  b.h.seconds(3.0);
  EXPECT_EQ(b.clip(0), -1.0f);
}

// In mode 1 the part never takes a material. In mode 2 it starts near 1 and runs down to 0, the
// reverse of a death.
TEST(DessolveAnimationScript, classic_and_sniper_parts_never_materialise_team_deathmatch_ones_do) {
  {
    Body classic(4, 1);
    classic.h.seconds(1.0);
    EXPECT_EQ(classic.clip(0), -1.0f);
  }
  Body match(4, 2);
  match.h.frames(2);
  EXPECT_GT(match.clip(0), 0.9f) << "it starts dissolved";
  match.h.seconds(2.5);
  EXPECT_NEAR(match.clip(0), 0.0f, 1e-3f);
}

TEST(DessolveAnimationScript, a_missing_material_is_caught_and_logged) {
  Body b(4);
  b.parts[0]->matIndex = 5;
  b.h.frames(1);
  b.parts[0]->playDessolveAnimation();
  EXPECT_TRUE(b.h.logged("Exception cought safely: no material 5 on Part"));
}

}  // namespace
