/*
 * Steps a briefing panel through simulated time and checks when its characters appear, what
 * switching it off leaves behind, and when the panel closes itself on level 10. Each test builds a
 * Panel, which stays off until the test activates it, and then reads the text component that the
 * writer fills. The level selection and the briefing-wait flag are statics that outlive a test, so
 * the Panel constructor resets level statics and clears the flag before it builds anything.
 */
#include "game/level/sniper/TypeWriterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

constexpr float kStep = 0.001f;

struct Panel {
  eng::test::SimHarness h{1, kStep};
  eng::GameObject* panel = nullptr;
  eng::Text* text = nullptr;
  TypeWriterEffect* writer = nullptr;

  explicit Panel(const std::string& briefing) {
    level_test::resetLevelStatics();
    ObjectiveController::briefingWaitRunning = false;
    eng::World& w = h.world();
    panel = &w.create("Briefing Panel");
    // Off before the writer is added, so the clip and the briefing are in place by the time a test
    // switches the panel on.
    panel->setActive(false);
    eng::GameObject& typed = w.create("Briefing Text", &panel->transform());
    text = &typed.addComponent<eng::Text>();
    typed.addComponent<eng::AudioSource>().playOnAwake = false;
    writer = &typed.addComponent<TypeWriterEffect>();
    writer->typingClip = eng::AudioClip("Typing", 0.05f);
    text->text = briefing;
  }

  /// Game time at which each character appeared, stepping `seconds`.
  std::vector<double> typeFor(double seconds) {
    std::vector<double> times;
    size_t shown = 0;
    // The cast drops the fraction: 0.001f is slightly more than 0.001, so 3.0 seconds give 2999
    // frames, not 3000.
    const int frames = static_cast<int>(seconds / kStep);
    for (int i = 0; i < frames; ++i) {
      h.frames(1);
      // While the authored text is longer than the writer's story, it is not typed output and must
      // not be counted. Characters that appear in the same frame get the same time.
      for (; shown < text->text.size() && text->text.size() <= writer->story.size(); ++shown)
        times.push_back(eng::Time::timeAsDouble());
    }
    return times;
  }
};

}  // namespace

TEST(TypeWriterEffect, go_now_pauses_around_its_blank) {
  Panel p("GO NOW");
  p.panel->setActive(true);
  const std::vector<double> at = p.typeFor(3.0);
  ASSERT_EQ(at.size(), 6u);
  EXPECT_EQ(p.text->text, "GO NOW");
  // The blank follows the O after 0.125 s, N comes 0.625 s after the blank and the next O 0.5 s
  // after N; then the pace is 0.125 s again.
  const double expected[] = {0.0, 0.125, 0.25, 0.875, 1.375, 1.5};
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[0], expected[i], 2.5 * kStep) << "character " << i;
}

TEST(TypeWriterEffect, switching_the_panel_off_mid_typing_leaves_the_full_text) {
  Panel p("TAKE OUT THE GUARD.");
  p.panel->setActive(true);
  p.typeFor(0.6);
  ASSERT_LT(p.text->text.size(), 8u);
  p.panel->setActive(false);
  EXPECT_EQ(p.text->text, "TAKE OUT THE GUARD.");
  // Shown again, it types the same briefing from the start at the authored pace.
  p.panel->setActive(true);
  // Two frames are 2 ms, far short of the 0.125 s before a second character.
  p.h.frames(2);
  EXPECT_LE(p.text->text.size(), 1u);
}

TEST(TypeWriterEffect, on_level_10_the_panel_goes_1_s_after_the_text_without_a_faster_clock) {
  Panel p("GO");
  LevelSelectionHandlerV2::modeSelected = 3;
  LevelSelectionHandlerV2::levelSelected = 10;
  SniperModeManager& manager = p.h.world().create("Manager").addComponent<SniperModeManager>();
  manager.typeWriterObject = p.panel;
  p.panel->setActive(true);
  // 'G' at 0, 'O' at 0.125; the routine ends 0.125 later and waits 1 s.
  p.typeFor(1.2);
  // The panel is due to go at 0.125 + 0.125 + 1 = 1.25 s, which lies between the checks at about
  // 1.2 and 1.3 s.
  EXPECT_TRUE(p.panel->activeSelf());
  p.typeFor(0.1);
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(TypeWriterEffect, a_skip_runs_the_game_fast_only_while_a_briefing_wait_runs) {
  Panel p("GO");
  LevelSelectionHandlerV2::modeSelected = 3;
  LevelSelectionHandlerV2::levelSelected = 3;
  p.writer->disableBriefing();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  ObjectiveController::briefingWaitRunning = true;
  p.writer->disableBriefing();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 15.0f);
  // The flag is static, so it is cleared here rather than left set for whatever runs next.
  ObjectiveController::briefingWaitRunning = false;
}
