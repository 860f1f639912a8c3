/*
 * Plays the spin wheel through its manager as the menu would: spins by the free button or by two
 * watched videos, prizes held in six slots, and a claim that pays them into the stored
 * preferences. The Wheel fixture builds the scene by hand, and a test must call build() before it
 * uses the manager, the wheel or the reveal panel. Time comes from the simulated calendar and from
 * frames run by the harness. Held prizes and the last spin's stamp live in the preferences, which
 * is how they outlast a scene or a program run.
 */
#include "game/services/SpinWheelManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Calendar.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/PickerWheel.h"
#include "game/services/ShowSpinnedRewards.h"
#include "tests/support/SimHarness.h"

namespace {

// The text must be a valid ISO 8601 time, as the parsed result is dereferenced without a check.
eng::Calendar::Instant at(const char* iso) { return *eng::Calendar::parseIso8601(iso).utc; }

WheelPiece piece(const char* key, int amount, float chance) {
  WheelPiece p;
  p.ItemPlayerPref = key;
  p.Amount = amount;
  p.Chance = chance;
  p.Icon = key;
  return p;
}

// Creates the three widgets of one prize slot under the given parent. The wheel and the reveal
// panel both use it, so their slots have the same shape.
EarnedRwards slot(eng::World& w, eng::GameObject& parent) {
  EarnedRwards s;
  s.parentImage = &w.create("Slot", &parent.transform()).addComponent<eng::Image>();
  s.rewardIcon = &w.create("Icon", &parent.transform()).addComponent<eng::Image>();
  s.rewardAmount = &w.create("Amount", &parent.transform()).addComponent<eng::Text>();
  return s;
}

// The wheel screen as the menu holds it, its pieces given by the test.
struct Wheel {
  eng::test::SimHarness h;
  // These three point into the current scene. Each build() sets them anew, so a pointer or
  // reference taken from them before a rebuild must not be used after it.
  SpinWheelManager* manager = nullptr;
  PickerWheel* wheel = nullptr;
  ShowSpinnedRewards* reveal = nullptr;
  // A test that wants other pieces replaces this list before build(), which copies it into the
  // wheel.
  std::vector<WheelPiece> pieces{piece("PlayerCash", 100, 1), piece("Total_HealthKits", 1, 1)};

