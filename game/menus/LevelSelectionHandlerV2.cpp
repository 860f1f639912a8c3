/*
 * Turns stored progress into the state of the mode and level screens and publishes the chosen mode
 * and level in two statics. awake seeds missing progress and runs SelectMode, which saves the
 * mode, derives levelSelected, clears the shared buttons with Reset and rebuilds them with
 * LevelUnlockHandler, which also moves the highlight frame. Mode 2 skips the rebuild and marks a
 * map card instead. Both statics must be set before highlightCurrentLevel runs, because it reads
 * them as well as its argument.
 */
#include "game/menus/LevelSelectionHandlerV2.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/StickWithItUI.h"

namespace {

constexpr int kClearedMark = 2;
constexpr int kCurrentMark = 3;
constexpr int kLock = 4;
constexpr int kBossMark = 8;

// Gives null for an index outside the list as well as for an empty handle, so callers can pass
// levelSelected - 1 or modeSelected - 1 without checking for -1.
template <class T>
T* at(const std::vector<eng::Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void show(const eng::Handle<eng::GameObject>& o, bool on) { show(o.get(), on); }

/// A child of a level button by position; null when the button has fewer.
eng::GameObject* mark(eng::Button* b, int child) {
  if (!b) return nullptr;
  eng::Transform* t = b->transform().child(child);
  return t ? &t->gameObject() : nullptr;
}

void setImage(eng::Button* b, bool on) {
  if (b)
    if (eng::Image* img = b->gameObject().getComponent<eng::Image>()) img->setEnabled(on);
}

// Despite the name, the stored number is the highest level open to play: 7 means levels 1 to 6 are
// cleared and 7 is next.
int maxLevelCleared(int mode, int fallback) { return eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(mode), fallback); }

}  // namespace

LevelSelectionHandlerV2::LevelSelectionHandlerV2() {
  method("SelectMode", [this](const eng::Arg& a) { SelectMode(eng::argInt(a, 1)); });
  method("LevelsButton", [this] { LevelsButton(); });
  method("selectTDMLevel", [this](const eng::Arg& a) { selectTDMLevel(eng::argInt(a)); });
  method("setTDMLevelsCards", [this](const eng::Arg& a) { setTDMLevelsCards(eng::argInt(a)); });
  method("highlightCurrentLevelTDM", [this](const eng::Arg& a) { highlightCurrentLevelTDM(eng::argInt(a)); });
  method("snapTDMModeToCurrentSelectedLevel", [this] { snapTDMModeToCurrentSelectedLevel(); });
  method("LevelUnlockHandler", [this](const eng::Arg& a) { LevelUnlockHandler(eng::argInt(a, 1)); });
  method("highlightCurrentLevel", [this](const eng::Arg& a) { highlightCurrentLevel(eng::argInt(a)); });
  method("Reset", [this] { Reset(); });
  method("snapClassicModeToCurrentLevel", [this] { snapClassicModeToCurrentLevel(); });
  method("highlightModeSelectionCard", [this](const eng::Arg& a) { highlightModeSelectionCard(eng::argInt(a)); });
  method("rateUs", [this] { rateUs(); });
  method("selectTDM", [this] { selectTDM(); });
  method("LoadAd", [this] { LoadAd(); });
  method("SetScrollView", [this](const eng::Arg& a) { SetScrollView(eng::argInt(a)); });
}

void LevelSelectionHandlerV2::awake() {
  // Zero would mean no open level, so it is raised to 1. With totalModes at its default of 1 this
  // loop runs zero times; mode 3 is seeded separately below whatever totalModes is.
  for (int m = 1; m < totalModes; ++m)
    if (maxLevelCleared(m, 0) == 0) eng::Prefs::setInt(PrefKeys::maxLevelClearedKey(m), 1);
  if (maxLevelCleared(3, 0) == 0) eng::Prefs::setInt(PrefKeys::maxLevelClearedKey(3), 1);

  levelSelected = maxLevelCleared(modeSelected, 0);
  const int total = modeSelected == 1 ? kClassicLevels : kSniperLevels;
  eng::Log::info("Total Levels " + std::to_string(total));
  if (levelSelected > total) {
    levelSelected = total;
    eng::Log::info("Level Selected " + std::to_string(levelSelected));
  }
  SelectMode(PlayerPrefManager::currentMode());

  const int t = PlayerPrefManager::currentLevelTDM();
  PlayerPrefManager::saveCurrentLevelTDM(t);
  highlightCurrentLevelTDM(t);
  setTDMLevelsCards(t);
}

