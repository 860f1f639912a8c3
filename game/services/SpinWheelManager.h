#pragma once
// The spin-wheel screen of the main menu: the free spin (once more than 24
// hours have passed since the last), the extra spin every second wheel
// video, the row of prizes won and not yet claimed (at most six), and the
// claim that pays them.
//
// Prizes won are stored the moment the spin ends, together with the free
// spin's stamp, and the screen shows them again when it opens: leaving the
// menu or closing the program before the claim loses nothing. The claim
// pays them and forgets them in one store batch.
//
// The advert facade's reward dispatch counts a watched wheel video through
// "CheckAndSpinWheelAfterVideo". Named methods: "CheckAndSpinWheelAfterVideo",
// "WatchVideoForSpinWheel", "checkAvailabilityOfSpin", "RequestVideoAd",
// "SpinButton", "WatchVideoButton", "ClaimButton".

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class PickerWheel;
class ShowSpinnedRewards;
class UIHandlerV2;
struct WheelPiece;

class SpinWheelManager : public eng::Behaviour {
 public:
  /// The first spin wheel that starts.
  static inline eng::Handle<SpinWheelManager> Instance;
  /// Held prizes at most (both rows have this many slots).
  static constexpr int kSlots = 6;

  eng::Handle<UIHandlerV2> uIHandlerV2;
  /// The wheel's own video prompt, hidden by the reward dispatch.
  eng::Handle<eng::GameObject> preWatchVideoPanel;
  eng::Handle<eng::Button> uiSpinButton;
  eng::Handle<eng::Text> uiSpinButtonText;
  eng::Handle<eng::Button> claimRewardButton;
  /// Shown while prizes are held.
  eng::Handle<eng::Button> preClaimButton;
  eng::Handle<eng::Button> watchVideoButton;
  /// The video count, "n / 2".
  eng::Handle<eng::Text> watchVideoDetailsText;
  /// Blocks input during a spin.
  eng::Handle<eng::GameObject> lockGroup;
  /// Shown while no free spin is available.
  eng::Handle<eng::GameObject> spinNotAvailableObj;
  eng::Handle<PickerWheel> pickerWheel;
  eng::Handle<ShowSpinnedRewards> showSpinnedRewards;
  /// Set by the grant of a wheel video, cleared when it is counted.
  bool watchVideoForSpinWheelBool = false;
  /// Index of the last held prize; -1 when none is held.
  int totalEarnedRewards = -1;
  /// Wheel videos counted toward the next extra spin.
  int watchedVideos = 0;

  SpinWheelManager();
  void start() override;
  void onDestroy() override;

  void CheckAndSpinWheelAfterVideo();
  void WatchVideoForSpinWheel();
  void checkAvailabilityOfSpin();
  void RequestVideoAd();
  /// The free-spin button.
  void SpinButton();
  void WatchVideoButton();
  /// The claim button of the reveal panel.
  void ClaimButton();

 private:
  void showVideoCount();
  void freeSpinEnded(const WheelPiece& piece);
  void videoSpinEnded(const WheelPiece& piece);
  void holdPrize(const WheelPiece& piece);
  void fillSlot(int k, int pieceIndex);
  void restoreHeldPrizes();
  void storeHeldPrizes();
  bool freeSpinAvailable() const;
};
