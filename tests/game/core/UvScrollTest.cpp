// The scrolling texture follows the game clock.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/UvScroll.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(UvScroll, offset_is_minus_game_time_times_speed) {
  eng::test::SimHarness h;
  eng::GameObject& water = h.world().create("Water");
  eng::MeshRenderer& renderer = water.addComponent<eng::MeshRenderer>();
  renderer.setSharedMaterial(eng::Material::make("Water"));
  UvScroll& scroll = water.addComponent<UvScroll>();
  scroll.scrollSpeed_v = 0.25f;
  // At half speed the two seconds run below give about one second of game time, so an offset
  // driven by real time would come out twice as large and fail.
  h.world().setTimeScale(0.5f);
  h.seconds(2);
  const float t = eng::Time::time();
  const eng::Vec2 offset = renderer.material()->getTextureOffset("_MainTex");
  EXPECT_NEAR(t, 1.0f, 1e-3f);
  // Only the v speed is set above, so the 0.5 here is the speed the component starts with for x.
  EXPECT_NEAR(offset.x, -t * 0.5f, 1e-5f);
  EXPECT_NEAR(offset.y, -t * 0.25f, 1e-5f);
}

}  // namespace
