// Far from the origin the world moves back under the player: every root
// object of every loaded scene except those on the kept layer.

#include "game/player/body/WorldRecenter.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

// The shift is the player's own offset, taken from each moved root. With the player at x 710, the
// prop goes from 690 to 690 - 710 = -20 and the persistent object from 700 to -10, while z stays
// as it was. The sky, on layer 14, keeps its place.
TEST(WorldRecenter, past_the_threshold_every_loaded_scene_moves_but_the_kept_layer) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject* player = nullptr;
  eng::GameObject* persistent = nullptr;
  eng::GameObject* kept = nullptr;
  eng::GameObject* level = nullptr;
  h.loadScene("Far Level", [&](eng::World& world) {
    level = &world.create("Level Prop");
    level->transform().setPosition({690, 0, 10});
    kept = &world.create("Sky");
    kept->setLayer(14);
    kept->transform().setPosition({5, 100, 5});
    player = &world.create("FPS Player");
    player->transform().setPosition({690, 1, 0});
    player->addComponent<WorldRecenter>();
  });
  // Made outside the level's build function and marked to outlive scene loads, this root checks
  // that the shift reaches beyond the level's own objects.
  persistent = &w.create("Persistent Holder");
  persistent->transform().setPosition({700, 0, 0});
  w.dontDestroyOnLoad(*persistent);
  h.frames(1);
  EXPECT_FLOAT_EQ(level->transform().position().x, 690.0f) << "within the threshold nothing moves";

  // 690 left everything in place and 710 does not, so these two distances bracket the threshold.
  player->transform().setPosition({710, 1, 0});
  h.frames(1);
  EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(level->transform().position().x, -20.0f, 1e-3f);
  EXPECT_NEAR(level->transform().position().z, 10.0f, 1e-3f);
  EXPECT_NEAR(persistent->transform().position().x, -10.0f, 1e-3f);
  EXPECT_NEAR(kept->transform().position().x, 5.0f, 1e-3f);
}

}  // namespace
