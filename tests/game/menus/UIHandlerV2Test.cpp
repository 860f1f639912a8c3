// The main menu's screen machine: the screen it opens on, the timed
// transitions, the privacy record, the daily-reward panel at start, and the
// mode screen's layout switch and the classic list's snap beside it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SplashSceneController.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/ModesStats.h"
#include "game/menus/UIAnimationHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewardsManager.h"
#include "tests/support/SimHarness.h"

namespace {

// Exercises the menu as a state machine whose state is the static string
// UIHandlerV2::_currentScreen and whose visible result is the one enabled canvas. A test names a
// screen, builds a Menu, calls start() to load the scene, then asks for next, back or a panel and
// steps time around the expected delay. shown() translates the canvases back into one answer, and
// scene() covers moves that leave the menu scene. The later tests check the classic list's snap
// positions directly and the mode layouts through a separate Layouts fixture.
struct Menu {
  eng::test::SimHarness h;
  UIHandlerV2* menu = nullptr;
  UIAnimationHandler* anim = nullptr;
  eng::Canvas *main = nullptr, *mode = nullptr, *classic = nullptr, *tdm = nullptr, *profile = nullptr,
              *panels = nullptr;
  eng::GameObject* quit = nullptr;
  eng::GameObject* daily = nullptr;
  eng::RectTransform* modeTop = nullptr;

