/*
 * Checks the frame-rate label on synthetic frames of 1/30 s, for which the text has to read 30.00.
 * The script shows its label object only when the "fpsDispStatus" preference is 1, so that is set
 * before the script is created.
 */
#include "game/core/FPSScript.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SimHarness.h"

namespace {

struct LabelFixture {
  eng::test::SimHarness h{1, 1.0f / 30.0f};
  eng::GameObject& labelObject = h.world().create("FPSLabel");
  eng::Text& label = labelObject.addComponent<eng::Text>();

  FPSScript& addScript() {
    FPSScript& script = h.world().create("FPS").addComponent<FPSScript>();
    script.fpsText = &label;
    script.text = &labelObject;
    return script;
  }
};

TEST(FPSScript, shows_the_real_frame_rate_every_half_second_also_while_paused) {
  LabelFixture f;
  eng::Prefs::setInt("fpsDispStatus", 1);
  f.addScript();
  f.h.seconds(0.4);
  EXPECT_EQ(f.label.text, "");
  f.h.seconds(0.2);
  EXPECT_EQ(f.label.text, "FPS: 30.00");
  EXPECT_TRUE(f.labelObject.activeSelf());

  eng::Time::setTimeScale(0.0f);
  // Emptied so that the same text can only reappear through a new update, made while game time
  // stands still.
  f.label.text.clear();
  f.h.seconds(0.55);
  EXPECT_EQ(f.label.text, "FPS: 30.00");
}

TEST(FPSScript, stays_hidden_and_silent_unless_switched_on) {
  LabelFixture f;
  f.addScript();
  f.h.seconds(2);
  EXPECT_FALSE(f.labelObject.activeSelf());
  EXPECT_EQ(f.label.text, "");
}

}  // namespace
