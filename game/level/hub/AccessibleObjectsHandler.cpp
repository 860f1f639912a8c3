/*
 * Prepares the player and the HUD for a level and applies the stored settings. awake publishes the
 * hub and loads sensitivity, sound and graphics values; StartLevel then builds the list of owned
 * guns and launches InitializePlayer, which picks the first weapon, restarts the player rig and
 * sets health in timed steps. enableHud shows or hides the controls together with the state that
 * depends on them. The selected mode steers many of these steps, and the preferences carry guns
 * and settings from one level to the next.
 */
#include "game/level/hub/AccessibleObjectsHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/EnableIT.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/entry/GamePlayDataLoader.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/MachineGunFire.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

// The values of LevelSelectionHandlerV2::modeSelected that the code below tells apart.
constexpr int kClassic = 1;
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
// A gun number as PlayerWeapons::firstWeapon takes it, not a position in unlockedGuns.
constexpr int kSniperGun = 14;
/// The level whose sniper control keeps its authored state.
constexpr int kLevelKeepingSniperControl = 10;
constexpr int kHealthKitsAtStart = 5;

// Read on each call instead of being cached, so the steps follow the mode selected at that moment.
int mode() { return LevelSelectionHandlerV2::modeSelected; }

// An unset handle is ignored, so a scene can leave out objects that its mode does not use.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

}  // namespace

// Binds string names to members so that they can be reached by name, the way StartLevel calls
// initEnemiesWave. The strings are a contract: changing one breaks its callers without a compile
// error.
AccessibleObjectsHandler::AccessibleObjectsHandler() {
  routine("StartLevel", [this] { return StartLevel(); });
  routine("InitializePlayer", [this] { return InitializePlayer(); });
  routine("DisableVekt", [this] { return DisableVekt(); });
  routine("enableOriginalCamerasAfterActionBullet",
          [this](const eng::Arg& a) { return enableOriginalCamerasAfterActionBullet(eng::argFloat(a)); });
  method("initializeHealthKits", [this] { initializeHealthKits(); });
  method("resetEnemyAnimation", [this] { resetEnemyAnimation(); });
  method("enableVekt", [this] { enableVekt(); });
  method("printInText", [](const eng::Arg& a) { printInText(eng::argString(a)); });
  method("dspTimeDisplayToText", [this] { dspTimeDisplayToText(); });
  method("ActionVideoCompleted", [this] { ActionVideoCompleted(); });
  method("ShowUI", [this] { ShowUI(); });
  method("VideoNotAvailble", [this] { VideoNotAvailble(); });
  method("setInitialGunForRespawn", [this] { setInitialGunForRespawn(); });
  method("CreateUnlockedGunsList", [this] { CreateUnlockedGunsList(); });
  // The flag may arrive as a bool or as a number. The pointer form of any_cast gives null for
  // another type instead of throwing, and then a non-zero integer counts as true.
  method("setInitialGun", [this](const eng::Arg& a) {
    const bool* flag = std::any_cast<bool>(&a);
    setInitialGun(flag ? *flag : eng::argInt(a) != 0);
  });
  method("setInitialGunForSniperMode", [this] { setInitialGunForSniperMode(); });
  method("enableHud", [this](const eng::Arg& a) {
    const bool* flag = std::any_cast<bool>(&a);
    enableHud(flag ? *flag : eng::argInt(a) != 0);
  });
  method("AutoFireToggle", [this](const eng::Arg& a) {
    const bool* flag = std::any_cast<bool>(&a);
    AutoFireToggle(flag ? *flag : eng::argInt(a) != 0);
  });
  method("AutoShootDEnabled", [this] { AutoShootDEnabled(); });
  method("SensitivityHandler", [this](const eng::Arg& a) { SensitivityHandler(eng::argFloat(a)); });
  method("SensitivityScopeHandler", [this](const eng::Arg& a) { SensitivityScopeHandler(eng::argFloat(a)); });
  method("QualitySettingsHandler", [this](const eng::Arg& a) { QualitySettingsHandler(eng::argInt(a)); });
  registerPauseSettingsAndZoom();
  registerRewards();
  registerGuns();
  registerResults();
  registerResultButtons();
}

// --- becoming active ----------------------------------------------------------

