/*
 * Builds the main menu scene. A short-lived MenuBuilder creates the controllers, then one canvas
 * per screen, and fills each canvas with named nodes whose addresses it hands to the menu
 * controller, the animation handler and the level selection. Clicks are bound to those objects by
 * method name, so this code does the wiring and the controllers do the work. Order matters:
 * controllers come first because the screen builders write into them, and the reward panels follow
 * the main menu, whose canvas and coin counter they use. Sorting orders stack the layers: screens
 * 0, panels 2, daily rewards 3, pop-ups 4, fade 5.
 */
#include <string>

#include "content/scenes/ClassicLevelTable.h"
#include "content/scenes/MenuNames.h"
#include "content/scenes/MenuRewardsPanels.h"
#include "content/scenes/MenuSettingsPanels.h"
#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/CustomSceneLoader.h"
#include "game/menus/CheckTutorial.h"
#include "game/menus/LevelProgressDisplay.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/ModesStats.h"
#include "game/menus/StickWithItUI.h"
#include "game/menus/UIAnimationHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/preview/GunsRotate.h"
#include "game/menus/rate/Rate.h"
#include "game/menus/shop/GunShopTable.h"
#include "game/menus/shop/PurchaseAbleItem.h"

namespace content {
namespace {

// The menu's screens as a designer lays them out: one canvas per screen,
// each split into top, bottom and centre groups that the menu animations
// slide in and out. Buttons are bound by name to the menu's controller and
// to the level selection.
struct MenuBuilder {
  eng::World& w;
  // These three are null until build() sets them. The helpers and screen builders use them
  // unchecked, so build() is the only valid way in.
  UIHandlerV2* menu = nullptr;
  UIAnimationHandler* anim = nullptr;
  LevelSelectionHandlerV2* levels = nullptr;

  // A null parent makes a root object. The RectTransform added here is what lets rect() return a
  // non-null pointer for nodes made by this builder.
  eng::GameObject& node(const std::string& name, eng::GameObject* parent) {
    eng::GameObject& o = w.create(name, parent ? &parent->transform() : nullptr);
    o.addComponent<eng::RectTransform>();
    return o;
  }
  // The object name is also the sprite name, so renaming an object changes its picture unless the
  // caller sets the sprite afterwards.
  eng::Image& image(const std::string& name, eng::GameObject& parent) {
    eng::Image& i = node(name, &parent).addComponent<eng::Image>();
    i.sprite = name;
    return i;
  }
  eng::Text& text(const std::string& name, eng::GameObject& parent, std::string value) {
    eng::Text& t = node(name, &parent).addComponent<eng::Text>();
    t.text = std::move(value);
    return t;
  }
  // The Image is on the button's own object, which is where rateDialog() looks for each star's
  // picture.
  eng::Button& button(const std::string& name, eng::GameObject& parent) {
    eng::GameObject& o = node(name, &parent);
    o.addComponent<eng::Image>().sprite = name;
    return o.addComponent<eng::Button>();
  }
  // The method is passed as text, so the compiler does not catch a misspelt or renamed method;
  // change the name here together with the controller.
  eng::Button& menuButton(const std::string& name, eng::GameObject& parent, const char* method) {
    eng::Button& b = button(name, parent);
    b.onClick.bind(*menu, method);
    return b;
  }
  // All panel buttons call the same method and differ only in the panel name passed along, which
  // is turned into a string of its own here.
  eng::Button& panelButton(const std::string& name, eng::GameObject& parent, std::string_view panel) {
    eng::Button& b = button(name, parent);
    b.onClick.bind(*menu, "activateCurrentPanel", std::string(panel));
    return b;
  }
  // Also registers the canvas in allCanvases, the list behind the menu's screen switches. A canvas
  // that must stay on has to avoid this helper, as popUps() does, or be taken out again, as the
  // fade canvas is.
  eng::Canvas& canvas(const std::string& name, int order) {
    eng::GameObject& o = node(name, nullptr);
    eng::Canvas& c = o.addComponent<eng::Canvas>();
    c.sortingOrder = order;
    menu->allCanvases.push_back(&c);
    return c;
  }
  eng::RectTransform* rect(eng::GameObject& o) { return o.getComponent<eng::RectTransform>(); }
  // An empty node used as a sliding group; the rectangle is returned because that is what the
  // animation handler's fields hold.
  eng::RectTransform* group(const std::string& name, eng::GameObject& parent) { return rect(node(name, &parent)); }

