/*
 * Runs free and video spins on one shared wheel and keeps the prizes until they are claimed. Both
 * kinds of spin set their own end handler, lock the screen and start the wheel; both handlers end
 * in holdPrize, which moves the counter, fills the slot and stores the row. totalEarnedRewards
 * ties the steps together: it indexes the last filled slot, blocks new spins when the row is full
 * and tells the claim how far to pay. On opening, start rebuilds the same state from the stored
 * row before the buttons are wired.
 */
#include "game/services/SpinWheelManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PrefKeys.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/PickerWheel.h"
#include "game/services/RewardTables.h"
#include "game/services/ShowSpinnedRewards.h"

namespace {

// Has to stay equal to kSpinWheel in adsManager.cpp, which compares rewardIndex with it when a
// rewarded video closes.
constexpr int kSpinWheelKind = 10;
constexpr int kVideosPerSpin = 2;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
template <class T>
void show(const eng::Handle<T>& c, bool on) {
  if (T* t = c.get()) t->gameObject().setActive(on);
}

}  // namespace

SpinWheelManager::SpinWheelManager() {
  method("CheckAndSpinWheelAfterVideo", [this] { CheckAndSpinWheelAfterVideo(); });
  method("WatchVideoForSpinWheel", [this] { WatchVideoForSpinWheel(); });
  method("checkAvailabilityOfSpin", [this] { checkAvailabilityOfSpin(); });
  method("RequestVideoAd", [this] { RequestVideoAd(); });
  method("SpinButton", [this] { SpinButton(); });
  method("WatchVideoButton", [this] { WatchVideoButton(); });
  method("ClaimButton", [this] { ClaimButton(); });
}

// A missing wheel counts as no free spin.
bool SpinWheelManager::freeSpinAvailable() const {
  const PickerWheel* wheel = pickerWheel.get();
  return wheel && wheel->GetIsSpinWheelAvailable();
}

void SpinWheelManager::start() {
  if (!Instance) Instance = this;
  invoke("RequestVideoAd", 0.5f);
  watchedVideos = eng::Prefs::getInt(PrefKeys::WatchedVideosForSpin, 0);
  // With two videos per spin, 0 and 1 are the counts accepted from the store; anything else, such
  // as -1 or 2, starts again at 0.
  if (watchedVideos < 0 || watchedVideos >= kVideosPerSpin) watchedVideos = 0;
  showVideoCount();
  if (freeSpinAvailable()) {
    show(uiSpinButton, true);
    show(spinNotAvailableObj, false);
  } else {
    show(spinNotAvailableObj, true);
  }
  // The counter must be at -1 before the restore, which raises it by one per prize. The restore
  // also comes after the availability notice is set, since it hides that notice when prizes are
  // held.
  totalEarnedRewards = -1;
  restoreHeldPrizes();
  if (eng::Button* b = uiSpinButton.get()) b->onClick.addListener([this] { SpinButton(); });
  if (eng::Button* b = watchVideoButton.get()) b->onClick.addListener([this] { WatchVideoButton(); });
  if (eng::Button* b = claimRewardButton.get()) b->onClick.addListener([this] { ClaimButton(); });
}

void SpinWheelManager::onDestroy() {
  // A later wheel that did not become Instance must not clear the first one's entry.
  if (Instance.get() == this) Instance.reset(nullptr);
}

void SpinWheelManager::RequestVideoAd() {
  // The flag is a static of GunSelectionManager, so a request already marked there is not made a
  // second time here.
  if (GunSelectionManager::rewardedVideoLoadAttemptDone) return;
  GunSelectionManager::rewardedVideoLoadAttemptDone = true;
  AdsAdopter::reqRewarded();
}

void SpinWheelManager::showVideoCount() {
  // The 2 is written into the text, so it has to change together with kVideosPerSpin.
  if (eng::Text* t = watchVideoDetailsText.get()) t->text = fmt::format("{} / 2", watchedVideos);
}

void SpinWheelManager::checkAvailabilityOfSpin() {
  if (freeSpinAvailable()) {
    show(uiSpinButton, true);
    show(spinNotAvailableObj, false);
  }
}

void SpinWheelManager::SpinButton() {
  // The row is full at index 5, its sixth prize; a further spin would have no slot to go to.
  if (totalEarnedRewards >= kSlots - 1) return;
  PickerWheel* wheel = pickerWheel.get();
  if (!wheel || wheel->IsSpinning()) return;
  if (eng::Button* b = uiSpinButton.get()) b->interactable = false;
  if (eng::Text* t = uiSpinButtonText.get()) t->text = "Spinning";
  // The handler marks the kind of spin: freeSpinEnded stamps the free spin as used, videoSpinEnded
  // does not. It is set before Spin so that it is in place when the wheel stops.
  wheel->OnSpinEnd([this](const WheelPiece& piece) { freeSpinEnded(piece); });
  show(lockGroup, true);
  wheel->Spin();
}

