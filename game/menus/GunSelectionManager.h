#pragma once
// The gun screen and coin shop (the scene "Guns And Inapps"): one gun at a
// time from a list of 15 in gun-index order, its seven spec bars, stepping
// left and right with wrapping, buying a locked gun with coins, the
// less-cash panel with its two rewarded videos (kind 9: the shown gun;
// kind 6: 1000 coins), and the way on to the mode screen or back to the main
// menu. The gun carried into play is the stored "LastSelectedGun", written
// each time an owned gun is shown, so a locked gun only looked at never
// becomes the gun to play.
//
// Rewards arrive as the static flags the advert facade sets when a video
// completes; the screen applies one in its next frame, coins first.
//
// Named methods (scene bindings): "ShopItems_Navigation" (direction),
// "Buy", "GunSelectionNext", "GunSelectionBack", "showRewardvideoToGetGun",
// "showRewardedVideo" (kind), "lessCashBack", "VFXController" (bool),
// "gunSelectionIn", "gunSelectionOut".

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/menus/shop/GunStats.h"

namespace eng {
class Camera;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class PurchaseAbleItem;

class GunSelectionManager : public eng::Behaviour {
 public:
  using GunSpecs = ::GunSpecs;

  // --- Statics --------------------------------------------------------------
  /// The live gun screen.
  static inline eng::Handle<GunSelectionManager> Instance;
  /// Gun index of the last gun shown; the level start sets it from
  /// "LastSelectedGun".
  static inline int weaponSelected = 1;
  /// A gun video (reward kind 9) completed: the screen makes the shown gun
  /// owned in its next frame and clears the flag.
  static inline bool gunRewardBool = false;
  /// An extra-coins video (reward kind 6) completed: the screen adds 1000
  /// coins in its next frame and clears the flag.
  static inline bool lessCashWatchVideoRewardBool = false;
  /// A rewarded video was requested once in this run; start-up loading
  /// covers show while it is false.
  static inline bool rewardedVideoLoadAttemptDone = false;
  /// The guns' stat records of the live screen, published for other components.
  static inline std::vector<GunSpecs> _gun_Specs_accessible;

  // --- Scene fields ---------------------------------------------------------
  std::vector<eng::Handle<eng::Canvas>> allCanvases;
  eng::Handle<eng::Canvas> gunSelectionCanvas;
  eng::Handle<eng::Canvas> panelsCanvas;
  /// Switched off and on by the advert handling while an advert covers the screen.
  std::vector<eng::Handle<eng::Camera>> allCameras;
  /// Every text that shows the coin total.
  std::vector<eng::Handle<eng::Text>> topBarTexts;
  /// The fade shown before the screen is left.
  eng::Handle<eng::GameObject> darkFadeLoadingOut;
  eng::Handle<eng::GameObject> tutorialOnBoardingPanel;
  eng::Handle<eng::GameObject> lessCashPanel;
  eng::Handle<eng::RectTransform> lessCashPanelRectT;
  eng::Handle<eng::RectTransform> lessCashButtonsRectT;
  eng::Handle<eng::RectTransform> lessCashTopBar;
  /// Holds the gun models; hidden while the screen slides out.
  eng::Handle<eng::GameObject> gunsParent;
  GunSpecBars bars;
  eng::Handle<eng::Text> gunNameText;
  eng::Handle<eng::Text> priceText;
  eng::Handle<eng::GameObject> lockedImage;
  eng::Handle<eng::GameObject> buyButton;
  eng::Handle<eng::GameObject> nextButton;
  /// List index of the shown gun.
  int shopCounter = 0;
  /// The 15 guns in gun-index order.
  std::vector<eng::Handle<PurchaseAbleItem>> purchaseable_Items;
  /// The shown gun.
  eng::Handle<PurchaseAbleItem> selectedItem;
  /// Off-screen positions of the sliding groups.
  float topOutPos = 0, downOutPos = 0, leftOutPos = 0, rightOutPos = 0, ctDownOutPos = 0, ctLeftOutPos = 0;
  /// The screen's sliding groups.
  eng::Handle<eng::RectTransform> gunLeft, gunRight, gunBottom, gunCenter, gunTop;
  eng::Handle<eng::Text> lessCashPanelText;
  /// One record per gun, in the order of purchaseable_Items.
  std::vector<GunSpecs> gun_Specs;
  /// The running input-guard routine.
  eng::RoutineHandle safeCoroutineRef;
  /// Input guard: true for 0.3 s after each guard start (the gun preview reads it).
  bool dontPerformAnyAction = false;
  /// The running return from the less-cash panel after a coin reward.
  eng::RoutineHandle gotoGunSelFromLessCashRef;

  GunSelectionManager();
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// "Right" the next gun, "Left" the previous one, wrapping; any other
  /// text keeps the gun.
  void ShopItems_Navigation(const std::string& direction);
  /// Buys the shown gun with coins, or opens the less-cash panel.
  void Buy();
  void GunSelectionNext();
  void GunSelectionBack();
  void showRewardvideoToGetGun();
  void showRewardedVideo(int index);
  void lessCashBack();
  /// The optional effects are off below device tier 3 or when `status` is set.
  void VFXController(bool status);
  void gunSelectionIn();
  void gunSelectionOut();
  /// Starts the 0.3 s input guard again.
  void dontPerformAnyActionForAWhile();

  void ActivateLastSelectedGun();
  void WeaponSelector(int weaponIndex);
  void PurchaseCheck();
  void SpecsHandler(int gunIndex);
  void updateALLTopBarText();
  void openLessCashPanel();
  void lessCashPanelIn();
  void lessCashPanelOut();
  void LessCashWatchVideoReward();
  void getSelectedGunAfterRewardedVideoCompletion();
  void disableAllCanvases();

  /// The number of guns in the list.
  int itemCount() const { return static_cast<int>(purchaseable_Items.size()); }

 private:
  eng::Routine leaveScreen(float seconds, bool forward);
  eng::Routine lessCashOpening();
  eng::Routine lessCashReturn();
  eng::Routine actionGuard();
  PurchaseAbleItem* item(int index) const;
};