void AccessibleObjectsHandler::awake() {
  clickAudioSource = getComponent<eng::AudioSource>();
  // The marker's handle is static and shared by the weapons, so an object is created only while
  // the handle is unset.
  if (!WeaponBehavior::lastHitPointRef) WeaponBehavior::lastHitPointRef = &world().create("LastHitPoint").transform();
  // The first hub to wake keeps the place; a later one does not replace it while the handle is
  // set.
  if (!Instance) Instance = this;
  const float sensitivity = PlayerPrefManager::currentSensitivityLevel();
  // Set without notifying, so that displaying a stored value does not count as a change made by
  // the player.
  if (eng::Slider* s = sensitivitySlider.get()) s->setValueWithoutNotify(sensitivity);
  SensitivityHandler(sensitivity);
  if (eng::Slider* s = soundSlider.get()) s->setValueWithoutNotify(eng::Prefs::getFloat(PrefKeys::GameSoundsPref, 1.0f));
  if (eng::Slider* s = musicSlider.get()) s->setValueWithoutNotify(eng::Prefs::getFloat(PrefKeys::GameMusicPref, 1.0f));
  QualitySettingsHandler(PlayerPrefManager::currentGraphicsLevel());
}

// --- the level start ------------------------------------------------------------

eng::Routine AccessibleObjectsHandler::StartLevel() {
  // Hiding the HUD also clears isgamestarted and stops a running machine-gun loop.
  if (mode() == kClassic) enableHud(false);
  // Beginner protection: the first three levels cannot be lost while onboarding.
  if (mode() == kClassic && LevelSelectionHandlerV2::levelSelected <= 3 &&
      eng::Prefs::getInt(PrefKeys::LevelCountForNextButton, 0) <= 2)
    if (FPSPlayer* p = playerData.fpsPlayerScript.get()) p->invulnerable = true;
  if (AudioManager* audio = audioManager()) audio->shouldPlayEnemyBulletImpactAudio = true;
  canUseEscapePause = false;
  if (mode() == kClassic) call("initEnemiesWave");
  // Must come before InitializePlayer: setInitialGun falls back on unlockedGuns and looks up
  // gunIndex in it.
  CreateUnlockedGunsList();
  // Runs as a routine of its own; StartLevel does not wait for it, so its timed steps overlap the
  // rest of this one.
  startRoutine(InitializePlayer(), "InitializePlayer");
  initializeHealthKits();
  if (eng::Text* t = textData.levelText.get()) t->text = std::to_string(LevelSelectionHandlerV2::levelSelected);
  // The death counter is written after this short wait, with the values its two fields have by
  // then.
  co_await eng::waitSeconds(0.01f);

  if (eng::Text* t = textData.aIDeathCountText.get())
    t->text = std::to_string(aiDeathCount) + "/" + std::to_string(totalSoldiers);
  // With nothing stored yet, auto shooting starts enabled.
  if (!eng::Prefs::hasKey(PrefKeys::AutoShootStatus)) eng::Prefs::setString(PrefKeys::AutoShootStatus, "Enabled");
  const bool off = eng::Prefs::getString(PrefKeys::AutoShootStatus) != "Enabled";
  show(autoFireToggleON, off);
  // Sniper mode switches auto shooting off without touching the saved choice; AutoFireToggle would
  // overwrite AutoShootStatus.
  if (mode() == kSniper)
    WeaponBehavior::autoShoot = false;
  else
    AutoFireToggle(off);
  if (mode() == kClassic) AdsAdopter::LogLevelLoad(LevelSelectionHandlerV2::levelSelected, "classic_mode");
}