  void build();
  void mainMenu(eng::GameObject& c);
  void modeScreen(eng::GameObject& c);
  void classicList(eng::GameObject& c);
  void tdmScreen(eng::GameObject& c);
  void profileScreen(eng::GameObject& c);
  void panels(eng::GameObject& c);
  void popUps();
  void extras(eng::GameObject& c);
  void specBars(eng::GameObject& c);
  void links(eng::GameObject& mainCanvas, eng::GameObject& modeCanvas);
  void rateDialog(eng::GameObject& center);
};

// Read on the first call and kept for the rest of the run, so links() and rateDialog() share one
// load and the reference stays valid.
const eng::kits::Settings& menuSettings() {
  static const eng::kits::Settings loaded = eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json");
  return loaded;
}

// The rate dialog's animator: "in" and "out" from any state.
std::shared_ptr<const eng::AnimatorController> rateDialogAnimation() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "Rate Dialog";
  c->parameters = {{.name = "in", .type = eng::AnimParamType::Trigger},
                   {.name = "out", .type = eng::AnimParamType::Trigger}};
  // Idle loops until a trigger arrives. In and Out have no transition that leaves them by
  // themselves, so the dialog stays in the last state until the other trigger fires; a duration of
  // 0 switches at once, without a blend.
  c->layers = {{.states = {{.name = "Idle", .length = 1, .loop = true},
                           {.name = "In", .length = 0.5f},
                           {.name = "Out", .length = 0.5f}},
                .transitions = {{.to = "In", .conditions = {{.parameter = "in"}}, .duration = 0},
                                {.to = "Out", .conditions = {{.parameter = "out"}}, .duration = 0}}}};
  return c;
}

void MenuBuilder::build() {
  eng::GameObject& handler = w.create("UIHandler");
  // The level selection restores the stored mode and builds its list when
  // it wakes, before the menu shows its first screen.
  eng::GameObject& selection = w.create("Level Selection");
  levels = &selection.addComponent<LevelSelectionHandlerV2>();
  // The mode screen's onboarding prompt, beside the level selection.
  CheckTutorial& tutorial = selection.addComponent<CheckTutorial>();
  tutorial.tutorialPref = CheckTutorial::kModeSelection;
  // From here on menu, anim and levels are all set or about to be; canvas() writes into menu, so
  // no canvas may be created above this line.
  menu = &handler.addComponent<UIHandlerV2>();
  anim = &handler.addComponent<UIAnimationHandler>();
  menu->shopCounter = 1;

  // All the screens are created before any is filled, because later steps reach back to earlier
  // canvases: extras(), specBars() and links() add to the main menu after the other screens are
  // done.
  menu->mainMenuCanvas = &canvas("Main Menu Canvas", 0);
  eng::GameObject* tutorialPanel = nullptr;
  menu->modeLevelsSelectionCanvas = &canvas("Mode Selection Canvas", 0);
  menu->levelSelectionClassicCanvas = &canvas("Classic Level Selection Canvas", 0);
  menu->levelSelectionTDMCanvas = &canvas("TDM Level Selection Canvas", 0);
  menu->profileCanvas = &canvas("Profile Canvas", 0);
  menu->panelsCanvas = &canvas("Panels Canvas", 2);
  menu->dailyRewardCanvas = &canvas("Daily Reward Canvas", 3);

  mainMenu(menu->mainMenuCanvas->gameObject());
  modeScreen(menu->modeLevelsSelectionCanvas->gameObject());
  {
    // Added after modeScreen() has filled the same canvas, so the prompt is a later sibling than
    // the mode cards. It starts hidden and is left to the CheckTutorial component to show.
    eng::GameObject& panel = image("Mode Tutorial Panel", menu->modeLevelsSelectionCanvas->gameObject()).gameObject();
    text("Mode Tutorial Text", panel, "Choose a mode, then a level, and play!");
    button("Mode Tutorial OK", panel).onClick.bind(tutorial, "UpdateTutorialStatus");
    panel.setActive(false);
    tutorialPanel = &panel;
  }
  tutorial.tutorialPanel = tutorialPanel;
  classicList(menu->levelSelectionClassicCanvas->gameObject());
  tdmScreen(menu->levelSelectionTDMCanvas->gameObject());
  profileScreen(menu->profileCanvas->gameObject());
  panels(menu->panelsCanvas->gameObject());
  popUps();
  // These come after panels() and popUps() but still belong to the main menu canvas, so they show
  // and hide with that screen.
  extras(menu->mainMenuCanvas->gameObject());
  specBars(menu->mainMenuCanvas->gameObject());
  links(menu->mainMenuCanvas->gameObject(), menu->modeLevelsSelectionCanvas->gameObject());

  eng::GameObject& daily = node("Daily Rewards", &menu->dailyRewardCanvas->gameObject());
  daily.addComponent<eng::Image>().sprite = "DailyRewards";
  menu->dailyRewardGameObject = &daily;
  addMenuRewardsPanels(w, *menu);
  addMenuSettingsPanels(w, *menu);

  // The dark fade before the gun screen loads, over every screen.
  eng::Canvas& fadeCanvas = canvas("Fade Canvas", 5);
  eng::Image& fade = image("Dark Fade Out", fadeCanvas.gameObject());
  // Opaque black, but on an inactive object, so nothing is covered until darkFadeOut is activated.
  fade.color = {0, 0, 0, 1};
  fade.gameObject().setActive(false);
  menu->darkFadeOut = &fade.gameObject();
  // The fade is not a screen: the canvas switches leave it on.
  menu->allCanvases.pop_back();
}

void MenuBuilder::mainMenu(eng::GameObject& c) {
  image("Menu Background", c);
  eng::GameObject& character = node("Menu Character", &c);
  // The character and jeep are empty anchors without a picture. The jeep is given to both the
  // animation handler and the menu, so both act on the same object.
  anim->menuCharacter = &character;
  eng::GameObject& jeep = node("Menu Jeep", &c);
  anim->mainMenuJeep = &jeep;
  menu->mainMenuJeep = &jeep;

  eng::GameObject& top = node("Menu Top", &c);
  anim->menuTop = rect(top);
  // Must be the first text pushed: the daily-reward coin animation takes the front of topBarTexts
  // as its target. The mode, rate-us and extras counters are added to the same list later.
  menu->topBarTexts.push_back(&text("Menu Coins", top, "0"));
  menu->quitButton = &panelButton(std::string(kMenuQuitButton), top, UIHandlerV2::QUIT_PANEL).gameObject();
  panelButton("Settings", top, UIHandlerV2::SETTING_PANEL);
  panelButton("Store", top, UIHandlerV2::STORE_PANEL);

  eng::GameObject& left = node("Menu Left", &c);
  anim->menuLeft = rect(left);
  eng::Button& profile = menuButton("Profile", left, "activateProfileScreen");
  // A child of the profile button, so it moves and hides with it.
  eng::GameObject& teaser = image("Profile Teaser", profile.gameObject()).gameObject();
  menu->profileButtonToDoTeaserImage = &teaser;
  // The name and level here are placeholder texts; the menu holds both objects and can replace
  // them.
  menu->Name = &text("Player Name", left, "Guest");
  menu->Level = &text("Player Level", left, "Lv.0");

  eng::GameObject& right = node("Menu Right", &c);
  anim->menuRight = rect(right);
  panelButton("More Games", right, UIHandlerV2::MORE_PANEL);
  panelButton("Rate Us", right, UIHandlerV2::RATE_US_PANEL);

  eng::GameObject& bottom = node("Menu Bottom", &c);
  anim->menuBottom = rect(bottom);
  menuButton(std::string(kMenuPlayButton), bottom, "activateNextScreen");
}

void MenuBuilder::modeScreen(eng::GameObject& c) {
  anim->levelBG = &image("Mode Background", c);

  // The three layouts the remote switch picks from.
  ModesStats& stats = node("Mode Layouts", &c).addComponent<ModesStats>();
  // The list order gives the index in Variations: Eleven is 0, Twelve is 1 and Thirteen is 2.
  // Insert a new layout at the end to keep the existing indices.
  for (const char* name : {"Mode Layout Eleven", "Mode Layout Twelve", "Mode Layout Thirteen"})
    stats.Variations.push_back(&image(name, stats.gameObject()).gameObject());

  eng::GameObject& top = node("Mode Top", &c);
  anim->levelTop = rect(top);
  menu->backButton = &menuButton(std::string(kModeBackButton), top, "activatePreviousScreen").gameObject();
  menu->topBarTexts.push_back(&text("Mode Coins", top, "0"));

  eng::GameObject& center = node("Mode Center", &c);
  anim->levelCenter = rect(center);
  // These constants are made from string literals, so data() ends in a null and can be used as a
  // plain C string.
  const char* cards[] = {kClassicModeCard.data(), kTdmModeCard.data(), kSniperModeCard.data()};
  // Mode codes start at 1 while the lists start at 0: the classic card is cards[0] and passes 1,
  // TDM passes 2 and sniper passes 3. The stored unlock keys use the same codes, so reordering the
  // cards would change what a click selects.
  for (int m = 1; m <= 3; ++m) {
    eng::Button& card = button(cards[m - 1], center);
    card.onClick.bind(*levels, "SelectMode", m);
    levels->modeButtons.push_back(&card.transform());
    // The tag is a child of its card, and its index in modeSelectedTagImages matches the card's
    // index in modeButtons.
    eng::GameObject& tag = image(std::string(cards[m - 1]) + " Selected", card.gameObject()).gameObject();
    tag.setActive(false);
    levels->modeSelectedTagImages.push_back(&tag);
  }
  // Filled only after the loop, because these fields and the progress texts below need all three
  // cards to exist.
  levels->mode1Button = levels->modeButtons[0];
  levels->mode2Button = levels->modeButtons[1];
  levels->mode3Button = levels->modeButtons[2];
  levels->completedLevelTextOnClassicModeButton = &text("Classic Progress", levels->modeButtons[0]->gameObject(), "0/60");
  levels->completedLevelProgressBarImg = &image("Classic Progress Bar", levels->modeButtons[0]->gameObject());
  eng::GameObject& frame = image("Mode Selector", center).gameObject();
  levels->modeSelector = &frame.addComponent<StickWithItUI>();

  eng::GameObject& bottom = node("Mode Bottom", &c);
  anim->levelBottom = rect(bottom);
  menuButton(std::string(kModeNextButton), bottom, "activateNextScreen");
}

// Serves both the classic and the sniper mode: it holds a tag, an objective line and weapon
// pictures for each, and the controllers can choose which of them to show.
void MenuBuilder::classicList(eng::GameObject& c) {
  anim->levelBGClassic = &image("Classic Background", c);

  eng::GameObject& top = node("Classic Top", &c);
  anim->levelTopClassic = rect(top);
  menuButton(std::string(kClassicBackButton), top, "activatePreviousScreen");
  anim->classicSelectionTagImage = &image("Classic Tag", top).gameObject();
  anim->sniperLevelSelectionTagImage = &image("Sniper Tag", top).gameObject();
  levels->completedLevelTextOnClassicSelectionTag = &text("Classic Tag Progress", top, "0/60");
  levels->completedLevelProgressBarImgOnLevelSelection = &image("Classic Tag Progress Bar", top);
  levels->classicModeTotalStarsText = &text("Total Stars", top, "TOTAL STARS: 0/180");
  levels->sniperObjective = &text("Sniper Objective", top, "Complete the objective of each mission").gameObject();

  eng::GameObject& center = node("Classic Center", &c);
  anim->levelCenterClassic = rect(center);
  eng::GameObject& view = node("Level Scroll View", &center);
  eng::ScrollRect& scroll = view.addComponent<eng::ScrollRect>();
  // The list scrolls sideways only.
  scroll.vertical = false;
  eng::GameObject& content = node("Level List Content", &view);
  scroll.content = rect(content);
  // The animation handler and the level selection share this one content rectangle, so a change of
  // position by either is seen by both.
  anim->classicModeScrollContant = rect(content);
  levels->classicModeScrollContant = rect(content);
  levels->levelsScrollRect = &scroll;

  // Sixty buttons named by their level; children by position: 0 number,
  // 1 stars, 2 cleared, 3 current, 4 lock, 5 to 7 decoration, 8 boss mark.
  for (int level = 1; level <= LevelSelectionHandlerV2::kClassicLevels; ++level) {
    // The button's name is its level number. The autopilot taps levels by that name, so it must
    // stay the bare number, such as "12".
    eng::Button& b = button(std::to_string(level), content);
    b.onClick.bind(*levels, "LevelsButton");
    eng::GameObject& o = b.gameObject();
    text("Number", o, std::to_string(level));
    // The order of this list is the child order given above. The number text is created first and
    // takes position 0, so Stars is 1, Lock is 4 and Boss is 8; all eight start hidden.
    for (const char* part : {"Stars", "Cleared", "Current", "Lock", "Shine", "Frame", "Glow", "Boss"})
      image(part, o).gameObject().setActive(false);
    levels->levelButtons.push_back(&b);
    // Levels 5, 10, 15 and 20 get both a boss lock and a plain lock, pushed in step, so level 10
    // is index 1 in either list. They come after the nine fixed children and leave positions 0 to
    // 8 unchanged.
    if (level % 5 == 0 && level <= 20) {
      eng::GameObject& bossLock = image("Boss Lock " + std::to_string(level), o).gameObject();
      eng::GameObject& plainLock = image("Plain Lock " + std::to_string(level), o).gameObject();
      levels->firstTwoBossModeLockIcons.push_back(&bossLock);
      levels->firstTwoNormalLockIconsInPlaceofBossLocks.push_back(&plainLock);
    }
    // Every fifth level is a boss level, so level N sits at index N / 5 - 1: level 5 at 0 and
    // level 25 at 4.
    if (level % 5 == 0) {
      levels->bossLevelIcons.push_back(&image("Boss Icon " + std::to_string(level), o).gameObject());
      levels->bossLevelsNumberTexts.push_back(&text("Boss Number " + std::to_string(level), o, std::to_string(level)).gameObject());
    }
  }
  // Created after the level buttons, so level N keeps child position N - 1 in the list content.
  eng::Image& selector = image("Level Selector", content);
  levels->levelSelectorbg = &selector.transform();

  eng::GameObject& info = node("Level Info", &center);
  levels->levelNumberTextInfoPanel = &text(std::string(kLevelInfoTitle), info, "Level No. 1");
  // Three alternative weapon pictures share the info panel; none is hidden here, so it is up to
  // the level selection to show the right one.
  levels->classicLevelWeapons = &image("Classic Weapons", info).gameObject();
  levels->bossLevelWeapons = &image("Boss Weapons", info).gameObject();
  levels->sniperWeapons = &image("Sniper Weapons", info).gameObject();

  eng::GameObject& bottom = node("Classic Bottom", &c);
  anim->levelBottomClassic = rect(bottom);
  menuButton(std::string(kPlayLevelButton), bottom, "gotoGamePlay");
}

void MenuBuilder::tdmScreen(eng::GameObject& c) {
  anim->levelBGTDM = &image("TDM Background", c);
  eng::GameObject& top = node("TDM Top", &c);
  anim->levelTopTDM = rect(top);
  menuButton(std::string(kTdmBackButton), top, "activatePreviousScreen");

  eng::GameObject& center = node("TDM Center", &c);
  anim->levelCenterTDM = rect(center);
  eng::GameObject& row = node("Map Cards", &center);
  levels->TDMModeScrollContant = rect(row);
  const char* maps[] = {"Map 1", "Map 2", "Map 3", "Map 4", "Random Map"};
  // The value passed on is the index, not the map number: "Map 1" sends 0, "Map 4" sends 3 and
  // "Random Map" sends 4. The card and its tag are pushed in step, so that value also indexes both
  // lists.
  for (int t = 0; t < 5; ++t) {
    eng::Button& card = button(maps[t], row);
    card.onClick.bind(*levels, "selectTDMLevel", t);
    levels->levelButtonsTDM.push_back(&card.gameObject());
    eng::GameObject& tag = image(std::string(maps[t]) + " Selected", card.gameObject()).gameObject();
    tag.setActive(false);
    levels->tdmLevelSelectedTagImages.push_back(&tag);
  }
  // Lives in the same row as the cards, after them, so the cards keep child positions 0 to 4.
  levels->tdmButtonHighlighter = &image("Map Highlighter", row).gameObject().addComponent<StickWithItUI>();

  eng::GameObject& bottom = node("TDM Bottom", &c);
  anim->levelBottomTDM = rect(bottom);
  eng::Button& play = button(std::string(kTdmPlayButton), bottom);
  // One click has two handlers on two objects: the level selection's selectTDM is bound ahead of
  // the menu's gotoGamePlay. The classic Play button needs only the second.
  play.onClick.bind(*levels, "selectTDM");
  play.onClick.bind(*menu, "gotoGamePlay");
}

void MenuBuilder::profileScreen(eng::GameObject& c) {
  // The groups are stored in the animation handler first and then used as parents, so the back
  // button slides with the top group.
  anim->profileScreenTop = group("Profile Top", c);
  menuButton(std::string(kProfileBackButton), anim->profileScreenTop->gameObject(), "activatePreviousScreen");
  anim->profileScreenBottom = group("Profile Bottom", c);
  anim->profileScreenLeft = group("Profile Left", c);
  anim->profileScreenRight = group("Profile Right", c);
  eng::GameObject& center = node("Profile Center", &c);
  center.addComponent<eng::Image>().sprite = "Profile Center";
  anim->profileScreenCenter = rect(center);

  // The campaign's first 30 levels with the coins won in each; the rewards
  // are the classic level records' (a boss level's slot shows 0).
  LevelProgressDisplay& progress = node("Level Progress", &center).addComponent<LevelProgressDisplay>();
  // The table is held by reference and read only while the panels are built; the rewards are
  // copied into levelRewards.
  const auto& records = classicLevelTable().levels;
  for (int level = 1; level <= LevelProgressDisplay::kPanels; ++level) {
    // Both the panel and its Completed child contain a "Title", so a search by name has to start
    // from the right one of the two. Completed is the last child and hides its own title, tick and
    // coins together.
    eng::GameObject& panel = node("Level Panel " + std::to_string(level), &progress.gameObject());
    text("Title", panel, "");
    image("Coin Icon", panel);
    text("Reward", panel, "");
    image("Lock", panel);
    image("Frame", panel);
    eng::GameObject& done = image("Completed", panel).gameObject();
    text("Title", done, "");
    image("Tick", done);
    text("Coins", done, "0");
    done.setActive(false);
    progress.notCompletedLevelPanels.push_back(&panel);
    // Level 1 uses record 0 and level 30 record 29. If the table has fewer records, the missing
    // levels get a reward of 0, so levelRewards keeps one entry per panel.
    const size_t i = static_cast<size_t>(level - 1);
    progress.levelRewards.push_back(i < records.size() ? records[i].reward : 0);
  }
}

// All the pop-in panels share one canvas above the screens. Their root nodes are left active here,
// so showing and hiding them is left to the controllers.
void MenuBuilder::panels(eng::GameObject& c) {
  eng::Image& shade = image("Panels Background", c);
  // Starts fully transparent, so the shade covers nothing visible until its alpha is raised
  // through quitBG.
  shade.color = {0, 0, 0, 0};
  anim->quitBG = &shade;

  eng::GameObject& quit = node("Quit Panel", &c);
  anim->quitPanel = rect(quit);
  anim->quitTop = group("Quit Top", quit);
  anim->quitCenter = group("Quit Center", quit);
  anim->quitBottom = group("Quit Bottom", quit);
  anim->quitLeft = group("Quit Left", quit);
  anim->quitRight = group("Quit Right", quit);
  // Yes and No are parented to the centre group, so they slide in with it; the other quit groups
  // start empty.
  menuButton("Quit Yes", anim->quitCenter->gameObject(), "GameQuit");
  menuButton("Quit No", anim->quitCenter->gameObject(), "closeCurrentPanel");

  eng::GameObject& settings = node("Setting Panel", &c);
  // Only the quit and setting panels hand over their own rectangle besides their groups; the
  // more-games and rate-us panels are reached through their groups alone.
  anim->settingPanel = rect(settings);
  anim->settingsBG = &image("Settings Background", settings);
  anim->settingTop = group("Setting Top", settings);
  anim->settingLeft = group("Setting Left", settings);
  anim->settingRight = group("Setting Right", settings);
  menuButton("Setting Close", anim->settingTop->gameObject(), "closeCurrentPanel");

  eng::GameObject& more = node("More Games Panel", &c);
  anim->moreGamesTop = group("More Games Top", more);
  anim->moreGamesCenter = group("More Games Center", more);
  anim->moreGamesBottom = group("More Games Bottom", more);
  anim->moreGamesLeft = group("More Games Left", more);
  anim->moreGamesRight = group("More Games Right", more);
  menuButton("More Games Close", anim->moreGamesTop->gameObject(), "closeCurrentPanel");

  eng::GameObject& rate = node("Rate Us Panel", &c);
  anim->rateUsTop = group("Rate Us Top", rate);
  anim->rateUsCenter = group("Rate Us Center", rate);
  anim->rateUsBottom = group("Rate Us Bottom", rate);
  anim->rateUsLeft = group("Rate Us Left", rate);
  anim->rateUsRight = group("Rate Us Right", rate);
  // Needs anim->rateUsCenter from just above, since the dialog is built inside that group.
  rateDialog(anim->rateUsCenter->gameObject());
  // The same text is kept twice: by its own field and in topBarTexts, so an update of the whole
  // list reaches this counter too.
  menu->rateUsPlayerCashText = &text("Rate Us Coins", anim->rateUsTop->gameObject(), "0");
  menu->topBarTexts.push_back(menu->rateUsPlayerCashText);
  menuButton("Rate Us Close", anim->rateUsTop->gameObject(), "closeCurrentPanel");
}

void MenuBuilder::popUps() {
  // Over every screen, and not switched with them.
  eng::GameObject& c = node("PopUps Canvas", nullptr);
  c.addComponent<eng::Canvas>().sortingOrder = 4;
  // Element 7 is the gameplay entry's loading pop-up.
  for (const char* name : {"Less Cash PopUp", "No Video PopUp", "Reward PopUp", "Gun Unlocked PopUp",
                           "Coins Added PopUp", "Locked Mode PopUp", "Exit PopUp"}) {
    // The position in the name list is the index in popUpUIPanels: Less Cash is 0 and Exit is 6.
    // New names have to go after the loading pop-up to keep that one at 7.
    eng::GameObject& p = image(name, c).gameObject();
    p.setActive(false);
    menu->popUpUIPanels.push_back(&p);
  }
  // front() is the Less Cash pop-up, the first name in the loop above.
  menu->lessCashPanelText = &text("Less Cash PopUp Text", *menu->popUpUIPanels.front().get(), "");
  eng::GameObject& loading = image("Loading PopUp", c).gameObject();
  eng::Slider& slider = node("Loading Slider", &loading).addComponent<eng::Slider>();
  // The slider only displays progress; the player cannot drag it.
  slider.interactable = false;
  menu->loadingSlider = &slider;
  menu->sliderText = &text("Loading Percent", loading, "0%");
  // The percent text follows the slider's value through this event, so code that moves the slider
  // does not have to set the text as well.
  slider.onValueChanged.bind(*menu, "UpdateSliderText");
  loading.setActive(false);
  menu->popUpUIPanels.push_back(&loading);
}

// The coin extras: bullet packs for the menu's gun, grenade packs and
// health kits, bought with coins.
void MenuBuilder::extras(eng::GameObject& c) {
  eng::GameObject& panel = image("Extras Panel", c).gameObject();
  // A reference into the menu's own struct, so the assignments below fill the controller directly.
  UIHandlerV2::ExtraObjectUIProperties& e = menu->extraPurchaseableObject;
  e.titleText = &text("Extras Title", panel, "");
  e.quantityText = &text("Extras Quantity", panel, "");
  e.descriptionText = &text("Extras Description", panel, "");
  e.priceText = &text("Extras Price", panel, "");
  e.descriptionImage = &image("Extras Picture", panel);
  // Same order as the product buttons below: bullets 0, grenade 1, health kit 2.
  e.descriptionSprites = {"Bullets Pack", "Grenade Pack", "Health Kit Pack"};
  for (const char* product : {"Bullets", "Grenade", "HealthKit"}) {
    // The product word is used twice, in the object name after the prefix ("Extras Grenade") and
    // as the argument of the click handler, so both change together.
    eng::Button& b = button(std::string(kExtrasProductPrefix) + product, panel);
    b.onClick.bind(*menu, "ExtrasObjectsUIHandler", std::string(product));
  }
  // Marker 0 is never shown; 1 to 3 mark the product on display.
  for (const char* marker : {"Extras Marker None", "Extras Marker Bullets", "Extras Marker Grenade",
                             "Extras Marker HealthKit"}) {
    // The extra marker in front shifts the indices by one against descriptionSprites: grenade is
    // sprite 1 but marker 2.
    eng::GameObject& m = image(marker, panel).gameObject();
    m.setActive(false);
    menu->selectorImages.push_back(&m);
  }
  e.weaponButton = &menuButton(std::string(kExtrasBuyButton), panel, "BuyExtraProducts");
  menu->playerCashText = &text("Extras Coins", panel, "0");
  menu->topBarTexts.push_back(menu->playerCashText);
  // The gun whose magazine packs are sold here (authored: the first rifle,
  // owned from the start).
  eng::GameObject& gun = node("FN Scar", &panel);
  // An inactive object that only carries the PurchaseAbleItem used as the menu's selected item; it
  // has no picture of its own.
  gun.setActive(false);
  menu->selectedItem = &gun.addComponent<PurchaseAbleItem>();
}

void MenuBuilder::specBars(eng::GameObject& c) {
  // The specs are assigned before the bars are made, so the controller has both the values and the
  // widgets once the scene is built.
  menu->gun_Specs = gunShopTable().specs();
  eng::GameObject& specs = node("Menu Gun Specs", &c);
  GunSpecBars& b = menu->specBars;
  // eachBar() calls this with a bar's name and the two handles to fill, so the set of bars is
  // defined by GunSpecBars alone. The lambda captures by reference and is used only during that
  // call.
  const auto bar = [&](const char* name, eng::Handle<eng::Image>& fill, eng::Handle<eng::Text>& value) {
    eng::GameObject& row = node(std::string("Menu ") + name, &specs);
    fill = &image(std::string("Menu ") + name + " Bar", row);
    value = &text(std::string("Menu ") + name + " Text", row, "");
  };
  b.eachBar(bar);
  // The menu's gun showcase: the gun on display spins, and a tap shows its specs.
  eng::Button& showcase = button("Menu Gun Showcase", specs);
  showcase.onClick.bind(*menu, "SpecsHandler", 1);
  // The model is a child of the showcase button and is made with create(), not node(), so it gets
  // no RectTransform from this builder.
  w.create("FN Scar Model", &showcase.transform()).addComponent<GunsRotate>();
}

// The outward buttons: store pages, share, cross-promotion and the menu's
// rewarded videos.
void MenuBuilder::links(eng::GameObject& mainCanvas, eng::GameObject& modeCanvas) {
  const eng::kits::Settings& s = menuSettings();
  // The addresses come from the settings file and are given to the menu here, so UrlHandler needs
  // only a short link name.
  menu->gameStorePageUrl = s.gameStorePageUrl;
  menu->developerPageUrl = s.developerPageUrl;
  menu->crossPromoGame1Url = s.crossPromoGame1Url;
  menu->crossPromoGame2Url = s.crossPromoGame2Url;

  // One group holds the links; each button passes its bare name, such as "Cp1", while the object
  // is called "Link Cp1".
  eng::GameObject& linksGroup = node("Menu Links", &mainCanvas);
  for (const char* name : {"More", "Share", "RateUS", "Cp1", "Cp2"})
    button(std::string(kLinkButtonPrefix) + name, linksGroup).onClick.bind(*menu, "UrlHandler", std::string(name));
  menuButton("Watch Video", linksGroup, "RewardedVideo");
  menuButton("Show More Games", linksGroup, "showMorePanel");
  eng::GameObject& more = image("More Games List", linksGroup).gameObject();
  more.setActive(false);
  menu->moreGamesPanel = &more;
  // The list and its back button are separate objects that both start hidden, so whoever opens or
  // closes the list has to switch both.
  eng::GameObject& back = image("More Games Back", linksGroup).gameObject();
  back.setActive(false);
  menu->backButtonForQuit = &back;

  // The only link on the mode screen, placed straight on its canvas and not in a sliding group.
  menuButton("Cross Promo", modeCanvas, "cpLinkOpening");
}

// The star rating inside the rate-us panel: the stars restart each time the
// panel comes in (the menu animations switch this object off and on).
void MenuBuilder::rateDialog(eng::GameObject& center) {
  // The animator, the Rate script and the content all hang on or under this object, so switching
  // it off and on restarts them together.
  eng::GameObject& dialog = image("Rate Stars", center).gameObject();
  anim->rateStarsAnimatorObject = &dialog;
  eng::Animator& animator = dialog.addComponent<eng::Animator>(rateDialogAnimation());
  Rate& rate = dialog.addComponent<Rate>();
  menu->ratePanel = &rate;
  rate.startsAnimator = &animator;
  rate.RatePanel = &dialog;
  rate.starimg = "Star";
  rate.Starimggray = "Star Gray";
  rate.storePageUrl = menuSettings().storePageUrl;
  rate.applicationId = menuSettings().applicationId;
  eng::GameObject& content = node("Rate Content", &dialog);
  rate.ratePanelContent = &content;
  // Names count from 1 and arguments from 0: "Star 1" passes 0 and "Star 5" passes 4, which is
  // also the star's index in rate.stars.
  for (int i = 0; i < 5; ++i) {
    eng::Button& star = button("Star " + std::to_string(i + 1), content);
    star.onClick.bind(rate, "Starsclick", i);
    rate.stars.push_back(star.gameObject().getComponent<eng::Image>());
  }
  // Rate Now and Thanks are both in the content group. Only Rate Now is visible at first, so a
  // swap means switching the two objects.
  eng::Button& rateNow = button(std::string(kRateNowButton), content);
  rateNow.onClick.bind(rate, "RateNow");
  rate.rateButtonGameObject = &rateNow.gameObject();
  eng::Button& thanks = button(std::string(kRateThanksButton), content);
  thanks.onClick.bind(rate, "ThankYouCoroutine");
  thanks.gameObject().setActive(false);
  rate.thanksButtonGameObject = &thanks.gameObject();
  // Closes through the menu, not through Rate, so the panel leaves the same way as with the close
  // button in the top group.
  rate.noButton = &menuButton("Rate No", content, "closeCurrentPanel");
  // A sibling of the content, not a child, so it can be shown while ratePanelContent is hidden.
  eng::GameObject& thankPanel = image("Thank Panel", dialog).gameObject();
  text("Thank Text", thankPanel, "Thank you for your rating!");
  menuButton("Thank Close", thankPanel, "closeCurrentPanel");
  thankPanel.setActive(false);
  rate.Thankpanel = &thankPanel;
}

}  // namespace

// The scene loader, persistent objects and camera are in place before the menu is built. The
// builder is a temporary that is gone when build() returns, so nothing in the scene may keep a
// reference to it.
void buildMenuScene(eng::World& world) {
  world.create("SceneLoader").addComponent<CustomSceneLoader>();
  addPersistentObjects(world);
  addMainCamera(world);
  MenuBuilder{world}.build();
}

}  // namespace content
