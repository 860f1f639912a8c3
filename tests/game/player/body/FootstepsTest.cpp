// Step sounds by what is underfoot: on a terrain the strongest texture
// layer's list, elsewhere the surface's tag.

#include "game/player/body/Footsteps.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Terrain.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::Rig;

// Both cases walk on the same floor object, which is tagged "Stone" and also carries the terrain.
// Only the start position differs, so the test shows that the layer wins over the tag inside the
// terrain's rectangle.
TEST(Footsteps, on_a_terrain_the_texture_layer_underfoot_picks_the_steps_and_off_it_the_tag) {
  struct Case {
    float x;
    const char* heard;
    const char* notHeard;
  };
  // The terrain covers x 0 to 100: x 10 is on it, x -10 is beside it. Walking along z keeps x, so
  // neither case crosses the border.
  for (const Case c : {Case{10.0f, "grass step", "stone step"}, Case{-10.0f, "stone step", "grass step"}}) {
    Rig r({c.x, 0, 5});
    {
      eng::World::BuildScope scope(r.world);
      eng::GameObject* floor = r.world.find("Floor");
      ASSERT_NE(floor, nullptr);
      floor->tag = "Stone";
      eng::Terrain& terrain = floor->addComponent<eng::Terrain>();
      terrain.transform().setPosition({0, -0.25f, 0});  // the rectangle runs from the origin to +x, +z
      terrain.size = {100, 100};
      terrain.columns = 2;
      // The first column, where x 10 lies, has layer 1 as its strongest, and that index picks the
      // grass list in terrainSteps.
      terrain.dominantTexture = {1, 0};
      Footsteps& steps = r.bodyObject->addComponent<Footsteps>();
      steps.stoneSteps.clips = {eng::AudioClip("stone step", 0.3f)};
      steps.terrainSteps.resize(2);
      steps.terrainSteps[1].clips = {eng::AudioClip("grass step", 0.3f)};
    }
    r.run(0.6);
    r.touch().setAxis("Joystick Move Y", 1.0f);
    r.run(2.0);
    eng::AudioSystem& audio = r.world.system<eng::AudioSystem>();
    EXPECT_GT(audio.timesPlayed(c.heard), 0) << "at x " << c.x;
    EXPECT_EQ(audio.timesPlayed(c.notHeard), 0) << "at x " << c.x;
  }
}

}  // namespace