// Spreads the set-up over about 0.3 s: the first weapon and the rig at once, weapons and
// ammunition after 0.2 s, then voices, mode controls and health 0.1 s later.
eng::Routine AccessibleObjectsHandler::InitializePlayer() {
  eng::QualitySettings::current().vSyncCount = 0;
  if (mode() == kSniper)
    setInitialGunForSniperMode();
  else
    setInitialGun(false);
  if (!levelsData.startCutSceneCam.empty()) show(levelsData.startCutSceneCam.front(), true);
  // Switched on, off and on again, so that its activation runs afresh with
  // the new first weapon.
  if (eng::GameObject* rig = playerData.player.get()) {
    rig->setActive(true);
    rig->setActive(false);
    rig->setActive(true);
  }
  co_await eng::waitSeconds(0.2f);

  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get()) weapons->GiveAllWeaponsAndAmmo();
  co_await eng::waitSeconds(0.1f);

  if (mode() != kSniper)
    if (AudioManager* audio = audioManager()) audio->startPlayingRandomVoices();
  if (LevelSelectionHandlerV2::levelSelected != kLevelKeepingSniperControl) show(sniperControl, mode() == kSniper);
  // The pointer to the zoom slider keeps appearing in sniper levels until the tutorial preference
  // is 1.
  show(sliderTutorialPointer,
       mode() == kSniper && eng::Prefs::getInt(PrefKeys::sniperZoomSliderTutorialDone, 0) != 1);
  show(notForSniperControl, mode() != kSniper);

  // Each step overrides the one before: the match's health, the test
  // switch's, the sniper level's.
  if (mode() == kTeamDeathmatch)
    if (const TDMManager* tdm = TDMManager::Instance.get()) setPlayerHealth(tdm->playerHealthTDMMode);
  if (const GamePlayTesting* test = GamePlayTesting::Instance.get(); test && test->testMode)
    setPlayerHealth(test->playerHealth);
  if (mode() == kSniper)
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) setPlayerHealth(sniper->playerHealth);
}

// Current and maximum health are set together, so the player begins at full health. The bar is
// updated by name, even when the player script is absent.
void AccessibleObjectsHandler::setPlayerHealth(float health) {
  if (FPSPlayer* p = playerData.fpsPlayerScript.get()) {
    p->hitPoints = health;
    p->maximumHitPoints = health;
  }
  call("updateHealthBar", health);
}

// The constant is a floor, not a gift: 2 stored kits become 5, while 8 stay 8. The raised count is
// saved, so it outlasts the level.
void AccessibleObjectsHandler::initializeHealthKits() {
  int kits = PlayerPrefManager::TotalHealthKits();
  if (kits < kHealthKitsAtStart) kits = kHealthKitsAtStart;
  PlayerPrefManager::setTotal_HealthKits(kits);
  if (eng::Text* t = textData.healthKitText.get()) t->text = std::to_string(kits);
}

// Searches the scene anew on each call, so soldiers spawned since the last one are included.
void AccessibleObjectsHandler::resetEnemyAnimation() {
  for (Marlowen::HealthScript* soldier : world().findObjectsOfType<Marlowen::HealthScript>()) soldier->call("stagger");
}

// An enableVekt call during the 0.05 s wait is undone when the routine resumes.
eng::Routine AccessibleObjectsHandler::DisableVekt() {
  co_await eng::waitSeconds(0.05f);
  for (const eng::Handle<eng::GameObject>& part : playerData.vektAllComponents) show(part, false);
}

void AccessibleObjectsHandler::enableVekt() {
  for (const eng::Handle<eng::GameObject>& part : playerData.vektAllComponents) show(part, true);
}

// The rotation arrives as x, y, z, w, but eng::Quat takes w first, hence the changed order. The
// parent is moved instead of the camera, which keeps the camera's local offset.
void AccessibleObjectsHandler::setMainCameraPositionRotation(float px, float py, float pz, float rx, float ry, float rz,
                                                             float rw) {
  const eng::Camera* cam = playerData.mainCamera.get();
  eng::Transform* parent = cam ? cam->transform().parent() : nullptr;
  if (parent) parent->setPositionAndRotation({px, py, pz}, eng::Quat(rw, rx, ry, rz));
}

// Static, so callers need no hub of their own; without a hub or a test text the message is
// dropped.
void AccessibleObjectsHandler::printInText(const std::string& s) {
  if (AccessibleObjectsHandler* hub = Instance.get())
    if (eng::Text* t = hub->testText.get()) t->text = s;
}

void AccessibleObjectsHandler::dspTimeDisplayToText() {
  if (eng::Text* t = infoText.get()) {
    // At most one decimal, and none when it is zero.
    std::string shown = fmt::format("{:.1f}", eng::AudioSettings::dspTime());
    // 12.04 is formatted as "12.0" and shown as "12", while 12.34 stays "12.3".
    if (shown.size() > 2 && shown.substr(shown.size() - 2) == ".0") shown.resize(shown.size() - 2);
    t->text = "DSP TIME: " + shown;
  }
}

// --- owned guns and the first gun ---------------------------------------------------

void AccessibleObjectsHandler::CreateUnlockedGunsList() {
  // Guns are appended in table order, so after one run the front of the list is the
  // lowest-numbered owned gun.
  for (size_t gun = 0; gun < PrefKeys::gunKeys.size(); ++gun)
    if (eng::Prefs::getString(PrefKeys::gunKeys[gun]) == "Purchased") unlockedGuns.push_back(static_cast<int>(gun));
}

