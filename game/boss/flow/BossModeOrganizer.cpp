/*
 * Runs a boss level from setup to its end: it places the player, brings in the shared gameplay
 * copy, handles pause and resume, and spawns soldiers and aircraft on request. Start calls
 * bossModeInit, which clears the state flags and builds the gameplay data, and then enableData
 * switches on the level's post. The copy kept in temp and the references to rig, camera and health
 * are set during setup and used by the later calls. Complete and failed share bossModeStopped, so
 * the first outcome shuts out the other. Other code can reach most operations by the names
 * registered in the constructor.
 */
#include "game/boss/flow/BossModeOrganizer.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/ui/Button.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/flow/PostPlayerHealth.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/DontDest.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"

namespace {

constexpr int kBossReward = 9000;
constexpr int kLastLevel = 60;
constexpr float kMusicVolume = 0.1f;
constexpr float kUnloadInterval = 0.5f;
constexpr int kUnloadSoldiers = 6;
// Counted from zero, so the third of the six soldiers carries the rocket.
constexpr int kRocketInUnload = 2;
/// The hub's pause button comes back as long after the pause panel leaves.
constexpr float kPauseButtonBack = 1.0f;
constexpr float kHudAfterPlacing = 0.5f;

AudioManager* music() { return GenericSingletonClass<AudioManager>::instance.get(); }
AccessibleObjectsHandler* hub() { return AccessibleObjectsHandler::Instance.get(); }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Callers by name may pass either a raw pointer or a handle. Any other argument type yields null,
// which the spawn methods treat as a missing point.
eng::Transform* transformArg(const eng::Arg& a) {
  if (const auto* t = std::any_cast<eng::Transform*>(&a)) return *t;
  if (const auto* h = std::any_cast<eng::Handle<eng::Transform>>(&a)) return h->get();
  return nullptr;
}

// The search passes true, as the other navigation lookups here do, and nothing happens when the
// scene has no navigation object.
void showNavigationCanvas(eng::World& world, bool on) {
  if (eng::HudNavigation* nav = world.findObjectOfType<eng::HudNavigation>(true)) nav->setCanvasShown(on);
}

}  // namespace

BossModeOrganizer::BossModeOrganizer() {
  method("bossModeInit", [this] { bossModeInit(); });
  method("enableData", [this] { enableData(); });
  method("instantiateGamePlayData", [this] { instantiateGamePlayData(); });
  method("pause", [this] { pause(); });
  method("resume", [this] { resume(); });
  method("enablePauseButton", [this] { enablePauseButton(); });
  method("stopHeliSounds", [this] { stopHeliSounds(); });
  method("resumeHeliSounds", [this] { resumeHeliSounds(); });
  method("complete", [this] { complete(); });
  method("failed", [this] { failed(); });
  method("applyDamageOnPlayer", [this](const eng::Arg& a) { applyDamageOnPlayer(eng::argFloat(a)); });
  method("GenerateSoldier", [this](const eng::Arg& a) { GenerateSoldier(transformArg(a)); });
  method("GenerateSoldierRocket", [this](const eng::Arg& a) { GenerateSoldierRocket(transformArg(a)); });
  method("truck", [this](const eng::Arg& a) { truck(transformArg(a)); });
  method("generateSurpriseHeli", [this] { generateSurpriseHeli(); });
  method("generateParashootDropAircraft", [this](const eng::Arg& a) { generateParashootDropAircraft(transformArg(a)); });
  method("enableCustomUISettingPanel", [this] { enableCustomUISettingPanel(); });
  method("disableCustomUISettingPanel", [this] { disableCustomUISettingPanel(); });
  // Registered only by name, because resume reaches it through invoke and needs no public method
  // for it.
  method("pauseButtonInteractable", [this] {
    if (eng::Button* b = pauseButton.get()) b->interactable = true;
  });
}

void BossModeOrganizer::awake() { instance = this; }

void BossModeOrganizer::start() {
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  // The rig is moved to its post during init, before enableData activates the post's object.
  bossModeInit();
  enableData();
}

// --- the start -------------------------------------------------------------------------

void BossModeOrganizer::bossModeInit() {
  AdsAdopter::checkAndsetDeviceForLowFPS();
  AdsAdopter::hideRectBanner();
  eng::Time::setTimeScale(1.0f);
  // Both flags are reset before the gameplay data is built, because hudOnAtPost, which that step
  // may start, gives up when bossModeStopped is set.
  bossModePaused = false;
  bossModeStopped = false;
  instantiateGamePlayData();
  AdsAdopter::hideBanner();
}