  Menu() {
    eng::World& w = h.world();
    w.buildList().add("Consent", [](eng::World&) {});
    w.buildList().add("Splash", [](eng::World&) {});
    w.buildList().add("Main Menu", [this](eng::World& world) { build(world); });
    w.buildList().add("Guns And Inapps", [](eng::World&) {});
  }
  // Also registers the canvas in the menu's allCanvases list, so the menu component must already
  // exist when this is called. build() creates it first for that reason.
  eng::Canvas* canvas(eng::World& w, const char* name) {
    eng::Canvas* c = &w.create(name).addComponent<eng::Canvas>();
    menu->allCanvases.push_back(c);
    return c;
  }
  void build(eng::World& w) {
    eng::GameObject& o = w.create("UIHandler");
    menu = &o.addComponent<UIHandlerV2>();
    anim = &o.addComponent<UIAnimationHandler>();
    main = canvas(w, "Main");
    menu->mainMenuCanvas = main;
    mode = canvas(w, "Mode");
    menu->modeLevelsSelectionCanvas = mode;
    classic = canvas(w, "Classic");
    menu->levelSelectionClassicCanvas = classic;
    tdm = canvas(w, "TDM");
    menu->levelSelectionTDMCanvas = tdm;
    profile = canvas(w, "Profile");
    menu->profileCanvas = profile;
    panels = canvas(w, "Panels");
    menu->panelsCanvas = panels;
    quit = &w.create("Quit");
    menu->quitButton = quit;
    // A new object starts active, so a test that finds it inactive knows that the menu switched it
    // off.
    daily = &w.create("Daily");
    menu->dailyRewardGameObject = daily;
    eng::GameObject& top = w.create("Mode Top");
    modeTop = &top.addComponent<eng::RectTransform>();
    anim->levelTop = modeTop;
  }
  void start() {
    h.world().loadScene(2);
    h.frames(2);  // the load, then the first frame of the menu
  }
  // Returns the enabled canvas, or null when none is on. Two enabled canvases are reported as a
  // failure here, so each test that asks for the screen also checks that screens exclude one
  // another.
  eng::Canvas* shown() const {
    eng::Canvas* on = nullptr;
    for (eng::Canvas* c : {main, mode, classic, tdm, profile, panels})
      if (c->enabled()) {
        EXPECT_EQ(on, nullptr) << "two screens at once";
        on = c;
      }
    return on;
  }
  int scene() { return h.world().activeScene().buildIndex; }
};

TEST(UIHandlerV2, the_menu_opens_on_the_screen_gameplay_named) {
  struct Case {
    const char* screen;
    // A pointer to member lets the table name a canvas before any Menu exists. It is resolved
    // against the row's own fixture with m.*c.canvas.
    eng::Canvas* Menu::*canvas;
    bool quitShown;
  };
  const Case cases[] = {
      {"MAIN_MENU", &Menu::main, true},          {"LEVEL_SELECTION", &Menu::mode, false},
      {"LEVEL_SELECTION_TDM", &Menu::tdm, false}, {"LEVEL_SELECTION_CLASSIC", &Menu::classic, false},
      {"GUN_SELECTION", &Menu::main, true},      {"SOMETHING_ELSE", &Menu::main, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Set before start(), since the menu reads it while starting to choose its first screen. Being
    // static, it also carries over from the previous row unless it is written again.
    UIHandlerV2::_currentScreen = c.screen;
    Menu m;
    m.start();
    // "GUN_SELECTION" and an unknown name both land on the main canvas, but the string keeps its
    // value, so the screen name and the visible canvas can disagree.
    EXPECT_EQ(m.shown(), m.*c.canvas);
    EXPECT_EQ(m.quit->activeSelf(), c.quitShown);
    EXPECT_EQ(UIHandlerV2::_currentScreen, c.screen) << "the initial screen is never changed";
    EXPECT_TRUE(m.h.logged(std::string("init screen in setinitScreen: ") + c.screen));
  }
  // The profile screen leaves the quit button as it was.
  UIHandlerV2::_currentScreen = "PROFILE_SELECTION_SCREEN";
  Menu m;
  m.start();
  EXPECT_EQ(m.shown(), m.profile);
  EXPECT_TRUE(m.quit->activeSelf());
}

TEST(UIHandlerV2, from_the_gun_screen_value_next_and_back_switch_after_a_fifth_of_a_second) {
  UIHandlerV2::_currentScreen = "GUN_SELECTION";
  Menu m;
  m.start();
  m.menu->activateNextScreen();
  // Brackets the delay of 0.2 s: at 0.18 s the main canvas is still up, at 0.22 s the mode canvas
  // has replaced it.
  m.h.seconds(0.18);
  EXPECT_EQ(m.shown(), m.main);
  m.h.seconds(0.04);
  EXPECT_EQ(m.shown(), m.mode);
  EXPECT_EQ(UIHandlerV2::_currentScreen, "LEVEL_SELECTION");

  // Put back by hand because the first transition moved the value to "LEVEL_SELECTION", from where
  // back would load the gun scene instead.
  UIHandlerV2::_currentScreen = "GUN_SELECTION";
  m.menu->activatePreviousScreen();
  m.h.seconds(0.22);
  EXPECT_EQ(m.shown(), m.main);
  EXPECT_EQ(UIHandlerV2::_currentScreen, "MAIN_MENU");
}

TEST(UIHandlerV2, the_mode_screen_switches_in_the_same_frame) {
  UIHandlerV2::_currentScreen = "LEVEL_SELECTION";
  Menu m;
  m.start();
  m.h.seconds(0.5);
  LevelSelectionHandlerV2::modeSelected = 3;
  m.menu->activateNextScreen();
  // No frame is stepped between the call and this check, so a switch delayed like the one from the
  // gun screen value would fail here.
  EXPECT_EQ(m.shown(), m.classic) << "sniper shares the classic list";
  EXPECT_EQ(m.modeTop->anchoredPosition().y, 0.0f) << "no Out animation toward the level list";

  // The value is set back without returning to the mode canvas, so this second step starts with
  // the classic list still visible. It works because the choice follows the string and the
  // selected mode: 3 led to the classic list, 2 leads to the TDM one.
  UIHandlerV2::_currentScreen = "LEVEL_SELECTION";
  LevelSelectionHandlerV2::modeSelected = 2;
  m.menu->activateNextScreen();
  EXPECT_EQ(m.shown(), m.tdm);
  m.h.seconds(0.15);
  EXPECT_FLOAT_EQ(m.modeTop->anchoredPosition().y, m.anim->topOutPos) << "the mode screen's Out ran";
}

TEST(UIHandlerV2, back_on_the_mode_screen_loads_the_gun_screen_after_0_35_s) {
  UIHandlerV2::_currentScreen = "LEVEL_SELECTION";
  Menu m;
  m.start();
  m.menu->activatePreviousScreen();
  // The name changes at once while the scene follows later. At 0.33 s the menu, index 2, is still
  // active; at 0.38 s index 3 has been loaded.
  EXPECT_EQ(UIHandlerV2::_currentScreen, "GUN_SELECTION");
  m.h.seconds(0.33);
  EXPECT_EQ(m.scene(), 2);
  m.h.seconds(0.05);
  EXPECT_EQ(m.scene(), 3);
}

TEST(UIHandlerV2, next_on_the_level_lists_and_the_profile_screen_does_nothing) {
  for (const char* screen : {"LEVEL_SELECTION_CLASSIC", "LEVEL_SELECTION_TDM", "PROFILE_SELECTION_SCREEN"}) {
    SCOPED_TRACE(screen);
    UIHandlerV2::_currentScreen = screen;
    Menu m;
    m.start();
    // Remembered rather than written out, because each of the three screens opens on its own
    // canvas.
    eng::Canvas* before = m.shown();
    m.menu->activateNextScreen();
    // Longer than the 0.2 s and 0.35 s delays of the other transitions, so a late switch would be
    // caught too.
    m.h.seconds(0.5);
    EXPECT_EQ(m.shown(), before);
    EXPECT_EQ(UIHandlerV2::_currentScreen, screen);
  }
}

TEST(UIHandlerV2, a_panel_outside_the_table_opens_and_closes_as_the_rate_us_panel) {
  Menu m;
  m.start();
  m.menu->activateCurrentPanel("NO_SUCH_PANEL");
  m.h.seconds(0.32);
  EXPECT_EQ(m.shown(), m.panels);
  // The unknown name is kept as given, although the panel shown for it is the fallback one.
  EXPECT_EQ(m.menu->_currentPanel, "NO_SUCH_PANEL");
  // Closing goes back through the screen named by _currentScreen, which the panel did not change,
  // so the main canvas returns and the panels canvas goes off.
  m.menu->closeCurrentPanel();
  m.h.seconds(0.35);
  EXPECT_EQ(m.shown(), m.main) << "closing re-enters the screen";
  EXPECT_EQ(UIHandlerV2::_currentScreen, "MAIN_MENU");
}

TEST(UIHandlerV2, privacy_is_recorded_only_for_a_player_who_accepted_it) {
  for (bool accepted : {false, true}) {
    SCOPED_TRACE(accepted);
    SplashSceneController::isPrivacyAccepted = accepted;
    Menu m;
    m.start();
    m.h.seconds(0.2);
    // "none" is the fallback for a missing key, so the refused case proves that nothing was
    // written, not that a refusal was stored.
    EXPECT_EQ(eng::Prefs::getString("PrivacyStatus", "none"), accepted ? "Accepted" : "none");
  }
}

TEST(UIHandlerV2, the_daily_reward_panel_shows_once_per_trigger) {
  Menu m;
  m.start();
  EXPECT_TRUE(m.daily->activeSelf());
  EXPECT_FALSE(DailyRewardsManager::shouldShowDailyReward);
  // Loads the scene again on the same fixture, so build() makes a new, active daily object. The
  // static trigger was used up by the first start, and the menu has to hide the new object.
  m.start();
  EXPECT_FALSE(m.daily->activeSelf()) << "a second start without a new trigger hides it";
}

TEST(UIHandlerV2, mode_buttons_before_any_level_show_zero_of_sixty) {
  Menu m;
  m.start();
  eng::Text& info = m.h.world().create("Info").addComponent<eng::Text>();
  m.menu->mode1ButtonLevelsInfo = &info;
  // The mode comes from this preference: setModeButtons() copies the 3 into modeSelected. With no
  // cleared level stored, the label reads zero.
  eng::Prefs::setInt("CurrentMode", 3);
  m.menu->setModeButtons();
  EXPECT_EQ(info.text, "0/60");
  EXPECT_EQ(LevelSelectionHandlerV2::modeSelected, 3);
}

TEST(UIAnimationHandler, classic_snap_pages_stop_at_thirty) {
  // Levels 5 and 6 sit on either side of the first page edge: 0 against -1030. The next samples,
  // 11, 16 and 21, are five levels apart and each gives a new position, and 30 is the last level
  // accepted.
  const std::pair<int, float> cases[] = {{0, 0}, {5, 0}, {6, -1030}, {11, -2050}, {16, -3080}, {21, -4110}, {30, -4900}};
  for (const auto& [level, expected] : cases) {
    // Starts at 1, which is no page's position, so a call that returned true without writing x
    // would fail.
    float x = 1;
    ASSERT_TRUE(UIAnimationHandler::classicSnapX(level, x)) << level;
    EXPECT_EQ(x, expected) << level;
  }
  float x = 0;
  EXPECT_FALSE(UIAnimationHandler::classicSnapX(31, x)) << "level 31 leaves the list where it was";
}

// Feeds one remote value to ModesStats and reports which of three layouts it activates. The
// constructor passes the value through fetch and then activate, running a frame after each, before
// any scene is built.
struct Layouts {
  eng::test::SimHarness h;
  ModesStats* stats = nullptr;
  std::vector<eng::GameObject*> layouts;

  explicit Layouts(const std::string& remote) {
    eng::kits::fakes().remoteConfig.setServiceValue("mode_variation", remote);
    eng::kits::remoteConfig().fetch(0, [](eng::kits::FetchStatus) {});
    h.frames(1);
    eng::kits::remoteConfig().activate([](bool) {});
    h.frames(1);
  }
  // Loads a new scene per call and returns the index of the active layout, or -1 when none is
  // active. It can be called repeatedly on one fixture to try different test settings against the
  // same remote value.
  int shownLayout(bool isTest = false, std::string setting = {}) {
    h.loadScene("Modes", [&](eng::World& w) {
      eng::GameObject& o = w.create("Mode Layouts");
      stats = &o.addComponent<ModesStats>();
      stats->isTest = isTest;
      stats->mode_setting = setting;
      // The pointers from an earlier call belong to the scene being replaced, so the list is
      // emptied before it is filled again.
      layouts.clear();
      for (int i = 0; i < 3; ++i) {
        layouts.push_back(&w.create("Layout " + std::to_string(i), &o.transform()));
        stats->Variations.push_back(layouts.back());
      }
    });
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (layouts[static_cast<size_t>(i)]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one layout at a time";
        shown = i;
      }
    return shown;
  }
};

TEST(ModesStats, the_remote_switch_picks_the_layout) {
  // Capitals do not matter for the remote value, and an empty or unknown one falls back to the
  // first layout.
  const std::pair<const char*, int> cases[] = {{"eleven", 0}, {"twelve", 1}, {"thirteen", 2},
                                               {"Twelve", 1}, {"THIRTEEN", 2}, {"", 0}, {"fourteen", 0}};
  for (const auto& [remote, layout] : cases) {
    Layouts l(remote);
    EXPECT_EQ(l.shownLayout(), layout) << remote;
  }
  {
    Layouts upper("THIRTEEN");
    upper.shownLayout();
    EXPECT_EQ(upper.stats->modevalue, "thirteen") << "kept in lower case";
  }
  Layouts l("thirteen");
  EXPECT_EQ(l.shownLayout(true, "twelve"), 1) << "the test value overrides";
  // The remote value is still "thirteen", so the 0 shows that an unmatched test value falls to the
  // first layout and not back to the remote choice of 2.
  EXPECT_EQ(l.shownLayout(true, "Twelve"), 0) << "the test value is compared as typed";
  // The constructor sets this value on a shared fake and Layouts has no cleanup of its own, so it
  // is emptied here by hand.
  eng::kits::fakes().remoteConfig.setServiceValue("mode_variation", "");
}

}  // namespace