  // A fixed start time keeps the 24-hour checks independent of the machine's clock.
  Wheel() { eng::Calendar::setUtcNow(at("2026-12-20T18:00:00Z")); }
  /// A menu scene with the wheel (the previous one ends).
  void build() {
    // The running number gives each scene its own name, so a second build() counts as a change of
    // scene.
    h.loadScene("Menu " + std::to_string(++scenes), [this](eng::World& w) { buildIn(w); });
    // The frames run only after buildIn() has wired every field, so the components do not run with
    // half of their references set.
    h.frames(2);
  }
  int scenes = 0;
  void buildIn(eng::World& w) {
    // The template is defined only where the world does not hold it yet, since build() may run
    // more than once in a test.
    if (!w.hasTemplate("Piece"))
      w.defineTemplate("Piece", [](eng::World& tw) -> eng::GameObject& {
        eng::GameObject& root = tw.create("Piece");
        eng::GameObject& body = tw.create("Body", &root.transform());
        tw.create("Icon", &body.transform()).addComponent<eng::Image>();
        tw.create("Key", &body.transform()).addComponent<eng::Text>();
        tw.create("Amount", &body.transform()).addComponent<eng::Text>();
        return root;
      });
    eng::GameObject& root = w.create("Spin Wheel");
    manager = &root.addComponent<SpinWheelManager>();
    eng::GameObject& wheelObject = w.create("Picker Wheel", &root.transform());
    wheel = &wheelObject.addComponent<PickerWheel>();
    wheel->wheelPieces = pieces;
    // Pieces are created from the template by name, so this must match the name defined above.
    wheel->wheelPiecePrefab = "Piece";
    eng::GameObject& disc = w.create("Disc", &wheelObject.transform());
    wheel->wheelCircle = &disc.transform();
    wheel->wheelPiecesParent = &w.create("Pieces", &disc.transform()).transform();
    wheel->remainingTimeText = &w.create("Remaining", &wheelObject.transform()).addComponent<eng::Text>();
    // Six slots here and six on the reveal panel: a prize held at index i is shown at index i in
    // both.
    for (int i = 0; i < 6; ++i) wheel->rewardsEarned.push_back(slot(w, wheelObject));
    manager->pickerWheel = wheel;
    manager->uiSpinButton = &w.create("Spin", &root.transform()).addComponent<eng::Button>();
    // The button starts hidden, so when spinShown() is true the code under test has switched it
    // on. The claim button and the notice below start hidden too.
    manager->uiSpinButton.get()->gameObject().setActive(false);
    manager->uiSpinButtonText = &w.create("Caption", &root.transform()).addComponent<eng::Text>();
    manager->watchVideoDetailsText = &w.create("Count", &root.transform()).addComponent<eng::Text>();
    manager->preClaimButton = &w.create("Pre Claim", &root.transform()).addComponent<eng::Button>();
    manager->preClaimButton.get()->gameObject().setActive(false);
    manager->spinNotAvailableObj = &w.create("Not Available", &root.transform());
    manager->spinNotAvailableObj.get()->setActive(false);
    eng::GameObject& panel = w.create("Reveal", &root.transform());
    reveal = &panel.addComponent<ShowSpinnedRewards>();
    reveal->myCanvasObject = &panel;
    for (int i = 0; i < 6; ++i) reveal->spinnedRewards.push_back(slot(w, panel));
    manager->showSpinnedRewards = reveal;
  }
  // The extra half second lets the handling at the end of the spin run before the test looks at
  // its result.
  void finishSpin() { h.seconds(wheel->spinDuration + 0.5); }
  bool spinShown() { return manager->uiSpinButton.get()->gameObject().activeSelf(); }
  void stampLastSpin(double hoursAgo) {
    // An hour is 36,000,000,000 ticks of 100 ns, so 24 hours ago is 864,000,000,000 ticks before
    // now. The stamp is stored as decimal text in local time.
    const auto ticks = PickerWheel::localTicksNow() - static_cast<int64_t>(hoursAgo * 36'000'000'000.0);
    eng::Prefs::setString(PrefKeys::LastDateSpin, std::to_string(ticks));
  }
};

TEST(SpinWheel, the_free_spin_waits_for_more_than_24_hours_after_the_last) {
  Wheel f;
  f.build();
  EXPECT_TRUE(f.wheel->GetIsSpinWheelAvailable()) << "never spun";
  EXPECT_TRUE(f.spinShown());
  // No frame runs between the stamp and the check, so the age is exactly 24 hours and the strict
  // comparison refuses it.
  f.stampLastSpin(24.0);
  EXPECT_FALSE(f.wheel->GetIsSpinWheelAvailable()) << "exactly 24 hours ago";
  // 1e-7 s is one tick, the smallest step that takes the age past 24 hours.
  eng::Calendar::advance(1e-7);
  EXPECT_TRUE(f.wheel->GetIsSpinWheelAvailable()) << "one tick later";
}

TEST(SpinWheel, a_free_spin_holds_its_prize_hides_the_button_and_counts_down_from_23_hours) {
  Wheel f;
  f.build();
  f.manager->SpinButton();
  EXPECT_EQ(f.manager->uiSpinButtonText.get()->text, "Spinning");
  f.finishSpin();
  // totalEarnedRewards is the index of the last held prize, not a count: -1 means none, 0 means
  // one and 5 means six.
  EXPECT_EQ(f.manager->totalEarnedRewards, 0);
  EXPECT_FALSE(f.spinShown());
  EXPECT_TRUE(f.manager->preClaimButton.get()->gameObject().activeSelf());
  EXPECT_EQ(f.manager->uiSpinButtonText.get()->text, "Spin");
  EXPECT_FALSE(f.wheel->GetIsSpinWheelAvailable());
  // The seconds are left out of the comparison, as they depend on how long the countdown has
  // already run.
  EXPECT_TRUE(f.wheel->remainingTimeText.get()->text.starts_with("23:59:")) << f.wheel->remainingTimeText.get()->text;
  // The button comes back once more than 24 hours have passed.
  eng::Calendar::advance(24 * 3600.0);
  // Advancing the calendar runs no frames. The wheel needs some running time afterwards to notice
  // that the day is over and show the button.
  f.h.seconds(1.5);
  EXPECT_TRUE(f.spinShown());
}

TEST(SpinWheel, two_watched_videos_give_one_spin_that_leaves_the_free_spin_alone) {
  Wheel f;
  f.build();
  // With the last spin one hour old the free spin is not available, so a spin that starts below
  // can only come from the videos.
  f.stampLastSpin(1);
  const std::string stamp = eng::Prefs::getString(PrefKeys::LastDateSpin);
  f.manager->CheckAndSpinWheelAfterVideo();
  EXPECT_EQ(f.manager->watchVideoDetailsText.get()->text, "1 / 2");
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::WatchedVideosForSpin), 1);
  EXPECT_FALSE(f.wheel->IsSpinning());
  f.manager->CheckAndSpinWheelAfterVideo();
  EXPECT_TRUE(f.wheel->IsSpinning());
  // The counter returns to 0 as the spin starts, so the two videos cannot pay for another one.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::WatchedVideosForSpin), 0);
  f.finishSpin();
  EXPECT_EQ(f.manager->watchVideoDetailsText.get()->text, "0 / 2");
  EXPECT_EQ(f.manager->totalEarnedRewards, 0);
  // The stamp is unchanged, so a video spin does not push the next free spin back.
  EXPECT_EQ(eng::Prefs::getString(PrefKeys::LastDateSpin), stamp);
}