void BossModeOrganizer::enableData() {
  const int i = LevelSelection::levelNumb;
  // A level number outside the list switches on no post. With 5 positions, 0 to 4 are accepted.
  if (i >= 0 && static_cast<size_t>(i) < playerPositions.size())
    if (eng::Transform* post = playerPositions[static_cast<size_t>(i)].get()) post->gameObject().setActive(true);
}

// Prepares the copy in a fixed order: the unused player and the HUD go off, the reward is set, the
// copy is activated, and only then is the first-person player put at the post. Without a holder
// there is no copy, and the steps that need it are skipped while music and navigation are still
// set up.
void BossModeOrganizer::instantiateGamePlayData() {
  eng::Log::info("init------------------------");
  const int i = LevelSelection::levelNumb;
  const eng::Transform* post =
      i >= 0 && static_cast<size_t>(i) < playerPositions.size() ? playerPositions[static_cast<size_t>(i)].get() : nullptr;
  // Moves the rig but leaves its rotation alone; the first-person path below takes the post's
  // rotation too.
  if (eng::Transform* rig = playerControlTransform.get(); rig && post) rig->setPosition(post->position());

  const DontDest* holder = DontDest::_Instance.get();
  eng::GameObject* copy = holder ? holder->instantiateGamePlayData() : nullptr;
  // Must be set before manPostWithFirstPersonPlayer runs, which finds the handler through temp.
  temp = copy;
  AccessibleObjectsHandler* h = copy ? copy->getComponentInChildren<AccessibleObjectsHandler>(true) : nullptr;
  // The copy's touch-control layout editor, when the scene names none.
  if (!customizableUIRef && copy)
    if (const CustomUIManager* editor = copy->getComponentInChildren<CustomUIManager>(true))
      customizableUIRef = &editor->gameObject();
  if (h) {
    // Done before the copy is activated, so the classic player does not come on beside the
    // stationary gun. With firstPersonAtPost set, that same player is the one used and stays as it
    // is.
    if (eng::GameObject* classic = h->playerData.player.get(); classic && !firstPersonAtPost) classic->setActive(false);
    h->enableHud(false);
  }
  AccessibleObjectsHandler::currentLevelReward = kBossReward;
  if (copy) copy->setActive(true);
  if (firstPersonAtPost && h) manPostWithFirstPersonPlayer();
  if (AudioManager* m = music()) m->setGamePlayMusic();
  if (eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>(true)) {
    nav->setEnabled(true);
    nav->setCanvasShown(true);
    nav->indicatorsEnabled = true;
    nav->radarEnabled = false;
    nav->minimapEnabled = false;
    // Has to follow the first-person setup, which replaces mainCamera with the copy's camera; set
    // earlier, the navigation would keep following the old one.
    nav->playerCamera = mainCamera;
  }
  if (AudioManager* m = music()) {
    m->setGamePlayMusicVolume(kMusicVolume);
    m->startPlayingRandomVoices();
  }
}