// A respawn keeps the current weaponSelected; otherwise the last saved gun is taken, or gun 1 when
// none is saved. firstWeapon is a gun number, but gunIndex is a position in unlockedGuns: with
// guns 0, 1 and 4 owned and 4 selected, firstWeapon is 4 and gunIndex is 2.
void AccessibleObjectsHandler::setInitialGun(bool isRespawn) {
  if (!isRespawn) {
    int stored = eng::Prefs::getInt(PrefKeys::LastSelectedGun, 1);
    // A stored gun outside the gun table falls back to the first owned gun.
    if (stored < 0 || stored >= static_cast<int>(PrefKeys::gunKeys.size()))
      stored = unlockedGuns.empty() ? 1 : unlockedGuns.front();
    GunSelectionManager::weaponSelected = stored;
  }
  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get())
    weapons->firstWeapon = GunSelectionManager::weaponSelected;
  gunIndex = getCurrentGunIndexInAvailableGuns();
}

// Leaves weaponSelected and the saved gun alone, so a sniper level does not change the player's
// choice for other modes.
void AccessibleObjectsHandler::setInitialGunForSniperMode() {
  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get()) weapons->firstWeapon = kSniperGun;
  gunIndex = kSniperGun;
}

// Gives 0 when the selected gun is not in the list or the list is empty, so 0 alone does not prove
// that the gun is owned. If a gun is listed twice, the later position wins.
int AccessibleObjectsHandler::getCurrentGunIndexInAvailableGuns() const {
  int position = 0;
  for (size_t i = 0; i < unlockedGuns.size(); ++i)
    if (unlockedGuns[i] == GunSelectionManager::weaponSelected) position = static_cast<int>(i);
  return position;
}

// --- the HUD and its settings ---------------------------------------------------------

eng::GameObject* AccessibleObjectsHandler::hudSwitchObject() const {
  // The panel does not name the object itself: an EnableIT below it holds the target. The search
  // includes inactive children, so it still works while parts of the panel are switched off.
  const eng::CanvasGroup* panel = uIPanels.gameplayUIPanel.get();
  if (!panel) return nullptr;
  const EnableIT* e = panel->gameObject().getComponentInChildren<EnableIT>(true);
  return e ? e->target.get() : nullptr;
}

// Switches the controls and, in the same call, isgamestarted, the escape pause, the minimap and
// the crosshair, so that they cannot drift apart. The set-up for each mode is applied on hiding as
// well as on showing.
void AccessibleObjectsHandler::enableHud(bool trueFalse) {
  if (!trueFalse)
    if (MachineGunFire* loop = MachineGunFire::instance.get()) loop->stopAll();
  isgamestarted = trueFalse;
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(trueFalse);
  // While a boss organiser exists, the player's 2D indicator and the crosshair are left as they
  // are. Otherwise the indicator goes off on showing and hiding alike.
  const bool boss = static_cast<bool>(BossModeOrganizer::instance);
  if (!boss)
    if (const FPSPlayer* p = playerData.fpsPlayerScript.get())
      if (eng::Transform* arrow = p->indicator_2D.get()) arrow->gameObject().setActive(false);
  show(offscreenHud, trueFalse);

  eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>(true);
  if (mode() == kClassic && LevelsOrganizer::instance) {
    setCurrentMapLayerForClassicEnv(LevelSelectionHandlerV2::levelSelected);
    if (nav && !nav->sceneConfigurations.empty()) nav->minimapProfile = nav->sceneConfigurations.front().profile;
  } else if (mode() == kTeamDeathmatch) {
    // Scene 5 belongs to entry 0, so scene 7 picks entry 2. The clamp keeps a smaller number from
    // turning into a huge unsigned index; a number past the list leaves the profile unchanged.
    const size_t map = static_cast<size_t>(std::max(0, GamePlayDataLoader::LastTDMScene - 5));
    if (nav && map < nav->sceneConfigurations.size()) nav->minimapProfile = nav->sceneConfigurations[map].profile;
  } else if (mode() == kSniper) {
    if (nav) nav->minimapEnabled = false;
    show(sniperCrosshair, true);
    show(classicCrosshair, false);
  }
  if (nav) nav->setEnabled(trueFalse);

  // Showing the HUD while zoomed keeps the crosshair hidden; alpha 1 needs both the HUD on and no
  // zoom.
  if (!boss)
    if (eng::CanvasGroup* cross = crossHairCG.get()) cross->setAlpha(isZoomed ? 0.0f : trueFalse ? 1.0f : 0.0f);
  if (mode() == kTeamDeathmatch)
    if (const TDMManager* tdm = TDMManager::Instance.get()) show(tdm->tdmScoreCanvas, trueFalse);
  // StartLevel clears this flag itself too, because outside classic mode it does not call
  // enableHud.
  canUseEscapePause = trueFalse;
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    // Alpha only hides the panel; interactable must follow it, or the invisible controls would
    // still accept input.
    hud->setAlpha(trueFalse ? 1.0f : 0.0f);
    hud->interactable = trueFalse;
  }
}