TEST(SpinWheel, six_held_prizes_refuse_every_spin_until_the_claim) {
  Wheel f;
  f.build();
  for (int i = 0; i < 6; ++i) {
    // Two videos buy one spin, so each pass fills one slot and the six passes fill them all.
    f.manager->CheckAndSpinWheelAfterVideo();
    f.manager->CheckAndSpinWheelAfterVideo();
    f.finishSpin();
  }
  ASSERT_EQ(f.manager->totalEarnedRewards, 5);
  // The free spin is still unused here, as video spins do not spend it. A refusal can therefore
  // only come from the full slots.
  f.manager->SpinButton();
  f.manager->CheckAndSpinWheelAfterVideo();
  f.manager->CheckAndSpinWheelAfterVideo();
  EXPECT_FALSE(f.wheel->IsSpinning());
  // The index is static and may hold a value from earlier, so it is cleared to show that the
  // button below does not set it.
  UIHandlerV2::rewardIndex = 0;
  f.manager->WatchVideoButton();
  EXPECT_EQ(UIHandlerV2::rewardIndex, 0) << "no video is started";
  f.manager->ClaimButton();
  EXPECT_EQ(f.manager->totalEarnedRewards, -1);
  f.manager->SpinButton();
  EXPECT_TRUE(f.wheel->IsSpinning());
}

TEST(SpinWheel, a_piece_with_chance_0_is_never_the_result) {
  Wheel f;
  // Only the middle piece has weight, so each draw has to end on index 1, whichever zero-chance
  // neighbour it comes near.
  f.pieces = {piece("PlayerCash", 100, 0), piece("TotalGrenades", 2, 3), piece("PlayerCash", 50, 0)};
  f.build();
  // A draw of 0 lands on the first piece by weight; it has no chance.
  for (int draw = 0; draw < 4; ++draw) EXPECT_EQ(f.wheel->choose(0.0, draw), 1);
  // A draw close to 1 must not run on to the last piece, which has no chance either.
  EXPECT_EQ(f.wheel->choose(0.999, 0), 1);
  for (int i = 0; i < 20; ++i) {
    f.manager->CheckAndSpinWheelAfterVideo();
    f.manager->CheckAndSpinWheelAfterVideo();
    f.finishSpin();
    ASSERT_EQ(f.wheel->rewardsEarned[0].rewardIndex, 1);
    // Claiming after each spin empties the slots. The next prize lands in slot 0 again, and the
    // limit of six is not reached in the 20 passes.
    f.manager->ClaimButton();
  }
}

TEST(SpinWheel, the_claim_adds_each_held_prize_to_its_stock) {
  Wheel f;
  f.build();
  eng::Prefs::setInt(PrefKeys::PlayerCash, 50);
  // Index 2 means that slots 0 to 2 are held. They are filled by hand here, so the sums do not
  // depend on a draw.
  f.manager->totalEarnedRewards = 2;
  f.wheel->rewardsEarned[0].rewardIndex = 0;
  f.wheel->rewardsEarned[1].rewardIndex = 0;
  f.wheel->rewardsEarned[2].rewardIndex = 1;
  f.manager->ClaimButton();
  // 50 in stock plus two prizes of 100 makes 250, and the third slot adds one health kit.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 250);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::Total_HealthKits), 1);
  EXPECT_EQ(f.wheel->rewardsEarned[0].rewardAmount.get()->text, "");
  EXPECT_EQ(f.wheel->rewardsEarned[0].parentImage.get()->sprite, f.wheel->emptyRewardHighlighter);
  // The first claim has emptied the slots, so a second press finds nothing to pay.
  f.manager->ClaimButton();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 250) << "nothing is paid twice";
}