// Puts the copy's own player at the post and redirects the scene's references to it: camera, rig
// transform, health and the director's aim point. These are changed before the gun list, player
// and health kits are initialised. It leaves early when there is no copy or the copy has no
// handler.
void BossModeOrganizer::manPostWithFirstPersonPlayer() {
  AccessibleObjectsHandler* h = temp ? temp->getComponentInChildren<AccessibleObjectsHandler>(true) : nullptr;
  if (!h) return;
  // The loading step turned the copy's touch controls off for the
  // stationary gun; the first-person player needs them.
  for (eng::TouchButton* control : temp->getComponentsInChildren<eng::TouchButton>(true)) control->setEnabled(true);
  const int i = LevelSelection::levelNumb;
  const eng::Transform* post =
      i >= 0 && static_cast<size_t>(i) < playerPositions.size() ? playerPositions[static_cast<size_t>(i)].get() : nullptr;
  if (eng::GameObject* rig = h->playerData.player.get())
    if (post) rig->transform().setPositionAndRotation(post->position(), post->rotation());
  mainCamera = h->playerData.mainCamera;
  if (FPSPlayer* p = h->playerData.fpsPlayerScript.get()) {
    // The player itself is the rig at the post: its template's wrapper goes
    // when the player starts.
    playerControlTransform = &p->transform();
    PostPlayerHealth* health = p->getComponent<PostPlayerHealth>();
    // An existing component is reused, so a player that already has one does not get a second. It
    // becomes the target of applyDamageOnPlayer.
    if (!health) health = &p->gameObject().addComponent<PostPlayerHealth>();
    health->player = p;
    playerHealth = health;
    // The look finds its input through the player; the boss scene has no
    // other main camera to find it by when the rig comes on.
    if (SmoothMouseLook* look = h->smoothCamComponent.get()) look->playerObj = &p->gameObject();
  }
  if (WavesSystem* director = WavesSystem::instance.get())
    if (const eng::Camera* cam = mainCamera.get()) director->player = &cam->transform();
  h->CreateUnlockedGunsList();
  h->startRoutine(h->InitializePlayer(), "InitializePlayer");
  h->initializeHealthKits();
  // The comparison is negated: a stored "Enabled" passes false and any other text passes true. A
  // missing preference falls back to "Enabled" and so passes false as well.
  h->AutoFireToggle(eng::Prefs::getString(PrefKeys::AutoShootStatus, "Enabled") != "Enabled");
  startRoutine(hudOnAtPost(), "hudOnAtPost");
}

eng::Routine BossModeOrganizer::hudOnAtPost() {
  co_await eng::waitSeconds(kHudAfterPlacing);
  // The level may end within the half second, and the HUD must not come back over a finished
  // level.
  if (bossModeStopped) co_return;
  if (AccessibleObjectsHandler* h = hub()) h->enableHud(true);
}

// --- pause and resume ------------------------------------------------------------------

void BossModeOrganizer::pause() {
  bossModePaused = true;
  stopHeliSounds();
  stopGunAnimation();
  if (AccessibleObjectsHandler* h = hub()) {
    // Set before Paused is called, so the hub already sees it during that call.
    h->canUseEscapePause = true;
    h->Paused();
    show(gpCanvas, false);
  }
  showNavigationCanvas(world(), false);
}

void BossModeOrganizer::resume() {
  bossModePaused = false;
  resumeHeliSounds();
  if (hub()) {
    if (eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>(true)) {
      nav->setEnabled(true);
      nav->setCanvasShown(true);
    }
    if (eng::Button* b = pauseButton.get()) b->interactable = false;
    // As the hub's own pause button does, it takes taps again 1 s later.
    cancelInvoke("pauseButtonInteractable");
    invoke("pauseButtonInteractable", kPauseButtonBack);
    show(gpCanvas, true);
  }
}

void BossModeOrganizer::enablePauseButton() {
  if (eng::Button* b = pauseButton.get()) b->gameObject().setActive(true);
}

void BossModeOrganizer::stopHeliSounds() {
  for (const eng::Handle<eng::AudioSource>& s : {heliFireAudioSource, heliParaShootAudioSource})
    if (eng::AudioSource* source = s.get()) source->stop();
}

void BossModeOrganizer::resumeHeliSounds() {
  for (const eng::Handle<eng::AudioSource>& s : {heliFireAudioSource, heliParaShootAudioSource})
    if (eng::AudioSource* source = s.get()) source->play();
}

void BossModeOrganizer::stopGunAnimation() {
  // The station's gun sits on the parent of the director's aim point.
  const WavesSystem* director = WavesSystem::instance.get();
  const eng::Transform* aim = director ? director->player.get() : nullptr;
  // The aim point may be missing or have no parent, and then nothing is sent. The option allows a
  // station where no component handles the message.
  if (eng::Transform* station = aim ? aim->parent() : nullptr)
    station->gameObject().sendMessage("GunAnimationStop", {}, eng::SendOptions::DontRequireReceiver);
}

// --- the end ----------------------------------------------------------------------------

void BossModeOrganizer::complete() {
  // Whichever of complete and failed comes first sets the flag, and it stays set until
  // bossModeInit clears it. A kill and a player death close together therefore start only one
  // ending.
  if (bossModeStopped) return;
  stopHeliSounds();
  stopGunAnimation();
  bossModeStopped = true;
  show(gpCanvas, false);
  // Written before the completion routine starts, so the mark is stored even if that routine is
  // cut short.
  if (LevelSelectionHandlerV2::levelSelected == kLastLevel) eng::Prefs::setInt("is60thLevelCleared", 1);
  eng::Log::info("boss level complete");
  if (AccessibleObjectsHandler* h = hub()) h->startRoutine(h->preCompleteCoroutine(), "preCompleteCoroutine");
}