void LevelSelectionHandlerV2::start() {
  int cleared = maxLevelCleared(1, 1) - 1;
  // The subtraction alone would show 59 for a stored 60, so a separate flag marks the last level
  // as done. A stored 13 without the flag gives 12/60, a fill of 0.2 and 36 stars.
  if (eng::Prefs::getInt(PrefKeys::is60thLevelCleared, 0) == 1) cleared = kClassicLevels;
  const std::string progress = std::to_string(cleared) + "/60";
  for (const auto& t : {completedLevelTextOnClassicModeButton, completedLevelTextOnClassicSelectionTag})
    if (eng::Text* text = t.get()) text->text = progress;
  for (const auto& i : {completedLevelProgressBarImg, completedLevelProgressBarImgOnLevelSelection})
    if (eng::Image* img = i.get()) img->setFillAmount(static_cast<float>(cleared) / kClassicLevels);
  if (eng::Text* stars = classicModeTotalStarsText.get())
    stars->text = "TOTAL STARS: " + std::to_string(3 * cleared) + "/180";
}

eng::Button* LevelSelectionHandlerV2::levelButton(int index) const { return at(levelButtons, index); }

void LevelSelectionHandlerV2::SelectMode(int index) {
  modeSelected = index;
  PlayerPrefManager::saveCurrentMode(index);
  eng::Log::info("selected mode invoked");
  for (std::string_view key : {PrefKeys::Mode_1, PrefKeys::Mode_2, PrefKeys::Mode_3})
    eng::Prefs::setString(key, PrefValues::Unlocked);

  const std::string modeKey = "Mode_" + std::to_string(index);
  if (eng::Prefs::getString(modeKey, "") == PrefValues::Unlocked) {
    // A stored 0 (or less) would point the list before its first level.
    levelSelected = std::clamp(maxLevelCleared(index, 1), 1, index == 1 ? kClassicLevels : kSniperLevels);
    eng::Prefs::setInt(PrefKeys::LastModeSelected, index);
    // LevelUnlockHandler doesn't lock or unmark the buttons past the stored progress, so without
    // this Reset the marks of the previous mode would stay on the shared list.
    Reset();
    if (index == 1 || index == 3) {
      show(sniperObjective, index == 3);
      LevelUnlockHandler(index);
      snapClassicModeToCurrentLevel();
    } else if (index == 2) {
      setTDMLevelsCards(PlayerPrefManager::currentLevelTDM());
    }
  }

  if (StickWithItUI* frame = modeSelector.get())
    if (eng::Transform* card = at(modeButtons, modeSelected - 1)) frame->setTarget(card);
  highlightModeSelectionCard(modeSelected - 1);
}

// While inside a button the frame sits at child index 1 and pushes later children up by one. It
// has to leave before mark looks children up by position, or that button's lock and cleared mark
// would be missed.
void LevelSelectionHandlerV2::Reset() {
  if (eng::Transform* frame = levelSelectorbg.get())
    if (eng::Transform* parent = frame->parent()) frame->setParent(parent->parent(), true);
  for (const auto& h : levelButtons) {
    eng::Button* b = h.get();
    if (!b) continue;
    show(mark(b, kClearedMark), false);
    b->interactable = false;
    show(mark(b, kLock), true);
    show(mark(b, kCurrentMark), false);
  }
}