// Finds the minimap layer through the name of the level's camera rig: level 7 reads record 6, and
// a rig named "Level (4)" switches on layer 2. A level out of range, an unset rig, a missing
// profile or another name changes nothing. Layers are only switched on here, not off.
void AccessibleObjectsHandler::setCurrentMapLayerForClassicEnv(int levelNumber) {
  const LevelsOrganizer* organizer = LevelsOrganizer::instance.get();
  if (!organizer || levelNumber < 1 || levelNumber > static_cast<int>(organizer->levelsData.size())) return;
  const eng::GameObject* rig = organizer->levelsData[static_cast<size_t>(levelNumber - 1)].startCutSceneCam.get();
  if (!rig) return;
  eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>(true);
  eng::MinimapProfile* profile = nav ? nav->minimapProfile.get() : nullptr;
  if (!profile) return;
  // The position in this array is the layer index, so its order must match the profile's
  // customLayers.
  static constexpr const char* kLayerOfRig[] = {"Level (2)", "Level (3)", "Level (4)", "Level (5)"};
  for (size_t layer = 0; layer < 4; ++layer) {
    if (rig->name != kLayerOfRig[layer] || layer >= profile->customLayers.size()) continue;
    eng::MinimapLayer& custom = profile->customLayers[layer];
    show(custom.object, true);
    eng::Log::info("minimap layer: " + custom.name + ", Profile name: " + profile->name);
  }
}

// IsON stands for the manual fire button, not for auto fire: true shows the button, turns
// autoShoot off and saves "Disabled". StartLevel reads that back as off and passes it in again.
// The first two jumpButtons swap with it: element 0 goes with the fire button, element 1 with auto
// fire.
void AccessibleObjectsHandler::AutoFireToggle(bool IsON) {
  WeaponBehavior::autoShoot = !IsON;
  show(fireButton, IsON);
  eng::Prefs::setString(PrefKeys::AutoShootStatus, IsON ? "Disabled" : "Enabled");
  show(autoFireToggleON, !IsON);
  show(autoFireToggleOFF, IsON);
  if (jumpButtons.size() > 0) show(jumpButtons[0], IsON);
  if (jumpButtons.size() > 1) show(jumpButtons[1], !IsON);
}

// The raw value is saved and shown; only the multiplier has a floor, so a slider at 0 still gives
// 0.2.
void AccessibleObjectsHandler::SensitivityHandler(float sensitivity) {
  PlayerPrefManager::setCurrentSensitivityLevel(sensitivity);
  if (eng::Slider* s = sensitivitySlider.get()) s->setValueWithoutNotify(sensitivity);
  UIHandlerV2::sensitivityMultiplier = std::max(sensitivity, 0.2f);
}

void AccessibleObjectsHandler::SensitivityScopeHandler(float sensitivity) {
  PlayerPrefManager::setCurrentSensitivityScopeLevel(sensitivity);
  if (eng::Slider* s = sensitivityScopeSlider.get()) s->setValueWithoutNotify(sensitivity);
  UIHandlerV2::sensitivityScopeMultiplier = std::max(sensitivity, 0.2f);
}

void AccessibleObjectsHandler::QualitySettingsHandler(int index) {
  PlayerPrefManager::setCurrentGraphicsLevel(index);
  // An index outside 0 to 2 leaves the images and QualitySelected as they were; a valid one leaves
  // at most one image visible.
  if (index < 0 || index > 2) return;
  for (size_t i = 0; i < qualityImages.size(); ++i) show(qualityImages[i], static_cast<int>(i) == index);
  eng::Prefs::setInt(PrefKeys::QualitySelected, index);
}