// Mirrors complete but also hides the navigation canvas, stores no preference and sends no stop to
// the gun.
void BossModeOrganizer::failed() {
  if (bossModeStopped) return;
  stopHeliSounds();
  bossModeStopped = true;
  show(gpCanvas, false);
  showNavigationCanvas(world(), false);
  eng::Log::info("boss level failed");
  if (AccessibleObjectsHandler* h = hub()) h->startRoutine(h->preFailedCoroutine(), "preFailedCoroutine");
}

void BossModeOrganizer::applyDamageOnPlayer(float damage) {
  // The call goes by name, so playerHealth can hold any behaviour that registers "Applydamage",
  // and the spelling must match exactly.
  if (eng::Behaviour* health = playerHealth.get()) health->call("Applydamage", damage);
}

// --- spawns ----------------------------------------------------------------------------

void BossModeOrganizer::spawnSoldier(int kind, eng::Transform* point) {
  // Without a scriptableObj the name stays empty and takes the same error path as a missing point,
  // so nothing is made.
  const std::string name = scriptableObj ? scriptableObj->templateOf(kind) : std::string();
  if (!point || name.empty()) {
    eng::Log::error("the boss organiser cannot make a soldier of kind " + std::to_string(kind));
    return;
  }
  const eng::Vec3 p = point->position();
  // Only z is shifted, by a random whole step, which helps keep soldiers from the same point
  // apart; x, y and the rotation are the point's own.
  const eng::Vec3 at{p.x, p.y, p.z + static_cast<float>(eng::Random::range(-1, 1))};
  if (eng::GameObject* o = world().instantiate(name, at, point->rotation())) o->setActive(true);
}

void BossModeOrganizer::GenerateSoldier(eng::Transform* point) { spawnSoldier(ScriptableObj::FootSoldier, point); }
void BossModeOrganizer::GenerateSoldierRocket(eng::Transform* point) {
  spawnSoldier(ScriptableObj::RocketSoldier, point);
}

// The raw pointer becomes a handle in the routine's parameter, because the point has to be looked
// up again after each wait.
void BossModeOrganizer::truck(eng::Transform* point) { startRoutine(EnemyFromJeep(point), "EnemyFromJeep"); }

// Waits before each soldier, so the first appears after 0.5 s, the rocket soldier after 1.5 s and
// the last after about 3 s of real time. A point that no longer resolves makes spawnSoldier log an
// error, and the loop goes on.
eng::Routine BossModeOrganizer::EnemyFromJeep(eng::Handle<eng::Transform> point) {
  for (int i = 0; i < kUnloadSoldiers; ++i) {
    co_await eng::waitRealSeconds(kUnloadInterval);
    if (i == kRocketInUnload)
      GenerateSoldierRocket(point.get());
    else
      GenerateSoldier(point.get());
  }
}

// Made at the player rig's current place, not at a spawn point. With no template name or no rig it
// quietly does nothing, while the drop aircraft below logs a warning.
void BossModeOrganizer::generateSurpriseHeli() {
  const eng::Transform* rig = playerControlTransform.get();
  if (surpriseHali.empty() || !rig) return;
  if (eng::GameObject* o = world().instantiate(surpriseHali, rig->position(), rig->rotation())) o->setActive(true);
}

void BossModeOrganizer::generateParashootDropAircraft(eng::Transform* pos) {
  if (parashootAirCraft.empty() || !pos) {
    eng::Log::warning("the boss organiser has no drop aircraft or no point to make it at");
    return;
  }
  if (eng::GameObject* o = world().instantiate(parashootAirCraft, pos->position(), pos->rotation())) o->setActive(true);
}

// The rig goes off while the layout is edited, and disableCustomUISettingPanel undoes both steps
// in reverse order. The two calls belong together, or the player stays switched off.
void BossModeOrganizer::enableCustomUISettingPanel() {
  if (eng::Transform* rig = playerControlTransform.get()) rig->gameObject().setActive(false);
  show(customizableUIRef, true);
}

void BossModeOrganizer::disableCustomUISettingPanel() {
  show(customizableUIRef, false);
  if (eng::Transform* rig = playerControlTransform.get()) rig->gameObject().setActive(true);
}