// The mode argument picks the stored progress and the boss marks, while modeSelected and
// levelSelected steer the sniper case, the highlight and the icons. SelectMode sets both statics
// first, so they agree on that path.
void LevelSelectionHandlerV2::LevelUnlockHandler(int mode) {
  eng::Log::info("levelUnlockHandler, modeSelected: " + std::to_string(mode));
  const int max = maxLevelCleared(mode, 1);
  eng::Log::info("levelUnlockHandler, maxLevelCleared: " + std::to_string(max));
  const int count = static_cast<int>(levelButtons.size());

  for (int i = 1; i <= 9; ++i) setImage(levelButton(i), false);
  // For mode 1 and a stored 7, indices 0 to 6 open, index 4 (level 5) gets the boss mark instead
  // of its image, 0 to 5 get the cleared mark and 6 becomes the current level.
  for (int i = 0; i < count && i < max; ++i) {
    eng::Button* b = levelButton(i);
    if (!b) continue;
    b->interactable = true;
    show(mark(b, kLock), false);
    if (mode == 1 && (i + 1) % 5 == 0)
      show(mark(b, kBossMark), true);
    else
      setImage(b, true);
    if (max > 1 && i < max - 1) show(mark(b, kClearedMark), true);
  }
  if (max >= 1 && max <= count) show(mark(levelButton(max - 1), kCurrentMark), true);

  // SelectMode has clamped levelSelected to 20 by now, and as a 0-based index 20 is the 21st
  // button. The loop above opened it because the stored value is 21, so it is locked again.
  if (modeSelected == 3 && max == kSniperLevels + 1) {
    // Every sniper level cleared: no 21st level to play.
    show(mark(levelButton(kSniperLevels), kCurrentMark), false);
    if (eng::Button* b = levelButton(levelSelected)) {
      b->interactable = false;
      show(mark(b, kLock), true);
    }
  }

  eng::Log::info("Current Level + " + std::to_string(levelSelected));
  highlightCurrentLevel(levelSelected - 1);

  bool keepFrameColour = false;
  if (modeSelected == 1) {
    for (const auto& o : bossLevelsNumberTexts) show(o, false);
    keepFrameColour = levelSelected % 5 == 0;
  } else {
    for (const auto& o : bossLevelIcons) show(o, false);
  }
  if (!keepFrameColour)
    if (eng::Transform* frame = levelSelectorbg.get())
      if (eng::Image* img = frame->gameObject().getComponentInChildren<eng::Image>(true)) img->color = {1, 1, 1, 1};
  settingForBossIconDisablingInSniperLevels(modeSelected == 3);
}

void LevelSelectionHandlerV2::settingForBossIconDisablingInSniperLevels(bool isSniperMode) {
  for (const auto& o : firstTwoBossModeLockIcons) show(o, !isSniperMode);
  for (const auto& o : firstTwoNormalLockIconsInPlaceofBossLocks) show(o, isSniperMode);
}

// The argument chooses the button and the printed number, but the boss test reads levelSelected,
// so callers set that first and pass levelSelected - 1. A missing button returns before anything
// moves.
void LevelSelectionHandlerV2::highlightCurrentLevel(int level) {
  eng::Button* b = levelButton(level);
  if (!b) {
    eng::Log::warning("highlightCurrentLevel: no level button " + std::to_string(level + 1));
    return;
  }
  eng::Transform* frame = levelSelectorbg.get();
  if (frame) frame->setParent(&b->transform(), true);
  if (eng::Text* title = levelNumberTextInfoPanel.get()) {
    title->text = "Level No. " + std::to_string(level + 1);
    show(classicLevelWeapons, true);
    show(bossLevelWeapons, false);
    if (modeSelected != 3 && levelSelected % 5 == 0) {
      title->text = "Boss Level";
      show(classicLevelWeapons, false);
      show(bossLevelWeapons, true);
    }
    if (modeSelected == 3) {
      show(classicLevelWeapons, false);
      show(bossLevelWeapons, false);
    }
    show(sniperWeapons, modeSelected == 3);
  }
  // Scale and position are relative to the parent, so they are set after the move into the button;
  // index 1 puts the frame right after the first child.
  if (frame) {
    frame->setSiblingIndex(1);
    frame->setLocalScale({0.95f, 0.95f, 1.0f});
    frame->setLocalPosition(eng::Vec3(0));
  }
}

void LevelSelectionHandlerV2::LevelsButton() {
  eng::GameObject* pressed = world().system<eng::UiSystem>().selected();
  const std::string name = pressed ? pressed->name : std::string();
  // Accepts a name only if all of it is a number: 12 selects level 12, while 12a, an empty name or
  // no pressed object throws, and the local catch logs it and leaves levelSelected alone. A 0 or
  // negative name becomes level 1.
  try {
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty())
      throw std::invalid_argument("Input string was not in a correct format: \"" + name + "\"");
    levelSelected = std::max(number, 1);
    highlightCurrentLevel(levelSelected - 1);
  } catch (const std::exception& e) {
    eng::Log::info(std::string("exception caught safely: ") + e.what());
  }
}

// Each column holds five levels: 12 gives (12 - 1) / 5 = 2 and x -2050, and 60 gives 11, the last
// entry. Levels up to 5, zero and negatives included, take column 0, which keeps the index from
// going below 0.
bool LevelSelectionHandlerV2::classicSnapX(int level, float& x) {
  static constexpr float kColumns[] = {0,     -1030, -2050, -3080, -4110, -4900,
                                       -5675, -6775, -7805, -8905, -9905, -11160};
  if (level > kClassicLevels) return false;
  const int column = level <= 5 ? 0 : (level - 1) / 5;
  x = kColumns[column];
  return true;
}