TEST(SpinWheel, held_prizes_survive_leaving_the_menu_and_are_paid_once) {
  Wheel f;
  f.build();
  f.manager->SpinButton();
  f.finishSpin();
  f.manager->CheckAndSpinWheelAfterVideo();
  f.manager->CheckAndSpinWheelAfterVideo();
  f.finishSpin();
  ASSERT_EQ(f.manager->totalEarnedRewards, 1);
  // The draws are not fixed, so the results are kept and compared with what the next scene shows.
  const int first = f.wheel->rewardsEarned[0].rewardIndex;
  const int second = f.wheel->rewardsEarned[1].rewardIndex;

  // The menu scene ends; the next one shows the same prizes.
  f.build();
  ASSERT_EQ(f.manager->totalEarnedRewards, 1);
  EXPECT_EQ(f.wheel->rewardsEarned[0].rewardIndex, first);
  EXPECT_EQ(f.wheel->rewardsEarned[1].rewardIndex, second);
  EXPECT_TRUE(f.manager->preClaimButton.get()->gameObject().activeSelf());
  // The reveal panel of the new scene is filled from the stored prizes too, not just the wheel's
  // own slots.
  EXPECT_EQ(f.reveal->spinnedRewards[1].rewardAmount.get()->text, "+" + std::to_string(f.pieces[second].Amount));

  f.manager->ClaimButton();
  const int cash = eng::Prefs::getInt(PrefKeys::PlayerCash);
  const int kits = eng::Prefs::getInt(PrefKeys::Total_HealthKits);
  // A kit is weighted as 1000 to tell it from 100 cash in one sum. One of each gives 100 + 1 *
  // 1000 = 1100, whichever came first.
  EXPECT_EQ(cash + kits * 1000, (first == 0 ? 100 : 1000) + (second == 0 ? 100 : 1000));
  f.build();
  EXPECT_EQ(f.manager->totalEarnedRewards, -1) << "claimed prizes are not held again";
}

TEST(SpinWheel, held_prizes_survive_a_restart_of_the_program) {
  const std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "test-work" / "wheel-restart";
  // Clears what an interrupted earlier run may have left, as an old store could already hold
  // prizes.
  std::filesystem::remove_all(dir);
  int held = -1;
  {
    Wheel f;
    // The file store has to be installed before build(), because the scene takes up held prizes as
    // it starts.
    eng::Prefs::install(eng::PrefStore::open(dir / "prefs.sqlite"));
    f.build();
    f.manager->SpinButton();
    f.finishSpin();
    held = f.wheel->rewardsEarned[0].rewardIndex;
    // The store is taken out of use before the second half opens the same file, so the prize can
    // reach it only through the disk.
    eng::Prefs::install(nullptr);  // the program ends
  }
  Wheel next;
  eng::Prefs::install(eng::PrefStore::open(dir / "prefs.sqlite"));
  next.build();
  ASSERT_EQ(next.manager->totalEarnedRewards, 0);
  EXPECT_EQ(next.wheel->rewardsEarned[0].rewardIndex, held);
  EXPECT_FALSE(next.spinShown()) << "the free spin is spent";
  eng::Prefs::install(nullptr);
  std::filesystem::remove_all(dir);
}

TEST(SpinWheel, a_stored_prize_the_wheel_no_longer_has_is_paid_not_lost) {
  Wheel f;
  // Of the three stored prizes, piece 0 still matches the wheel and stays held. Piece 7 is beyond
  // the two pieces but names an economy key, so its 4 grenades are paid at once. The last one's
  // key is not an economy key, so it is dropped with a log line.
  eng::Prefs::setString(PrefKeys::SpinWheelHeldPrizes,
                        R"([{"piece": 0, "key": "PlayerCash", "amount": 100}, {"piece": 7, "key": "TotalGrenades", "amount": 4},)"
                        R"( {"piece": 1, "key": "MY_REWARD_KEY", "amount": 9}])");
  f.build();
  EXPECT_EQ(f.manager->totalEarnedRewards, 0);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::TotalGrenades), 4);
  EXPECT_FALSE(eng::Prefs::hasKey(PrefKeys::MY_REWARD_KEY)) << "not an economy key";
  EXPECT_TRUE(f.h.logged("is not a prize and is dropped"));
}

TEST(SpinWheel, the_countdown_shows_hours_minutes_and_seconds) {
  // Ten million ticks are one second, so this is a day less one second.
  EXPECT_EQ(PickerWheel::TicksToTimeString(PickerWheel::kDayTicks - 10'000'000), "23:59:59");
  // 3723 s is 3600 + 2 * 60 + 3, which also shows that each part is padded to two digits.
  EXPECT_EQ(PickerWheel::TicksToTimeString(int64_t{3723} * 10'000'000), "01:02:03");
}

}  // namespace
