// The level environment switch and the optional effect holders, by tier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/DisableTheseObjects.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/support/SimHarness.h"

namespace {

// A level environment as a scene would author it, all objects active.
struct EnvironmentFixture {
  // Must stay the first member: the initialisers below create their objects in its world, and
  // members are initialised in the order of declaration.
  eng::test::SimHarness h;
  eng::GameObject& always = h.world().create("Always");
  eng::GameObject& detail = h.world().create("Detail");
  eng::GameObject& blackMark = h.world().create("BlackMark");
  eng::GameObject& cover = h.world().create("Cover");
  eng::Camera& camera = [this]() -> eng::Camera& {
    eng::GameObject& o = h.world().create("Main Camera");
    o.tag = "MainCamera";
    return o.addComponent<eng::Camera>();
  }();

  DisableTheseObjects& addEnvironment(bool withHub, bool setCameraFar = true) {
    // Created before the build scope opens, so the hub is already in place when the environment
    // wakes.
    if (withHub) h.world().create("Hub").addComponent<AccessibleObjectsHandler>();
    // The environment wakes when this scope ends, with its lists filled and the cover already off.
    eng::World::BuildScope scope(h.world());
    DisableTheseObjects& env = h.world().create("Environment").addComponent<DisableTheseObjects>();
    env.objects = {&always};
    env.details = {&detail};
    env.blackMarkObjects = {&blackMark};
    env.blackMarkCoverObjects = {&cover};
    env.setCameraFar = setCameraFar;
    // The cover starts off, so a cover found on was switched on by the component.
    cover.setActive(false);
    return env;
  }
};

TEST(DisableTheseObjects, start_applies_the_tier_to_the_level) {
  struct Case {
    int tier;
    int mode;
    bool hub;
    bool detailOn, blackMarkOn, coverOn, weakView;
  };
  const std::vector<Case> cases{
      {4, 1, true, true, false, true, false},   // strong device: covers over the black marks
      {3, 1, true, true, false, true, false},
      {2, 1, true, false, true, false, true},   // weak device in a level: details, sky and distance go
      {2, 3, true, false, true, false, false},  // the sniper mode keeps its view
      {2, 1, false, false, true, false, false}, // no level hub (a menu scene): only the details go
  };
  for (const Case& c : cases) {
    EnvironmentFixture f;
    // Tier and mode are statics that the component reads as it applies itself, so they are set
    // before it is created.
    deviceinfo::deviceLevel = c.tier;
    LevelSelectionHandlerV2::modeSelected = c.mode;
    DisableTheseObjects& env = f.addEnvironment(c.hub);
    f.h.frames(1);
    const std::string label = "tier " + std::to_string(c.tier) + " mode " + std::to_string(c.mode) +
                              (c.hub ? " with hub" : " without hub");
    EXPECT_EQ(DisableTheseObjects::Instance.get(), &env) << label;
    EXPECT_FALSE(f.always.activeSelf()) << label;
    EXPECT_EQ(f.detail.activeSelf(), c.detailOn) << label;
    EXPECT_EQ(f.blackMark.activeSelf(), c.blackMarkOn) << label;
    EXPECT_EQ(f.cover.activeSelf(), c.coverOn) << label;
    EXPECT_EQ(f.camera.clearFlags == eng::CameraClear::SolidColor, c.weakView) << label;
    // 71 is the far plane for tiers below 3. 1000 is the camera's own distance, which shows that
    // the component left it alone.
    EXPECT_EQ(f.camera.farClipPlane, c.weakView ? 71.0f : 1000.0f) << label;
    EXPECT_EQ(eng::RenderSettings::current().fog, c.weakView) << label;
  }
}

TEST(DisableTheseObjects, enable_details_restores_the_full_view) {
  EnvironmentFixture f;
  deviceinfo::deviceLevel = 2;
  DisableTheseObjects& env = f.addEnvironment(true);
  f.h.frames(1);
  ASSERT_FALSE(f.detail.activeSelf());

  // The full view returns although the tier is still 2: the call does not ask the tier again, and
  // 150 is the far plane a strong device gets.
  env.enableDetails();
  EXPECT_TRUE(f.detail.activeSelf());
  EXPECT_EQ(f.camera.clearFlags, eng::CameraClear::Skybox);
  EXPECT_EQ(f.camera.farClipPlane, 150.0f);
  EXPECT_FALSE(eng::RenderSettings::current().fog);

  // Puts back what start had switched off as well: the plain objects and black marks come on and
  // the covers go off, as the scene was authored.
  env.resetWholeEnvironment();
  EXPECT_TRUE(f.always.activeSelf());
  EXPECT_TRUE(f.blackMark.activeSelf());
  EXPECT_FALSE(f.cover.activeSelf());
}

TEST(DisableTheseObjects, prints_indices_of_searched_and_missing_objects) {
  EnvironmentFixture f;
  DisableTheseObjects& env = f.addEnvironment(false);
  eng::GameObject& gone = f.h.world().create("Gone");
  env.objects = {&f.always, &gone, &f.detail};
  env.objectsToSearch = {&f.detail, &f.cover};
  // Empties slot 1 of the list without shortening it, so the detail object keeps index 2.
  f.h.world().destroy(&gone);
  f.h.frames(1);
  // Cleared after the frame, so that the comparison below sees the lines of the two print calls
  // alone.
  eng::Log::clear();

  env.printIndexOfObject();
  env.printListofIndicesOfNullObjects();
  std::vector<std::string> lines;
  for (const eng::LogLine& l : eng::Log::lines()) lines.push_back(l.text);
  // The cover is searched for too, but it is not in the objects list and gives no line.
  EXPECT_EQ(lines, (std::vector<std::string>{"Detail index: 2", " index: 1 is Null"}));
}

TEST(Vfx, effects_come_on_above_tier_2_when_the_holder_becomes_active) {
  for (int tier : {2, 3}) {
    eng::test::SimHarness h;
    deviceinfo::deviceLevel = tier;
    eng::GameObject& effect = h.world().create("Sparks");
    eng::GameObject& holder = h.world().create("VfxHolder");
    // Kept inactive while the list is filled, so that the activation below already finds the
    // effect.
    holder.setActive(false);
    holder.addComponent<Vfx>().vfx = {&effect};
    effect.setActive(tier <= 2);  // the opposite of what the tier asks
    holder.setActive(true);
    // No frame has run since the activation, so the effect was switched within setActive itself.
    EXPECT_EQ(effect.activeSelf(), tier > 2) << "tier " << tier;
  }
}

}  // namespace