void LevelSelectionHandlerV2::snapClassicModeToCurrentLevel() {
  eng::RectTransform* content = classicModeScrollContant.get();
  float x = 0;
  if (!content || !classicSnapX(levelSelected, x)) return;
  eng::tween::localMoveX(content->transform(), x, 0.5f);
}

void LevelSelectionHandlerV2::selectTDMLevel(int t) {
  PlayerPrefManager::saveCurrentLevelTDM(t);
  highlightCurrentLevelTDM(t);
}

void LevelSelectionHandlerV2::highlightCurrentLevelTDM(int t) {
  if (StickWithItUI* frame = tdmButtonHighlighter.get()) {
    frame->gameObject().setActive(true);
    if (eng::GameObject* card = at(levelButtonsTDM, t)) frame->setTarget(&card->transform());
  }
  for (const auto& tag : tdmLevelSelectedTagImages) show(tag, false);
  show(at(tdmLevelSelectedTagImages, t), true);
}

// The highlight uses t, but the delayed snap reads the stored map card, so the two agree only if t
// was saved beforehand; this method doesn't save it.
void LevelSelectionHandlerV2::setTDMLevelsCards(int t) {
  highlightCurrentLevelTDM(t);
  invoke("snapTDMModeToCurrentSelectedLevel", 0.2f);
}

void LevelSelectionHandlerV2::snapTDMModeToCurrentSelectedLevel() {
  const int t = PlayerPrefManager::currentLevelTDM();
  eng::RectTransform* row = TDMModeScrollContant.get();
  if (!row) return;
  // Only cards 3 and 4 scroll the row; for other indices it stays where it is.
  if (t == 3)
    eng::tween::localMoveX(row->transform(), -573, 0.5f);
  else if (t == 4)
    eng::tween::localMoveX(row->transform(), 0, 0.5f);
}

void LevelSelectionHandlerV2::highlightModeSelectionCard(int i) {
  for (const auto& tag : modeSelectedTagImages) show(tag, false);
  show(at(modeSelectedTagImages, i), true);
  if (StickWithItUI* frame = modeSelector.get()) frame->gameObject().setActive(true);
}

void LevelSelectionHandlerV2::rateUs() {
  if (AccessibleObjectsHandler* hub = world().findObjectOfType<AccessibleObjectsHandler>(true))
    hub->call("EnableRateUS");
}

void LevelSelectionHandlerV2::selectTDM() {
  modeSelected = 2;
  levelSelected = 5;
}

void LevelSelectionHandlerV2::LoadAd() { startRoutine(loadAd(), "LoadAd"); }

eng::Routine LevelSelectionHandlerV2::loadAd() { co_await eng::waitRealSeconds(1.0f); }

bool LevelSelectionHandlerV2::scrollBarValue(int index, float& value) {
  static constexpr float kGroups[] = {0.002278659f, 0.1559477f, 0.3109277f, 0.4653826f,
                                      0.6190655f,   0.7716856f, 0.9269277f, 1.0f};
  if (index < 1 || index > 30) return false;
  // Groups of four levels share a value: 9 gives 8 / 4 = 2 and 0.3109277, and 30 gives 29 / 4 = 7,
  // the last entry.
  value = kGroups[std::min((index - 1) / 4, 7)];
  return true;
}

void LevelSelectionHandlerV2::SetScrollView(int index) { startRoutine(setScrollView(index), "SetScrollView"); }

eng::Routine LevelSelectionHandlerV2::setScrollView(int index) {
  float value = 0;
  if (scrollBarValue(index, value))
    if (eng::Scrollbar* bar = levelScrollBar.get()) bar->setValue(value);
  if (eng::ScrollRect* view = levelsScrollRect.get()) view->setEnabled(false);
  // The view is held off for 0.2 s and fetched again afterwards, since it may be gone by then. A
  // TutorialCleared of 0 leaves it off; a missing key counts as 1 and turns it on.
  co_await eng::waitRealSeconds(0.2f);
  if (eng::Prefs::getInt(PrefKeys::TutorialCleared, 1) != 0)
    if (eng::ScrollRect* view = levelsScrollRect.get()) view->setEnabled(true);
}
