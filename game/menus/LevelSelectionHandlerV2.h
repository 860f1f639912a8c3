#pragma once
// The mode screen and the level lists: the three mode cards, the shared
// classic and sniper level list (unlocked, cleared, current, locked and boss
// marks from the stored progress), the team-deathmatch map cards and the
// hand-over statics every gameplay subsystem reads to know what to play.
//
// Level button layout (a contract with the scene): each button's object is
// named by its level number in decimal; its image is the button's target
// graphic; child 2 is the cleared mark, child 3 the current-level mark,
// child 4 the lock and child 8 the boss mark. A scene with fewer buttons or
// children than the progress reaches loses only those marks.
//
// Named methods (scene bindings): "SelectMode" (mode), "LevelsButton",
// "selectTDMLevel" (card), "setTDMLevelsCards" (card),
// "highlightCurrentLevelTDM" (card), "snapTDMModeToCurrentSelectedLevel",
// "LevelUnlockHandler" (mode), "highlightCurrentLevel" (0-based level),
// "Reset", "snapClassicModeToCurrentLevel", "highlightModeSelectionCard"
// (card), "rateUs", "selectTDM", "LoadAd", "SetScrollView" (level).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Text;
class Transform;
}  // namespace eng

class StickWithItUI;

class LevelSelectionHandlerV2 : public eng::Behaviour {
 public:
  /// Game mode code: 1 classic, 2 team deathmatch, 3 sniper.
  static inline int modeSelected = 1;
  /// The 1-based level being played; 0 until one is chosen.
  static inline int levelSelected = 0;
  /// The sniper level actually played (levels 15 to 20 replay an earlier one).
  static inline int sniperModeLevelSelected = 0;

  static constexpr int kClassicLevels = 60;
  static constexpr int kSniperLevels = 20;

  // --- Scene fields -----------------------------------------------------------
  /// Boss icons on the level list, hidden in modes 2 and 3.
  std::vector<eng::Handle<eng::GameObject>> bossLevelIcons;
  /// Number texts of the boss positions, hidden in mode 1.
  std::vector<eng::Handle<eng::GameObject>> bossLevelsNumberTexts;
  /// The sniper hint, shown only while mode 3 is selected.
  eng::Handle<eng::GameObject> sniperObjective;
  /// The highlight frame moved into the chosen level button.
  eng::Handle<eng::Transform> levelSelectorbg;
  /// The shared classic and sniper list: index i is level i + 1.
  std::vector<eng::Handle<eng::Button>> levelButtons;
  /// The creation step ensures a progress key for modes 1 .. totalModes - 1.
  int totalModes = 1;
  eng::Handle<eng::Scrollbar> levelScrollBar;
  eng::Handle<eng::ScrollRect> levelsScrollRect;
  /// The three mode cards, index mode - 1.
  std::vector<eng::Handle<eng::Transform>> modeButtons;
  /// The frame that follows the chosen map card.
  eng::Handle<StickWithItUI> tdmButtonHighlighter;
  eng::Handle<eng::RectTransform> classicModeScrollContant;
  eng::Handle<eng::RectTransform> TDMModeScrollContant;
  /// The info panel's title (optional) and its recommended-weapon groups.
  eng::Handle<eng::Text> levelNumberTextInfoPanel;
  eng::Handle<eng::GameObject> classicLevelWeapons;
  eng::Handle<eng::GameObject> bossLevelWeapons;
  eng::Handle<eng::GameObject> sniperWeapons;
  /// The selected-tags of the mode cards and of the map cards.
  std::vector<eng::Handle<eng::GameObject>> modeSelectedTagImages;
  std::vector<eng::Handle<eng::GameObject>> tdmLevelSelectedTagImages;
  /// Lock icons of the boss positions (levels 5, 10, 15, 20): boss look and
  /// plain look.
  std::vector<eng::Handle<eng::GameObject>> firstTwoBossModeLockIcons;
  std::vector<eng::Handle<eng::GameObject>> firstTwoNormalLockIconsInPlaceofBossLocks;
  /// The map cards, index = the stored "CurrentLevelTDM".
  std::vector<eng::Handle<eng::GameObject>> levelButtonsTDM;
  /// Targets of the mode frame during onboarding.
  eng::Handle<eng::Transform> mode1Button;
  eng::Handle<eng::Transform> mode2Button;
  eng::Handle<eng::Transform> mode3Button;
  /// The frame that follows the chosen mode card.
  eng::Handle<StickWithItUI> modeSelector;
  // Classic progress.
  eng::Handle<eng::Text> completedLevelTextOnClassicModeButton;
  eng::Handle<eng::Text> completedLevelTextOnClassicSelectionTag;
  eng::Handle<eng::Text> classicModeTotalStarsText;
  eng::Handle<eng::Image> completedLevelProgressBarImg;
  eng::Handle<eng::Image> completedLevelProgressBarImgOnLevelSelection;

  LevelSelectionHandlerV2();
  void awake() override;
  void start() override;

  void SelectMode(int index);
  /// The level buttons' handler: the level from the pressed button's name.
  void LevelsButton();
  void selectTDMLevel(int TDMLevel);
  void setTDMLevelsCards(int currentLevelTDM);
  void highlightCurrentLevelTDM(int currentLevelTDM);
  void snapTDMModeToCurrentSelectedLevel();
  /// Rebuilds the level list of a mode from its stored progress.
  void LevelUnlockHandler(int index);
  /// Moves the highlight into the 0-based button `level` and fills the info panel.
  void highlightCurrentLevel(int level);
  void Reset();
  void snapClassicModeToCurrentLevel();
  void highlightModeSelectionCard(int currentSelectMode);
  void settingForBossIconDisablingInSniperLevels(bool isSniperMode);
  void rateUs();
  void selectTDM();
  void LoadAd();
  void SetScrollView(int index);

  /// Target x of the classic list for a selected level (1..60); false above.
  static bool classicSnapX(int levelSelected, float& x);
  /// Scroll-bar value of the level list's group of a level (1..30); false outside.
  static bool scrollBarValue(int index, float& value);

 private:
  eng::Routine loadAd();
  eng::Routine setScrollView(int index);
  eng::Button* levelButton(int index) const;
};
