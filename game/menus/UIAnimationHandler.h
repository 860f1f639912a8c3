#pragma once
// The main menu's animations: every screen and panel slides its top, bottom,
// left, right and centre groups in and out and fades its background, with
// tweens in game time. It sits beside UIHandlerV2, which decides when each
// runs, and also scrolls the classic level list to the page of the selected
// level. Rectangles the scene leaves empty are skipped (and so is what their
// completion would start).
//
// Named methods: every In and Out by its name, "snapClassicModeToCurrentLevel",
// "quitBackButtonIntractable" (bool), "destroySplashLoading".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Image;
class RectTransform;
}  // namespace eng

class UIAnimationHandler : public eng::Behaviour {
 public:
  using Rect = eng::Handle<eng::RectTransform>;
  using Img = eng::Handle<eng::Image>;

  static constexpr const char* classicLevelSelectionInAnimationTrigger = "Classic Level Selection In";
  static constexpr const char* sniperLevelSelectionInAnimationTrigger = "Sniper Level Selection In";
  /// Nothing reads it.
  static inline bool canRespondToStoreButton = true;

  eng::Handle<eng::GameObject> menuCharacter;
  eng::Handle<eng::GameObject> gunsParent;
  // Off-screen positions of the top bars, bottom bars, left, right and
  // centre groups; the ct* others exist for the scene and move nothing.
  float topOutPos = 300.0f;
  float downOutPos = -300.0f;
  float leftOutPos = -2500.0f;
  float rightOutPos = 2500.0f;
  float ctLeftOutPos = -2500.0f;
  float ctTopOutPos = 300.0f;
  float ctDownOutPos = -300.0f;
  float ctRightOutPos = 2500.0f;

  Rect menuLeft, menuRight, menuTop, menuBottom;
  Rect gunBottom, gunTop;
  Rect levelTop, levelBottom, levelCenter;
  Rect levelTopClassic, levelBottomClassic, levelCenterClassic;
  Rect levelTopTDM, levelBottomTDM, levelCenterTDM;
  Rect settingLeft, settingRight, settingTop;
  Rect storeTop, storeBottom, storeCenter;
  Rect quitLeft, quitRight, quitTop, quitBottom, quitCenter;
  Rect moreGamesLeft, moreGamesRight, moreGamesTop, moreGamesBottom, moreGamesCenter;
  Rect rateUsLeft, rateUsRight, rateUsTop, rateUsBottom, rateUsCenter;
  Rect profileScreenLeft, profileScreenRight, profileScreenTop, profileScreenBottom, profileScreenCenter;
  Rect profilePanelLeft, profilePanelRight, profilePanelTop, profilePanelBottom, profilePanelCenter;

  Img levelBG, levelBGClassic, levelBGTDM;
  /// Shared by the quit, more-games and rate-us panels.
  Img quitBG;
  Img settingsBG, coinsShopBG, GunSelectionBG;
  Rect quitPanel, settingPanel, coinsShopbgRect;

  eng::Handle<eng::Animator> levelSelectionInAnimator;
  eng::Handle<eng::GameObject> classicSelectionTagImage;
  eng::Handle<eng::GameObject> sniperLevelSelectionTagImage;
  /// Both take a float parameter "dir".
  eng::Handle<eng::Animator> menuBg;
  eng::Handle<eng::Animator> menuCharacterAnim;
  /// The scrolling content of the classic level list.
  Rect classicModeScrollContant;
  /// The main menu's decorative vehicle.
  eng::Handle<eng::GameObject> mainMenuJeep;
  /// The rate dialog's stars, restarted by rateUsIn.
  eng::Handle<eng::GameObject> rateStarsAnimatorObject;

  /// Nothing reads it.
  bool showLoding = true;

  UIAnimationHandler();
  void start() override;

  void mainMenuIn();
  void mainMenuOut();
  void levelSelectionIn();
  void levelSelectionOut();
  void levelSelectionCLASSICIn();
  void levelSelectionCLASSICOut();
  void levelSelectionTDMIn();
  void levelSelectionTDMOut();
  void quitIn();
  void quitOut();
  void moreGamesIn();
  void moreGamesOut();
  void settingIn();
  void settingOut();
  void storeIn();
  void storeOut();
  void rateUsIn();
  void rateUsOut();
  void profileScreenIn();
  void profileScreenOut();
  void profilePanelIn();
  void profilePanelOut();
  void gunSelectionIn();
  void gunSelectionOut();
  void QuitIN();
  void QuitOut();

  /// Scrolls the classic list to the page of the selected level.
  void snapClassicModeToCurrentLevel();
  /// Target x of the classic list for a selected level; false above 30
  /// (the list keeps its position).
  static bool classicSnapX(int levelSelected, float& x);
  /// The button components on UIHandlerV2's quit and back buttons.
  void quitBackButtonIntractable(bool enable);
  void destroySplashLoading();
  void showMenuCharacter(bool on);

 private:
  eng::Routine startSequence();
};
