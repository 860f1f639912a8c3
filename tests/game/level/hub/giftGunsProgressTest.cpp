// The gift-gun progress panel: it shows the stage of the stored counter
// with its gun, its message and its bar each time it opens; the stage
// skipping moves past guns the player owns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/giftGunsProgress.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::Prefs;

// A panel wired to its texts, bar and gun objects but left inactive, so that the first activation
// comes from open(), after the counter is stored.
struct Panel {
  eng::test::SimHarness h;
  eng::GameObject* object = nullptr;
  giftGunsProgress* panel = nullptr;
  eng::Text* progress = nullptr;
  eng::Text* message = nullptr;
  eng::Text* name = nullptr;
  eng::Slider* bar = nullptr;

  Panel() {
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    object = &w.create("Gun Reward Progress Panel");
    object->setActive(false);
    panel = &object->addComponent<giftGunsProgress>();
    panel->progressText = progress = &w.create("Progress").addComponent<eng::Text>();
    panel->msgText = message = &w.create("Message").addComponent<eng::Text>();
    panel->gunName = name = &w.create("Name").addComponent<eng::Text>();
    panel->progressSlider = bar = &w.create("Bar").addComponent<eng::Slider>();
    panel->progressFillingTime = 0.5f;
    // One gun object for each entry of the plan, in the plan's order, so a stage and its gun share
    // an index.
    for (const giftGunsProgress::Gift& g : giftGunsProgress::kPlan)
      panel->guns.emplace_back(&w.create(std::string(g.gun), &object->transform()));
  }

  // The counter is written first because the panel reads it on activation. Switching off and on
  // makes an already open panel read it again, and 0.6 s outlasts the filling time of 0.5 s, so
  // the bar has come to rest.
  void open(int counter) {
    Prefs::setInt(PrefKeys::clearedLvlCounterForGiftProgPref, counter);
    object->setActive(false);
    object->setActive(true);
    h.seconds(0.6);
  }
};

TEST(GiftGunsPanel, each_counter_shows_its_stage_gun_message_and_bar) {
  struct Case {
    int counter;
    const char* gun;
    const char* message;
    const char* progress;
    float filled, length;
  };
  Panel t;
  // The counter runs through the stages in turn, with lengths 2, 3, 2 and 3. Counter 9 is past the
  // first 2 + 3 + 2 = 7, so it is step 2 of 3 in the fourth stage.
  for (const Case c : {Case{1, "Kriss Vector", "Complete one more level for new gun", "1/2", 1, 2},
                       Case{2, "Kriss Vector", "Gun Unlocked", "2/2", 2, 2},
                       Case{3, "AK47", "Complete two more levels for new gun", "1/3", 1, 3},
                       Case{7, "M64", "Gun Unlocked", "2/2", 2, 2},
                       Case{9, "MP6", "Complete one more level for new gun", "2/3", 2, 3}}) {
    t.open(c.counter);
    EXPECT_EQ(giftGunsProgress::clearedLevelsCounter, c.counter);
    EXPECT_EQ(t.name->text, c.gun) << c.counter;
    EXPECT_EQ(t.message->text, c.message) << c.counter;
    EXPECT_EQ(t.progress->text, c.progress) << c.counter;
    EXPECT_FLOAT_EQ(t.bar->value(), c.filled) << c.counter;
    EXPECT_FLOAT_EQ(t.bar->maxValue(), c.length) << c.counter;
    int shown = 0;
    for (const auto& gun : t.panel->guns) shown += gun->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  // The plan ends at 2 + 3 + 2 + 3 = 10, so 11 has no stage and the message of counter 9 stays.
  t.open(11);
  EXPECT_EQ(t.message->text, "Complete one more level for new gun") << "a finished plan changes nothing";
}

TEST(GiftGunsPanel, stage_skipping_moves_to_the_first_stage_whose_gun_is_missing) {
  struct Case {
    int counter;
    std::vector<const char*> owned;
    int stored;
  };
  // A skip lands on the first counter of the next stage whose gun is missing: from 1 with the
  // first gun owned to 3, and from 2 with the first two owned to 6. With no stage left the result
  // is 11.
  for (const Case& c : {Case{1, {"Kriss Vector"}, 3}, Case{2, {"Kriss Vector", "AK47"}, 6},
                        Case{4, {"AK47", "M64", "MP6"}, 11}, Case{6, {"Kriss Vector"}, 6},
                        Case{9, {"MP6"}, 11}, Case{11, {"MP6"}, 11}}) {
    // A new harness for each case: the fourth expects 6 only if the M64 bought in the third is
    // forgotten.
    eng::test::SimHarness h;
    Prefs::setInt(PrefKeys::clearedLvlCounterForGiftProgPref, c.counter);
    for (const char* gun : c.owned) Prefs::setString(gun, "Purchased");
    giftGunsProgress::setClearedLevelsCounter(c.counter);
    EXPECT_EQ(Prefs::getInt(PrefKeys::clearedLvlCounterForGiftProgPref), c.stored) << "counter " << c.counter;
  }
}

}  // namespace
