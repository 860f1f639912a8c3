// The gameplay template's in-level panels as content builds them: the hub's
// mixers are the game's, and the save-life count-down runs out on real time
// into the give-up path unless the video button froze it.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/templates/GamePlayTemplate.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Autoplay.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/GameplayAnimator.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

struct Copy {
  eng::test::SimHarness h;
  AccessibleObjectsHandler* hub = nullptr;
  Copy() {
    level_test::resetLevelStatics();
    content::registerAll(h.world());
    eng::GameObject* copy = h.world().instantiate(content::kGamePlayTemplate);
    copy->setActive(true);
    hub = copy->getComponentInChildren<AccessibleObjectsHandler>(true);
    h.frames(2);
  }
  ~Copy() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
  }
};

TEST(GamePlayTemplatePanels, the_hub_sets_the_game_s_music_and_sounds_mixers) {
  Copy c;
  ASSERT_TRUE(c.hub->mixer);
  ASSERT_TRUE(c.hub->soundsMixer);
  EXPECT_EQ(c.hub->mixer->name(), "Music");
  EXPECT_EQ(c.hub->soundsMixer->name(), "Sounds");
}

TEST(GamePlayTemplatePanels, the_save_life_count_down_gives_the_life_up_after_five_seconds_of_real_time) {
  Copy c;
  c.hub->ShowSaveLifeUI(1);
  ASSERT_EQ(eng::Time::timeScale(), 0.0f);
  c.h.seconds(4.8);
  EXPECT_FALSE(c.h.logged("let me die invoked"));
  c.h.seconds(0.4);
  EXPECT_TRUE(c.h.logged("let me die invoked"));
  EXPECT_FALSE(c.hub->uIPanels.saveLifePanel->activeSelf());
}

TEST(GamePlayTemplatePanels, the_video_button_freezes_the_count_down) {
  Copy c;
  c.hub->ShowSaveLifeUI(1);
  c.h.seconds(1.0);
  c.hub->SaveMe();
  c.h.seconds(6.0);
  EXPECT_FALSE(c.h.logged("let me die invoked"));
  EXPECT_TRUE(c.hub->uIPanels.saveLifePanel->activeSelf());
}

}  // namespace

namespace {

TEST(GamePlayTemplatePanels, giving_the_life_up_leads_through_the_death_fade_into_the_loss_sequence) {
  Copy c;
  c.hub->ShowSaveLifeUI(1);
  c.hub->LetMeDie();
  // The death fade (1.2 s) reports the loss; the pre-failed panel follows 2 s later.
  c.h.seconds(3.6);
  EXPECT_TRUE(c.hub->uIPanels.preFailedPanel->activeSelf());
  c.h.seconds(5.5);
  EXPECT_TRUE(c.hub->uIPanels.levelFailedPanel->parent->activeSelf()) << "the failed panel slides in";
}

}  // namespace