void SpinWheelManager::freeSpinEnded(const WheelPiece& piece) {
  PickerWheel* wheel = pickerWheel.get();
  // The stamp and the prize are stored together: a free spin is never both
  // spent and lost.
  eng::Prefs::batch([&] {
    if (wheel) wheel->SetLastSpinWheel();
    holdPrize(piece);
  });
  show(uiSpinButton, false);
  if (wheel) {
    // Stopped by name before it is started again, so that two displays do not run side by side
    // after the new stamp.
    wheel->stopRoutine("timeTickDisplay");
    wheel->startRoutine(wheel->timeTickDisplay(), "timeTickDisplay");
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->playSpinRewardSound();
  // Undoes what SpinButton did to the button, although it is hidden now, so that it is ready when
  // checkAvailabilityOfSpin shows it again.
  if (eng::Button* b = uiSpinButton.get()) b->interactable = true;
  if (eng::Text* t = uiSpinButtonText.get()) t->text = "Spin";
}

void SpinWheelManager::WatchVideoButton() {
  if (totalEarnedRewards < kSlots - 1) WatchVideoForSpinWheel();
}

void SpinWheelManager::WatchVideoForSpinWheel() {
  // Must be set before the video opens: adsManager reads this index both when showing the video
  // and when deciding how to grant it.
  UIHandlerV2::rewardIndex = kSpinWheelKind;
  AdsAdopter::showRewarded();
}

void SpinWheelManager::CheckAndSpinWheelAfterVideo() {
  watchVideoForSpinWheelBool = false;
  ++watchedVideos;
  // Stored at once, so a first video still counts after the menu is left.
  eng::Prefs::setInt(PrefKeys::WatchedVideosForSpin, watchedVideos);
  showVideoCount();
  if (watchedVideos < kVideosPerSpin || totalEarnedRewards >= kSlots - 1) return;
  PickerWheel* wheel = pickerWheel.get();
  if (!wheel || wheel->IsSpinning()) return;  // counted; the spin waits for the next video
  // The count is spent after the checks above, when the spin is about to start. With 1 stored,
  // this video makes 2, the store goes back to 0 and the wheel turns; with a full row the 2 stays.
  watchedVideos = 0;
  eng::Prefs::setInt(PrefKeys::WatchedVideosForSpin, 0);
  wheel->OnSpinEnd([this](const WheelPiece& piece) { videoSpinEnded(piece); });
  show(lockGroup, true);
  wheel->Spin();
}

void SpinWheelManager::videoSpinEnded(const WheelPiece& piece) {
  // The label still reads "2 / 2" during the spin, as the reset came after it was drawn; this
  // brings it to "0 / 2".
  showVideoCount();
  // A video spin leaves an unused free spin alone, so its button goes away just when there is
  // none.
  if (!freeSpinAvailable()) show(uiSpinButton, false);
  holdPrize(piece);
  show(spinNotAvailableObj, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->playSpinRewardSound();
}

void SpinWheelManager::holdPrize(const WheelPiece& piece) {
  // Raised first: from -1 the first prize lands in slot 0. fillSlot must then run before
  // storeHeldPrizes, which reads the piece indices back from the slots.
  ++totalEarnedRewards;
  show(preClaimButton, true);
  eng::Log::info(fmt::format("Spin wheel landed on piece {}: {} +{} (chance {})", piece.Index, piece.ItemPlayerPref,
                             piece.Amount, piece.Chance));
  show(lockGroup, false);
  fillSlot(totalEarnedRewards, piece.Index);
  storeHeldPrizes();
}

// Writes prize `k` to the wheel's row and to the reveal panel's row, so that both show the same
// thing. An index the wheel does not have leaves both untouched.
void SpinWheelManager::fillSlot(int k, int pieceIndex) {
  PickerWheel* wheel = pickerWheel.get();
  if (!wheel || pieceIndex < 0 || pieceIndex >= static_cast<int>(wheel->wheelPieces.size())) return;
  const WheelPiece& piece = wheel->wheelPieces[static_cast<size_t>(pieceIndex)];
  const auto fill = [&](EarnedRwards& slot) {
    slot.rewardIndex = pieceIndex;
    if (eng::Image* icon = slot.rewardIcon.get()) icon->sprite = piece.Icon;
    if (eng::Text* amount = slot.rewardAmount.get()) amount->text = "+" + std::to_string(piece.Amount);
  };
  const size_t at = static_cast<size_t>(k);
  if (at < wheel->rewardsEarned.size()) {
    EarnedRwards& slot = wheel->rewardsEarned[at];
    fill(slot);
    if (eng::Image* background = slot.parentImage.get()) background->sprite = wheel->earnedRewardHighlighter;
    if (eng::Image* icon = slot.rewardIcon.get()) icon->setEnabled(true);
  }
  if (ShowSpinnedRewards* reveal = showSpinnedRewards.get())
    if (at < reveal->spinnedRewards.size()) fill(reveal->spinnedRewards[at]);
}

void SpinWheelManager::storeHeldPrizes() {
  PickerWheel* wheel = pickerWheel.get();
  if (!wheel) return;
  nlohmann::json held = nlohmann::json::array();
  for (int i = 0; i <= totalEarnedRewards && i < static_cast<int>(wheel->rewardsEarned.size()); ++i) {
    const int index = wheel->rewardsEarned[static_cast<size_t>(i)].rewardIndex;
    if (index < 0 || index >= static_cast<int>(wheel->wheelPieces.size())) continue;
    const WheelPiece& p = wheel->wheelPieces[static_cast<size_t>(index)];
    // Key and amount are kept beside the index so that the restore can tell whether the piece
    // still means the same prize.
    held.push_back({{"piece", index}, {"key", p.ItemPlayerPref}, {"amount", p.Amount}});
  }
  eng::Prefs::setString(PrefKeys::SpinWheelHeldPrizes, held.dump());
}

void SpinWheelManager::restoreHeldPrizes() {
  const std::string stored = eng::Prefs::getString(PrefKeys::SpinWheelHeldPrizes, "");
  if (stored.empty()) return;
  PickerWheel* wheel = pickerWheel.get();
  // With exceptions switched off, broken text gives a discarded value, which the is_array test
  // below turns away.
  const nlohmann::json held = nlohmann::json::parse(stored, nullptr, false);
  // Without a wheel, a readable list is left in the store as it is, for a later start to restore.
  if (!wheel || !held.is_array()) {
    if (!held.is_array())
      eng::Log::error("Spin wheel: the stored held prizes cannot be read and are dropped: " + eng::quoteText(stored));
    return;
  }
  // A prize whose piece the wheel no longer has (the table changed) is
  // paid at once rather than lost.
  eng::Prefs::batch([&] {
    bool paidAny = false;
    for (const nlohmann::json& entry : held) {
      if (!entry.is_object()) continue;
      const int index = entry.value("piece", -1);
      const std::string key = entry.contains("key") && entry["key"].is_string() ? entry["key"].get<std::string>() : "";
      const int amount = entry.contains("amount") && entry["amount"].is_number_integer() ? entry["amount"].get<int>() : 0;
      if (!RewardTables::isEconomyKey(key) || amount < 1) {
        eng::Log::error("Spin wheel: a stored held prize is not a prize and is dropped: " + entry.dump());
        continue;
      }
      // The index alone is not enough: if piece 3 was stored as 500 coins and the table now gives
      // 400 there, the prize does not match and the 500 are paid below.
      const bool sameSlot = index >= 0 && index < static_cast<int>(wheel->wheelPieces.size()) &&
                            wheel->wheelPieces[static_cast<size_t>(index)].ItemPlayerPref == key &&
                            wheel->wheelPieces[static_cast<size_t>(index)].Amount == amount;
      if (sameSlot && totalEarnedRewards < kSlots - 1) {
        ++totalEarnedRewards;
        fillSlot(totalEarnedRewards, index);
      } else {
        // Added in 64 bits because two ints can overflow: 2147483000 + 1000 is above INT_MAX, so
        // the stock stops at 2147483647.
        const int64_t sum = int64_t{eng::Prefs::getInt(key, 0)} + amount;
        eng::Prefs::setInt(key, static_cast<int>(std::min<int64_t>(sum, INT_MAX)));
        paidAny = true;
      }
    }
    if (paidAny) eng::Log::info("Spin wheel: held prizes the wheel no longer shows were paid");
    // Rewrites the row in the same batch as the payments, so that a prize just paid is not found
    // and paid again at the next start.
    storeHeldPrizes();
  });
  if (totalEarnedRewards >= 0) {
    show(preClaimButton, true);
    show(spinNotAvailableObj, false);
  }
  // The payments above may have changed the stocks that the menu shows.
  if (UIHandlerV2* menu = uIHandlerV2.get()) menu->updateALLTopBarText();
}

void SpinWheelManager::ClaimButton() {
  show(preClaimButton, false);
  if (!freeSpinAvailable()) show(spinNotAvailableObj, true);
  // With nothing held, the click just tidies the buttons and pays nothing.
  if (totalEarnedRewards < 0) return;
  if (ShowSpinnedRewards* reveal = showSpinnedRewards.get()) {
    reveal->OnClickClaim();
    show(reveal->myCanvasObject, false);
  }
  // The wheel gets the index of the last prize, so the counter may go back to -1 only after this
  // call.
  if (PickerWheel* wheel = pickerWheel.get()) wheel->ClaimEarnedRewards(totalEarnedRewards);
  if (AudioManager* audio = AudioManager::Instance()) audio->playClaimSpinRewardSound();
  totalEarnedRewards = -1;
}
