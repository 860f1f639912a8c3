/*
 * Feeds headshot kills to the medal controller at chosen gaps and checks when the medal appears,
 * which sprite it shows and when it goes. MedalRig builds a HUD with the medal switched off, and
 * kills() sends the events while the simulated clock runs between them. The tests count their
 * times from the last kill of a streak.
 */
#include "game/player/weapons/HeadShotController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "tests/support/SimHarness.h"

namespace {

struct MedalRig {
  eng::test::SimHarness h;
  HeadShotController* medals = nullptr;
  eng::GameObject* medal = nullptr;
  eng::Image* image = nullptr;

  MedalRig() {
    // Holds back the waking of the components until the constructor ends, so that the controller
    // wakes with its medal, image and sprites already set.
    eng::World::BuildScope scope(h.world());
    eng::GameObject& hud = h.world().create("HUD");
    medal = &h.world().create("Medal", &hud.transform());
    image = &medal->addComponent<eng::Image>();
    medal->setActive(false);
    medals = &hud.addComponent<HeadShotController>();
    medals->headShotMadel = medal;
    medals->headShotCountImage = image;
    medals->headShotCount2Sprite = "two";
    medals->headShotCount3Sprite = "three";
  }

  /// Headshot kills `gap` seconds apart.
  void kills(int count, double gap) {
    for (int i = 0; i < count; ++i) {
      // The wait comes only between kills, so the clock stands at the last kill when kills()
      // returns.
      if (i > 0) h.seconds(gap);
      medals->headShotEvent();
    }
  }
};

}  // namespace

TEST(HeadShotController, one_headshot_kill_alone_shows_no_medal) {
  MedalRig rig;
  rig.kills(1, 0);
  rig.h.seconds(4);
  EXPECT_FALSE(rig.medal->activeSelf());
  EXPECT_EQ(rig.medals->headShotsCount, 0);
}

TEST(HeadShotController, two_quick_kills_show_the_two_medal_1_2_s_after_the_second_for_2_s) {
  MedalRig rig;
  rig.kills(2, 0.15);
  // Seen from the second kill, the checks fall at 1.15, 1.25, 3.15 and 3.3 s, close around the
  // show at 1.2 s and the hide at 3.2 s.
  rig.h.seconds(1.15);
  EXPECT_FALSE(rig.medal->activeSelf());
  rig.h.seconds(0.1);
  EXPECT_TRUE(rig.medal->activeSelf());
  EXPECT_EQ(rig.image->sprite, "two");
  EXPECT_TRUE(rig.h.logged("%%%% 2 head shots %%%%%%"));
  rig.h.seconds(1.9);
  EXPECT_TRUE(rig.medal->activeSelf());
  rig.h.seconds(0.15);
  EXPECT_FALSE(rig.medal->activeSelf());
}

TEST(HeadShotController, a_gap_longer_than_the_cut_off_ends_the_streak) {
  MedalRig rig;
  // A gap of 0.3 s is past the cut-off, while 0.15 s in the test above still counts as one streak.
  rig.kills(2, 0.3);
  rig.h.seconds(4);
  EXPECT_FALSE(rig.h.logged("head shots"));
}

TEST(HeadShotController, longer_streaks_show_the_three_medal_and_name_their_count) {
  struct Case {
    int kills;
    const char* line;
  };
  // The log line for five kills reads 4, and both streaks use the "three" sprite.
  for (const Case& c : {Case{3, "%%%% 3 head shots %%%%%%"}, Case{5, "%%%% 4 head shots %%%%%%"}}) {
    MedalRig rig;
    rig.kills(c.kills, 0.1);
    rig.h.seconds(1.25);
    EXPECT_TRUE(rig.medal->activeSelf()) << c.kills;
    EXPECT_EQ(rig.image->sprite, "three") << c.kills;
    EXPECT_TRUE(rig.h.logged(c.line)) << c.kills;
  }
}

TEST(HeadShotController, the_first_streaks_hide_also_hides_a_second_medal_shown_soon_after) {
  MedalRig rig;
  rig.kills(2, 0.1);
  rig.h.seconds(1.0);  // the first streak's medal comes 1.2 s after its end
  // Counted from the end of the first streak, these kills fall at 1.0 and 1.1 s. The checks come
  // at 1.6 s, when the first medal is up, and at 3.4 s, after the first hide at 3.2 s but before
  // the second's own at 4.3 s.
  rig.kills(2, 0.1);
  rig.h.seconds(0.5);
  EXPECT_TRUE(rig.medal->activeSelf());
  // The first medal routine hides the medal 3.2 s after the first streak,
  // while the second's own hide is still to come.
  rig.h.seconds(1.8);
  EXPECT_FALSE(rig.medal->activeSelf());
}
