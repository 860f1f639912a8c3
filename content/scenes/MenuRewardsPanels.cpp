/*
 * Builds the menu's daily-reward calendar and its spin wheel, and wires both to the menu
 * controller. Templates for the day tiles and wheel pieces are defined first, because the two
 * panels refer to them only by name. Prizes come from one table read once per run and are copied
 * into the calendar, its manager and the wheel. The menu must already have its main canvas and
 * coin counter: the wheel hangs under that canvas, and the coin animation flies to that counter.
 */
#include "content/scenes/MenuRewardsPanels.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DeveloperBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "engine/render/CollectEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"
#include "game/services/DailyRewardsInterface.h"
#include "game/services/DailyRewardsManager.h"
#include "game/services/PickerWheel.h"
#include "game/services/RewardTables.h"
#include "game/services/ShowSpinnedRewards.h"
#include "game/services/SpinWheelManager.h"

namespace content {
namespace {

constexpr const char* kTileTemplate = "Daily Reward Tile";
constexpr const char* kTile7Template = "Daily Reward Tile 7";
constexpr const char* kPieceTemplate = "Wheel Piece";

// Loaded on the first call and kept for the rest of the run, so the reference stays valid. A bad
// table throws the loader's error text; the static is then still uninitialised, and the next call
// tries the load again.
const RewardTables& rewardTables() {
  static const RewardTables tables = [] {
    RewardTablesLoad load = loadRewardTables(std::string(QM_CONTENT_DIR) + "/data/rewards.json");
    if (!load.tables) throw std::runtime_error(load.error);
    return *load.tables;
  }();
  return tables;
}

const eng::kits::Settings& settings() {
  static const eng::kits::Settings loaded = eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json");
  return loaded;
}

// A null parent makes a root object. The active flag is applied here, before callers add further
// components, so the parts of a hidden node are added while it is already inactive.
eng::GameObject& node(eng::World& w, const std::string& name, eng::GameObject* parent, bool active = true) {
  eng::GameObject& o = w.create(name, parent ? &parent->transform() : nullptr);
  o.addComponent<eng::RectTransform>();
  o.setActive(active);
  return o;
}
// The object name is also the sprite name; callers that need another picture set the sprite
// afterwards, as slot() does.
eng::Image& image(eng::World& w, const std::string& name, eng::GameObject& parent, bool active = true) {
  eng::Image& i = node(w, name, &parent, active).addComponent<eng::Image>();
  i.sprite = name;
  return i;
}
eng::Text& text(eng::World& w, const std::string& name, eng::GameObject& parent, std::string value) {
  eng::Text& t = node(w, name, &parent).addComponent<eng::Text>();
  t.text = std::move(value);
  return t;
}
// Image and Button share one object, so hiding that object removes both the picture and the click
// area.
eng::Button& button(eng::World& w, const std::string& name, eng::GameObject& parent, bool active = true) {
  eng::GameObject& o = node(w, name, &parent, active);
  o.addComponent<eng::Image>().sprite = name;
  return o.addComponent<eng::Button>();
}

// A day tile: its button on the root; the day and prize texts; the prize
// pictures (days 1-6: one per day position; day 7: one with the pictures of
// the four gifts); the claimed overlay, the two button faces and day 1's hint.
eng::GameObject& buildTile(eng::World& w, bool seventh) {
  // Built without a parent, as the root of a template. The flag picks the template name and the
  // two differences below: the number of prize pictures and the tutorial hand.
  eng::GameObject& root = node(w, seventh ? kTile7Template : kTileTemplate, nullptr);
  root.addComponent<eng::Image>().sprite = "Daily Tile";
  root.addComponent<eng::Button>();
  Harrowby::DailyRewardUI& tile = root.addComponent<Harrowby::DailyRewardUI>();
  tile.textDay = &text(w, "Day Text", root, "Day 1");
  tile.textReward = &text(w, "Reward Text", root, "");
  eng::GameObject& pictures = node(w, "Reward Pictures", &root);
  // Days 1 to 6 share one template, so each such tile carries six pictures, with day 1 at index 0
  // and day 6 at index 5. The day 7 tile gets a single entry.
  for (int i = 0; i < (seventh ? 1 : 6); ++i) tile.imageReward.push_back(&image(w, "Reward Picture " + std::to_string(i + 1), pictures));
  if (seventh)
    for (const char* gift : {"SRS A2", "AM Rifle", "Health Kits", "Grenades"})
      image(w, std::string("Day7 ") + gift, tile.imageReward[0].get()->gameObject());
  // The overlay and both button faces start hidden, so a fresh tile shows no claim state until one
  // of them is switched on.
  tile.claimedFadeCheck = &image(w, "Claimed", root, false).gameObject();
  tile.buttonAvailable = &image(w, "Button Available", root, false).gameObject();
  tile.buttonUnavailable = &image(w, "Button Unavailable", root, false).gameObject();
  // Left unset on the day 7 tile, so code that uses HandTutorial has to allow for an empty
  // reference.
  if (!seventh) tile.HandTutorial = &image(w, "Hand Tutorial", root, false).gameObject();
  return root;
}

// A wheel piece: its body with the prize's icon, key label and amount.
eng::GameObject& buildPiece(eng::World& w) {
  eng::GameObject& root = node(w, kPieceTemplate, nullptr);
  // The icon and texts hang under the body, not the root, so moving or turning the body carries
  // them along while the root stays put.
  eng::GameObject& body = node(w, "Piece Body", &root);
  image(w, "Piece Icon", body);
  text(w, "Piece Key", body, "");
  text(w, "Piece Amount", body, "");
  return root;
}

// Each definition is guarded, so building the menu again in a world that already has the templates
// does not define them twice. The lambdas fix the tile kind because a template builder takes only
// the world; buildPiece already has that shape.
void defineTemplates(eng::World& w) {
  if (!w.hasTemplate(kTileTemplate)) w.defineTemplate(kTileTemplate, [](eng::World& tw) -> eng::GameObject& { return buildTile(tw, false); });
  if (!w.hasTemplate(kTile7Template)) w.defineTemplate(kTile7Template, [](eng::World& tw) -> eng::GameObject& { return buildTile(tw, true); });
  if (!w.hasTemplate(kPieceTemplate)) w.defineTemplate(kPieceTemplate, buildPiece);
}

// The calendar window on a canvas of its own, over the menu's screens and
// outside their canvas switches: the menu shows it by activating its root.
void addDailyRewards(eng::World& w, UIHandlerV2& menu) {
  // A reference to the run-long table; the assignments below take the calendar's rewards and the
  // day 7 gifts from it.
  const RewardTables& tables = rewardTables();
  eng::GameObject& root = node(w, std::string(kDailyRewardsRoot), nullptr);
  root.addComponent<eng::Canvas>().sortingOrder = 3;
  Harrowby::DailyRewards& calendar = root.addComponent<Harrowby::DailyRewards>();
  // One calendar per menu scene; the network time it reads is the run's.
  calendar.isSingleton = false;
  calendar.useCloudClock = true;
  // The clocks keep the order of the settings file.
  for (const eng::kits::WebClock& c : settings().webClocks) calendar.cloudClockList.push_back({c.name, c.url, c.timeFormat});
  calendar.rewards = tables.daily;
  Harrowby::DailyRewardsInterface& window = root.addComponent<Harrowby::DailyRewardsInterface>();
  window.dailyRewardPrefab = kTileTemplate;
  window.dailyRewardPrefab7th = kTile7Template;
  window.isDebug = eng::kDeveloperBuild;

  eng::GameObject& panel = node(w, std::string(kDailyRewardsWindow), &root);
  // The window's canvas is this inner panel, not the root that has the Canvas component, so the
  // window can hide its content while the root and its scripts stay active.
  window.canvas = &panel;
  image(w, "Daily Rewards Background", panel);
  window.dailyRewardsGroup = &node(w, "Daily Rewards Grid", &panel).transform();
  window.parentFor7thElement = &node(w, "Daily Reward Day 7", &panel).transform();
  // Claim starts hidden while both close buttons start visible, so the window can be left even
  // when there is nothing to claim.
  window.buttonClaim = &button(w, std::string(kDailyClaimButton), panel, false);
  window.buttonClose = &button(w, "Close Daily Rewards Small", panel);
  window.buttonCloseWindow = &button(w, std::string(kDailyCloseButton), panel);
  window.textTimeDue = &text(w, std::string(kDailyTimeDue), panel, "");

  eng::GameObject& prize = node(w, "Daily Reward Prize Panel", &panel, false);
  window.panelReward = &prize;
  window.textReward = &text(w, "Daily Reward Prize Text", prize, "");
  window.imageReward = &image(w, "Daily Reward Prize Picture", prize);
  window.buttonCloseReward = &button(w, "Close Daily Reward Prize", prize);

  // Outside developer builds these objects are not created and the window's debug fields stay
  // unset; isDebug above comes from the same constant, so the two agree.
  if constexpr (eng::kDeveloperBuild) {
    eng::GameObject& debug = node(w, "Daily Rewards Debug", &panel, false);
    window.panelDebug = &debug;
    window.buttonAdvanceDay = &button(w, "Daily Rewards Advance Day", debug);
    window.buttonAdvanceHour = &button(w, "Daily Rewards Advance Hour", debug);
    window.buttonReset = &button(w, "Daily Rewards Reset", debug);
    window.buttonReloadScene = &button(w, "Daily Rewards Reload", debug);
  }

  // The manager sits inside the panel and needs both the menu and the window, so it is made after
  // the window's fields are filled.
  eng::GameObject& listener = node(w, "Daily Rewards Manager", &panel);
  DailyRewardsManager& manager = listener.addComponent<DailyRewardsManager>();
  manager.uiHandler = &menu;
  manager.dailyRewardsInterface = &window;
  manager.gun1 = tables.day7.gun1;
  manager.gun2 = tables.day7.gun2;
  manager.healthkits = tables.day7.healthkits;
  manager.grenades = tables.day7.grenades;
  eng::CollectEffect& coins = node(w, "Daily Coins Animation", &panel).addComponent<eng::CollectEffect>();
  // The first top bar text is the main menu's coin counter, pushed by MenuBuilder::mainMenu. With
  // no counter yet, the animation is left without a default target.
  if (!menu.topBarTexts.empty())
    if (eng::Text* counter = menu.topBarTexts.front().get()) coins.defaultTarget = &counter->transform();
  manager.coinsAnimation = &coins;
  // One start point per day, so day N is at index N - 1: day 1 at 0, day 7 at 6.
  for (int day = 1; day <= 7; ++day)
    manager.coinsAnimationFromTarget.push_back(
        node(w, "Coin Burst Day " + std::to_string(day), &listener).getComponent<eng::RectTransform>());

  // Overwrites the object MenuBuilder::build put in this field, so this has to run after that
  // assignment.
  menu.dailyRewardGameObject = &root;
}

// One prize slot, used for both the wheel and the reveal panel. Only the icon's Image component is
// disabled, not its object; the sparkle is a whole inactive object. The active flag governs the
// background and, with it, everything below.
EarnedRwards slot(eng::World& w, const std::string& name, eng::GameObject& parent, bool active) {
  EarnedRwards s;
  eng::Image& background = image(w, name, parent, active);
  background.sprite = "Empty Reward Highlighter";
  s.parentImage = &background;
  eng::Image& icon = image(w, name + " Icon", background.gameObject());
  icon.setEnabled(false);
  s.rewardIcon = &icon;
  s.rewardAmount = &text(w, name + " Amount", background.gameObject(), "");
  s.particleEffect = &node(w, name + " Sparkle", &background.gameObject(), false);
  return s;
}

// The wheel on the main menu screen, with its reveal panel over it.
void addSpinWheel(eng::World& w, UIHandlerV2& menu) {
  // Without a main menu canvas the wheel becomes a root object instead of failing.
  eng::GameObject* screen = menu.mainMenuCanvas ? &menu.mainMenuCanvas.get()->gameObject() : nullptr;
  eng::GameObject& root = node(w, "Spin Wheel", screen);
  SpinWheelManager& manager = root.addComponent<SpinWheelManager>();
  manager.uIHandlerV2 = &menu;

  eng::GameObject& wheelObject = node(w, "Picker Wheel", &root);
  PickerWheel& wheel = wheelObject.addComponent<PickerWheel>();
  wheel.PickerWheelTransform = &wheelObject.transform();
  eng::AudioSource& tick = wheelObject.addComponent<eng::AudioSource>();
  // Keeps the tick silent when the scene loads; it is there for the wheel to play.
  tick.playOnAwake = false;
  wheel.audioSource = &tick;
  wheel.tickAudioClip = eng::AudioClip("Wheel_Tick", 0.05f);
  // The pieces are parented to the disc, so they turn with it, while the remaining-time text and
  // the earned slots hang on the outer wheel object and stay upright.
  eng::GameObject& disc = image(w, "Wheel Circle", wheelObject).gameObject();
  wheel.wheelCircle = &disc.transform();
  wheel.wheelPiecesParent = &node(w, "Wheel Pieces", &disc).transform();
  wheel.wheelPiecePrefab = kPieceTemplate;
  wheel.wheelPieces = rewardTables().wheel;
  wheel.remainingTimeText = &text(w, std::string(kSpinRemainingTime), wheelObject, "");
  // The same kSlots count fills the reveal panel below, so index i means the same slot in both
  // lists.
  for (int i = 0; i < SpinWheelManager::kSlots; ++i)
    wheel.rewardsEarned.push_back(slot(w, "Earned Slot " + std::to_string(i + 1), wheelObject, true));
  manager.pickerWheel = &wheel;

  // Spin, claim and pre-claim all start hidden while the watch-video button starts visible; the
  // manager holds each of them and can change that.
  eng::Button& spin = button(w, std::string(kSpinButton), root, false);
  manager.uiSpinButton = &spin;
  manager.uiSpinButtonText = &text(w, "Spin Caption", spin.gameObject(), "Spin");
  manager.watchVideoButton = &button(w, std::string(kWatchVideoForSpinButton), root);
  manager.watchVideoDetailsText = &text(w, std::string(kSpinVideoCount), root, "0 / 2");
  manager.spinNotAvailableObj = &image(w, "Spin Not Available", root, false).gameObject();
  manager.lockGroup = &image(w, "Spin Lock", root, false).gameObject();
  manager.preWatchVideoPanel = &node(w, "Spin Video Prompt", &root, false);

  // The reveal panel starts hidden and is its own myCanvasObject, so ShowSpinnedRewards can switch
  // the whole panel through that reference.
  eng::GameObject& reveal = node(w, "Spinned Rewards Panel", &root, false);
  ShowSpinnedRewards& shown = reveal.addComponent<ShowSpinnedRewards>();
  shown.pickerWheel = &wheel;
  shown.myCanvasObject = &reveal;
  for (int i = 0; i < SpinWheelManager::kSlots; ++i)
    shown.spinnedRewards.push_back(slot(w, "Spinned Reward " + std::to_string(i + 1), reveal, false));
  eng::Button& claim = button(w, std::string(kClaimSpinButton), reveal, false);
  shown.claimButton = &claim.gameObject();
  manager.claimRewardButton = &claim;
  manager.showSpinnedRewards = &shown;

  // The pre-claim button opens the reveal panel, which then runs its reveal.
  eng::Button& preClaim = button(w, std::string(kPreClaimSpinButton), root, false);
  preClaim.onClick.bind(shown, "ShowAllSpinnedRewards");
  manager.preClaimButton = &preClaim;
}

}  // namespace

// The templates go first, since the calendar and the wheel store their names. Call this once the
// main menu screen is built, as both panels read from the menu.
void addMenuRewardsPanels(eng::World& world, UIHandlerV2& menu) {
  defineTemplates(world);
  addDailyRewards(world, menu);
  addSpinWheel(world, menu);
}

}  // namespace content
