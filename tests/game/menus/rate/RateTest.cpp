// The rate-us dialog: stars lit up to the tapped one, thanks for one to
// three stars, the store page for four or five, and the stored rating.

#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/rate/Rate.h"
#include "tests/support/SimHarness.h"

namespace {

// Follows a rating from the tapped star to its effects: star colours, the button offered, the
// stored value and the store page. Dialog builds the panel with its references filled in before it
// is first activated, and a test then calls Rate's methods as the buttons would. Closing is
// observed through a listener on the "No" button, opened pages through eng::Platform, and the
// thank-you sequence through the active flags over simulated time.
struct Dialog {
  eng::test::SimHarness h;
  Rate* rate = nullptr;
  eng::GameObject *panel = nullptr, *content = nullptr, *thanks = nullptr, *rateButton = nullptr, *thankView = nullptr;
  int closes = 0;

  Dialog() {
    eng::World& w = h.world();
    panel = &w.create("Rate Dialog");
    // Kept inactive until everything is wired, so the work Rate does on being shown finds its
    // stars and views in place.
    panel->setActive(false);
    rate = &panel->addComponent<Rate>();
    rate->RatePanel = panel;
    rate->storePageUrl = "market://details?id=";
    rate->applicationId = "com.example.game";
    content = &w.create("Content", &panel->transform());
    thanks = &w.create("Thanks", &content->transform());
    rateButton = &w.create("Rate Now", &content->transform());
    // A child of the panel and not of the content, because hiding the content would hide its
    // children with it, and the thanks must show while the stars are gone.
    thankView = &w.create("Thank View", &panel->transform());
    rate->ratePanelContent = content;
    rate->thanksButtonGameObject = thanks;
    rate->rateButtonGameObject = rateButton;
    rate->Thankpanel = thankView;
    for (int i = 0; i < 5; ++i) {
      eng::Image& star = w.create("Star", &content->transform()).addComponent<eng::Image>();
      // An alpha of 0.5 is neither lit nor unlit, so both the lit and the dark stars must be
      // written to pass.
      star.color = {1, 0.8f, 0, 0.5f};
      rate->stars.push_back(&star);
    }
    eng::Button& no = w.create("No").addComponent<eng::Button>();
    no.onClick.addListener([this] { ++closes; });
    rate->noButton = &no;
    panel->setActive(true);
    h.frames(1);
  }
  float alpha(int star) const { return rate->stars[static_cast<size_t>(star)]->color.a; }
};

TEST(Rate, one_to_three_stars_thank_and_four_or_five_open_the_store_page_from_the_settings) {
  for (int tapped = 0; tapped < 5; ++tapped) {
    Dialog d;
    d.rate->Starsclick(tapped);
    // Stars count from zero: tapping index 3 is the fourth star, so StarsCount becomes 4 while the
    // stored rating is 3.
    const bool high = tapped >= 3;
    EXPECT_EQ(d.rate->StarsCount, tapped + 1);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(d.alpha(i), i <= tapped ? 1.0f : 0.0f) << tapped << " " << i;
    EXPECT_FLOAT_EQ(d.rate->stars[0]->color.g, 0.8f) << "the colour stays";
    EXPECT_EQ(d.thanks->activeSelf(), !high) << tapped;
    EXPECT_EQ(d.rateButton->activeSelf(), high) << tapped;
    EXPECT_EQ(eng::Prefs::getInt("rating"), tapped);
    EXPECT_EQ(Rate::getSavedRating(), tapped);

    // Static, and set by a high rating, so it is cleared here to make the check for low ratings
    // meaningful.
    AdsAdopter::dontShowAppOpenAd = false;
    d.rate->RateNow();
    EXPECT_EQ(d.closes, 1) << "the dialog closes whatever the rating";
    if (high) {
      ASSERT_EQ(eng::Platform::openedUrls().size(), 1u);
      EXPECT_EQ(eng::Platform::openedUrls()[0], "market://details?id=com.example.game");
      EXPECT_TRUE(AdsAdopter::dontShowAppOpenAd);
      EXPECT_TRUE(d.h.logged("dontShowAppOpenAd: True"));
    } else {
      EXPECT_TRUE(eng::Platform::openedUrls().empty()) << tapped;
      EXPECT_FALSE(AdsAdopter::dontShowAppOpenAd);
    }
  }
}

TEST(Rate, before_any_star_the_rate_button_opens_the_store_page_and_nothing_is_stored) {
  Dialog d;
  EXPECT_EQ(Rate::getSavedRating(), -1);
  d.rate->RateNow();
  EXPECT_EQ(eng::Platform::openedUrls().size(), 1u);
  // -1 stands for no rating yet, and it must survive RateNow(), since 0 would already mean one
  // star.
  EXPECT_EQ(Rate::getSavedRating(), -1);
}

TEST(Rate, the_thank_you_shows_then_closes_the_dialog_in_real_time) {
  Dialog d;
  // With the world's time stopped, the sequence can only advance on unscaled time.
  d.h.world().setTimeScale(0.0f);
  d.rate->Starsclick(1);
  d.rate->ThankYouCoroutineCall();
  // By 0.35 s the thanks have replaced the stars; by 1.65 s the thanks and the whole panel are
  // off.
  d.h.seconds(0.35);
  EXPECT_FALSE(d.content->activeSelf());
  EXPECT_TRUE(d.thankView->activeSelf());
  d.h.seconds(1.3);
  EXPECT_FALSE(d.thankView->activeSelf());
  EXPECT_FALSE(d.panel->activeSelf());
  // Opened again: the stars view, not the thanks.
  d.panel->setActive(true);
  EXPECT_TRUE(d.content->activeSelf());
  EXPECT_FALSE(d.thankView->activeSelf());
}

}  // namespace
