/*
 * Runs the player's health, death, bullet time, zoom, hit marker and crosshair. start finds the
 * linked components and sets the UI's first state. A hit goes through ApplyDamage, which may lower
 * it in tryBlock, takes it off the health, plays the feedback and ends in Die or, in mode 1, a hub
 * call. update steps zoom before crosshair visibility, because the latter reads the zoom state and
 * stop time just set. lateUpdate then places the crosshair on the aimed point.
 */
#include "game/player/body/FPSPlayer.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioMixer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/GameMixers.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/HealthText.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/LevelLoadFade.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPivot.h"
#include "game/player/body/WorldRecenter.h"

using eng::Vec3;
using eng::Vec4;
namespace math = eng::math;

namespace {

// Health at which the player counts as down.
constexpr float kDownHealth = 1.5f;
// Health text colours.
constexpr Vec4 kHealthRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Vec4 kHealthYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// Seconds the hit marker shows after a confirmed hit.
constexpr float kHitMarkerTime = 0.3f;
// The time scale snaps back to 1 from this close.
constexpr float kTimeScaleSnap = 0.95f;

int mode() { return LevelSelectionHandlerV2::modeSelected; }

}  // namespace

AccessibleObjectsHandler* FPSPlayer::hub() const { return AccessibleObjectsHandler::Instance.get(); }

WeaponBehavior* FPSPlayer::weapon() const { return WeaponBehaviorComponent.get(); }

// Without a hub the call is dropped, so damage and zoom also work in a scene that has none.
void FPSPlayer::callHub(const char* name, const eng::Arg& arg) const {
  if (AccessibleObjectsHandler* h = hub()) h->call(name, arg);
}

// These strings are what sendMessage and startRoutine look up, so a rename here must be matched at
// the callers, such as SendMessageDie and ApplyDamage.
void FPSPlayer::awake() {
  method("Die", [this] { Die(); });
  method("ApplyDamageEmerald", [this](const eng::Arg& a) { ApplyDamageEmerald(a); });
  method("UpdateHitTime", [this] { UpdateHitTime(); });
  routine("UpdateIndicator", [this] { return UpdateIndicator(); });
}

void FPSPlayer::start() {
  eng::World& world = gameObject().world();
  // The template's wrapper goes; its children stay in the scene.
  if (eng::Transform* wrapper = transform().parent(); removePrefabRoot && wrapper) {
    // Works on a copy, since detaching a child can change the wrapper's own list. The children
    // must be out before the wrapper is destroyed, or they would go with it.
    const std::vector<eng::Transform*> children = wrapper->children();
    for (eng::Transform* child : children) child->setParent(nullptr);
    world.destroy(&wrapper->gameObject());
  }

  IronsightsComponent = getComponent<Ironsights>();
  InputComponent = getComponent<InputControl>();
  FPSWalkerComponent = getComponent<FPSRigidBodyWalker>();
  WorldRecenterComponent = getComponent<WorldRecenter>();
  accessibleObjectsHandler = AccessibleObjectsHandler::Instance;
  eng::GameObject* cam = nullptr;
  if (const AccessibleObjectsHandler* h = hub(); h && h->playerData.mainCamera)
    cam = &h->playerData.mainCamera->gameObject();
  // The tagged camera is the fallback when the hub is missing or has no camera set.
  if (!cam) cam = world.findWithTag("MainCamera");
  if (cam) {
    mainCamTransform = &cam->transform();
    if (eng::Transform* parent = cam->transform().parent())
      MouseLookComponent = parent->gameObject().getComponent<SmoothMouseLook>();
    CameraControlComponent = cam->getComponent<CameraControl>();
    WeaponPivotComponent = cam->getComponentInChildren<WeaponPivot>(true);
    // Must come before the PlayerWeapons lookup below, which searches on this object.
    if (CameraControlComponent) weaponObj = CameraControlComponent->weaponObj;
  }
  if (eng::GameObject* weapons = weaponObj.get()) PlayerWeaponsComponent = weapons->getComponent<PlayerWeapons>();
  if (eng::GameObject* o = painFadeObj.get()) painFadeComponent = o->getComponent<PainFade>();
  if (eng::GameObject* o = levelLoadFadeObj.get()) levelLoadFadeRef = o->getComponent<LevelLoadFade>();
  if (eng::GameObject* o = healthUiObj.get()) HealthTextComponent = o->getComponent<HealthText>();
  const std::vector<eng::AudioSource*> sources = gameObject().getComponents<eng::AudioSource>();
  if (!soundsMixer) soundsMixer = eng::AudioMixer::find(kSoundsMixer);
  if (soundsMixer)
    for (eng::AudioSource* source : sources) source->outputAudioMixerGroup = soundsMixer->master();
  // The order of the audio sources on the object matters: the first plays voice, block and
  // bullet-time sounds, the second the hit marker.
  if (!sources.empty()) otherfx = sources[0];
  if (sources.size() > 1) hitmarkfx = sources[1];

  if (eng::GameObject* pain = painFadeObj.get()) {
    // The image's colour is the base for later pain flashes. The object then stays inactive until
    // painFeedback wakes it.
    if (const eng::Image* image = pain->getComponent<eng::Image>()) PainColor = image->color;
    pain->setActive(false);
  }
  if (eng::GameObject* canvas = canvasObj.get()) canvas->setActive(true);
  npcManager = world.find("NPC Manager");

  // Clears a pause or slow motion left over from before. The fixed step read next is the
  // full-speed value that stepBulletTime scales.
  eng::Time::setTimeScale(1.0f);
  initialFixedTime = eng::Time::fixedDeltaTime();
  for (auto [a, b] : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}})
    eng::Physics::ignoreLayerCollision(a, b, true);

  if (LevelLoadFade* fade = levelLoadFadeRef.get()) {
    fade->LevelLoadFadeobj = levelLoadFadeObj;
    fade->FadeAndLoadLevel(kBlack, 1.5f, true);
  }

  if (eng::Image* cross = crosshairUiImage.get()) {
    cross->sprite = aimingReticle;
    initialReticleColor = cross->color;
  }
  if (eng::Image* marker = hitmarkerUiImage.get()) {
    marker->sprite = hitmarkerReticle;
    marker->setEnabled(false);
  }
  pickupReticleColor.a = 0.95f;
  if (crosshairEnabled) {
    if (eng::Image* marker = hitmarkerUiImage.get()) marker->color = hitmarkerColor;
  } else {
    if (eng::Image* cross = crosshairUiImage.get()) cross->setAlpha(0.0f);
    if (eng::Image* marker = hitmarkerUiImage.get()) marker->color = reticleColor;
  }

  if (HealthText* health = HealthTextComponent.get()) {
    health->healthGui = hitPoints;
    if (eng::Text* text = health->gameObject().getComponent<eng::Text>()) text->color = {1, 1, 1, 1};
    if (!showHealth) health->gameObject().setActive(false);
  }
}

// --- damage --------------------------------------------------------------------

void FPSPlayer::ApplyDamageEmerald(const eng::Arg& damageArray) {
  // The pointer form of any_cast gives null on a wrong type instead of throwing, so a bad list
  // ends in the warning. A wrong attacker or melee entry falls back to no attacker and not melee.
  const auto* parts = std::any_cast<std::vector<eng::Arg>>(&damageArray);
  if (!parts || parts->size() < 3) {
    eng::Log::warning("FPSPlayer.ApplyDamageEmerald needs {damage, attacker, isMeleeAttack}");
    return;
  }
  eng::Transform* attacker = nullptr;
  if (const auto* t = std::any_cast<eng::Transform*>(&(*parts)[1])) attacker = *t;
  const auto* melee = std::any_cast<bool>(&(*parts)[2]);
  ApplyDamage(eng::argFloat((*parts)[0]), attacker, melee && *melee);
}

// The order matters: the indicator reacts even when the player is already down, blocking lowers
// the local damage before it is subtracted, and the death check comes last so the final hit still
// gets its feedback.
void FPSPlayer::ApplyDamage(float damage, eng::Transform* attacker, bool isMeleeAttack) {
  // The sniper briefing shields the player completely.
  if (mode() == 3) {
    if (const ObjectiveController* objective = ObjectiveController::instance.get()) {
      if (objective->preGamePlayAnimation && objective->preGamePlayAnimation->activeInHierarchy()) return;
    }
  }
  // The pointer turns before UpdateIndicator copies its yaw. A hit without an attacker leaves it
  // facing the previous one.
  if (attacker) {
    if (eng::Transform* pointer = indicator_3D.get()) pointer->lookAt(attacker->position());
  }
  if (!waitforIndicator) startRoutine("UpdateIndicator");

  // A player already down takes no more damage, which also keeps later hits from calling Die
  // again.
  if (hitPoints < kDownHealth) {
    if (!showHpUnderZero) hitPoints = 0.0f;
    return;
  }
  // Has to be set before Die can run further down, because the kill credit reads it.
  lastHurtHadAttacker_ = attacker != nullptr;
  if (attacker) tryBlock(damage, *attacker, isMeleeAttack);

  timeLastDamaged = eng::Time::time();
  // Invulnerability keeps the health but not the silence: the flash, sounds and kick below still
  // happen.
  if (!invulnerable) hitPoints -= damage;

  callHub("updateHealthBar", hitPoints);
  if (HealthText* health = HealthTextComponent.get()) {
    // The text shows the rounded health while the colour tests the exact one: 25.3 shows as 25 but
    // is still yellow.
    health->healthGui = static_cast<float>(math::roundToInt(hitPoints));
    if (eng::Text* text = health->guiTextComponent.get()) {
      text->color = hitPoints <= 25.0f ? kHealthRed : hitPoints <= 40.0f ? kHealthYellow : health->textColor;
    }
  }
  // The health-kit button pulses from 100 down, whatever the maximum.
  if (hitPoints <= 100.0f) {
    if (AccessibleObjectsHandler* h = hub(); h && h->healthReviveButton) {
      if (eng::Animator* pulse = h->healthReviveButton->getComponent<eng::Animator>()) pulse->setEnabled(true);
    }
    eng::Log::info("health less than 20%");
  }

  if (!blockState) painFeedback();
  const float now = eng::Time::time();
  // Spaces the pain sounds 0.5 to 0.75 s apart. The timer moves on when a clip was chosen, so a
  // silent hit does not delay the next sound.
  if (now > gotHitTimer) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    eng::AudioClip clip;
    if (walker && walker->holdingBreath) {
      clip = painDrown;
    } else if (!blockState && painBig && painLittle) {
      // Health is already reduced here: a hit of 10 at 45 leaves 35, under 40, and plays painBig.
      clip = damage > 30.0f || hitPoints < 40.0f ? painBig : painLittle;
    }
    if (clip) {
      if (eng::AudioSource* source = otherfx.get()) source->playOneShot(clip);
      gotHitTimer = now + eng::Random::range(0.5f, 0.75f);
    }
  }
  cameraKick();

  // If the hit cancels the block, the zoom drops, and after a blocked hit blockState keeps
  // stepZoom from zooming until the button is released. Otherwise the block ends with this hit,
  // and the next one is tested afresh.
  if (WeaponBehavior* w = weapon(); w && w->zoomIsBlock) {
    if (w->hitCancelsBlock) {
      zoomed = false;
    } else {
      blockState = false;
    }
  }

  if (hitPoints < kDownHealth) {
    // Mode 1 asks the hub to show its save-life UI instead of dying at once.
    if (mode() == 1) {
      callHub("ShowSaveLifeUI", 1);
    } else {
      Die();
    }
  }
}

// Lowers damage in place and sets blockState when the raised weapon covers the attacker's
// direction. An early return leaves the damage whole.
void FPSPlayer::tryBlock(float& damage, eng::Transform& attacker, bool isMeleeAttack) {
  WeaponBehavior* w = weapon();
  if (!w || !w->zoomIsBlock || w->blockDefenseAmt <= 0.0f || !zoomed) return;
  if (w->onlyBlockMelee && !isMeleeAttack) return;
  // No block until the weapon's last shot or swing has run its full fireRate.
  if (eng::Time::time() <= w->shootStartTime + w->fireRate) return;
  Vec3 toAttacker = attacker.position() - transform().position();
  // An attacker at the player's own position has no direction. The zero vector avoids a division
  // by zero and gives an angle value of 0.
  toAttacker = math::magnitude(toAttacker) > 0.00001f ? math::normalized(toAttacker) : Vec3(0);
  // This is a cosine, not degrees: 1 is straight ahead, 0 is from the side. A coverage of 0.5
  // blocks attackers within 60 degrees of forward.
  blockAngle = glm::dot(toAttacker, transform().forward());
  if (blockAngle <= w->blockCoverage) return;

  if (eng::AudioSource* source = otherfx.get(); source && w->blockSound) source->playOneShot(w->blockSound);
  if (eng::GameObject* particles = blockParticles.get(); particles && mainCamTransform) {
    // The camera's third-person distances are added so the sparks appear in front of the player,
    // not just in front of the camera.
    const float reach = blockParticlesPos + (CameraControlComponent ? CameraControlComponent->zoomDistance +
                                                                          CameraControlComponent->currentDistance
                                                                    : 0.0f);
    particles->transform().setPosition(mainCamTransform->position() + mainCamTransform->forward() * reach);
    // Emits a second's worth of particles in one burst, 30 at once for a rate of 30.
    for (eng::ParticleSystem* system : particles->getComponentsInChildren<eng::ParticleSystem>())
      system->emit(math::roundToInt(system->rateOverTime));
  }
  blockState = true;
  // A defence of 0.75 turns 20 damage into 5.
  damage *= 1.0f - w->blockDefenseAmt;
}

void FPSPlayer::painFeedback() {
  // Starts from the base colour each time, so the random extra alpha does not add up over several
  // hits.
  painFadeColor = PainColor;
  painFadeColor.a += eng::Random::range(0.0f, 0.1f);
  // The object must be active before the check below, or the fade routine would not be started.
  if (eng::GameObject* pain = painFadeObj.get()) pain->setActive(true);
  if (PainFade* fade = painFadeComponent.get(); fade && fade->isActiveAndEnabled())
    fade->startRoutine(fade->FadeIn(painFadeColor, 0.75f), "FadeIn");
}

void FPSPlayer::cameraKick() {
  eng::Transform* cam = mainCamTransform.get();
  if (!cam) return;
  // The draw counts down from 1 and never reaches -1: a kick is 5 degrees
  // on an axis, or none.
  const auto kick = [] { return eng::Random::range(0, 2) > 0 ? 5.0f : 0.0f; };
  const float pitchKick = kick();
  const float yawKick = kick();
  const Vec3 e = cam->localEulerAngles();
  const eng::Quat target = math::euler(e.x - pitchKick, e.y - yawKick, e.z);
  // Goes 1 % of the way to the target, so a 5 degree kick turns the view by about 0.05 degrees.
  // CameraControl sees this as a jolt and settles it.
  if (!AccessibleObjectsHandler::isZoomed) cam->setLocalRotation(math::slerp(cam->localRotation(), target, 0.01f));
}

// Shows the arrow for half a second, counted in real time so slow motion does not stretch it.
// waitforIndicator stays set throughout, so further hits do not start a second run.
eng::Routine FPSPlayer::UpdateIndicator() {
  waitforIndicator = true;
  co_await eng::waitRealSeconds(0.01f);
  if (eng::Transform* arrow = indicator_2D.get()) {
    arrow->gameObject().setActive(true);
    const Vec3 e = arrow->localEulerAngles();
    const float yaw = indicator_3D ? indicator_3D->localEulerAngles().y : 0.0f;
    arrow->setLocalEulerAngles({e.x, e.y, -yaw});
  }
  co_await eng::waitRealSeconds(0.5f);
  if (eng::Transform* arrow = indicator_2D.get()) arrow->gameObject().setActive(false);
  waitforIndicator = false;
}

// --- death -----------------------------------------------------------------------

void FPSPlayer::SendMessageDie() { gameObject().sendMessage("Die"); }

// Reached from ApplyDamage or by the "Die" message. Setting the health to 0 makes ApplyDamage turn
// away later hits, and the bullet-time flag is cleared so that stepBulletTime brings the time
// scale back up.
void FPSPlayer::Die() {
  hitPoints = 0.0f;
  bulletTimeActive = false;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const eng::AudioClip& clip = walker && walker->drowning ? dieDrown : die;
  if (eng::AudioSource* source = otherfx.get(); source && clip) source->playOneShot(clip);
  if (walker) {
    walker->inputX = walker->inputY = 0.0f;
    walker->cancelSprint = true;
  }
  if (LevelLoadFade* fade = levelLoadFadeRef.get()) {
    // Ends a fade still running, such as the one from start, so two fades do not fight over the
    // screen.
    fade->stopAllRoutines();
    fade->FadeAndLoadLevel(kBlack, 1.2f, false);
  }

  if (mode() != 2) return;
  TDMManager* match = TDMManager::Instance.get();
  // Deaths after the end of a match change no scores.
  if (!match || match->matchEnded) return;
  match->call("increaseTeamMateDeaths");
  // Compared after the call above, so a death that call adds to the count is included.
  if (match->playerDeathCount == match->TargetKills) match->call("ActivateFailedCompletePanel", false);
  creditTeamDeathmatchKill();
}

// Gives the kill to the enemy whose list slot the last bullet left in lastBulletFromIndex.
void FPSPlayer::creditTeamDeathmatchKill() {
  const TdmInfoContainer* link = getComponent<TdmInfoContainer>();
  const TDMPlayerInfo* self = link ? link->tpi.get() : nullptr;
  const TDMManager* match = TDMManager::Instance.get();
  if (!self || !match) return;
  // A fall, a hazard, drowning or a forced failure kills without a killer;
  // the last bullet's slot then belongs to an older hit and earns nothing.
  if (!lastHurtHadAttacker_) return;
  const int slot = self->lastBulletFromIndex;
  // The slot may be negative or past the end of the list, and in both cases nobody is credited.
  if (slot < 0 || slot >= static_cast<int>(match->enemyTeamInfoList.size())) return;
  TDMPlayerInfo* killer = match->enemyTeamInfoList[static_cast<size_t>(slot)].get();
  if (!killer) return;
  ++killer->kills;
  eng::Log::info(self->myName + " is killed by " + killer->myName);
}

// --- bullet time ------------------------------------------------------------------

void FPSPlayer::ActivateBulletTime(float duration) {
  // A call during running bullet time is ignored; it does not extend it.
  if (bulletTimeActive) return;
  bulletTimeActive = true;
  startRoutine(BulletTimeFor(duration), "BulletTimeFor");
}

// Checks every 0.1 s and ends at the duration, when firing stops or when a reload begins. It just
// clears the flag; stepBulletTime does the actual return to full speed.
eng::Routine FPSPlayer::BulletTimeFor(float duration) {
  const float started = eng::Time::time();
  while (true) {
    co_await eng::waitSeconds(0.1f);
    const AccessibleObjectsHandler* h = hub();
    // With auto-shoot the hub knows whether the weapon fires, and a missing hub counts as not
    // firing.
    const bool firing = WeaponBehavior::autoShoot ? h && h->isAutoFiring : InputControl::isFiring;
    const WeaponBehavior* w = weapon();
    const bool reloading = (w && w->isReloading) || (IronsightsComponent && IronsightsComponent->reloading);
    if (eng::Time::time() - started >= duration || !firing || reloading) {
      bulletTimeActive = false;
      co_return;
    }
  }
}

// Clearing the state lets a second hit within 0.3 s play the marker sound again.
void FPSPlayer::UpdateHitTime() {
  hitTime = eng::Time::time();
  hitMarkerState = false;
}

// --- per frame ----------------------------------------------------------------------

void FPSPlayer::update() {
  if (AdsAdopter::adDisplaying) return;
  stepPause();
  stepBulletTime();
  stepZoom();
  stepHitMarker();
  stepCrosshairVisibility();
}

void FPSPlayer::stepPause() {
  const InputControl* in = InputComponent.get();
  if (!in || !in->pausePress || !pauseHidesCursor) return;
  if (eng::Time::timeScale() > 0.0f) {
    paused = true;
    // Keeps the running scale, so a pause in slow motion at 0.3 resumes at 0.3 and not at full
    // speed.
    pauseTime = eng::Time::timeScale();
    eng::Time::setTimeScale(0.0f);
  } else {
    paused = false;
    eng::Time::setTimeScale(pauseTime);
  }
}

// Eases the time scale toward bullet time or back to 1, whether the button, ActivateBulletTime or
// Die changed the flag.
void FPSPlayer::stepBulletTime() {
  if (mode() == 3 || !allowBulletTime) return;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (const InputControl* in = InputComponent.get(); in && in->bulletTimePress) {
    bulletTimeActive = !bulletTimeActive;
    // Slow motion can speed up the player's movement but not slow it: a setting of 0.8 is raised
    // to 1.
    if (walker) walker->moveSpeedMult = bulletTimeActive ? std::max(sloMoMoveSpeed, 1.0f) : 1.0f;
  }
  const float scale = eng::Time::timeScale();
  if (eng::AudioSource* s = otherfx.get()) s->pitch = scale;
  if (eng::AudioSource* s = hitmarkfx.get()) s->pitch = scale;
  // A scale of 0 means paused. Going on would set a zero physics step and raise the scale again,
  // ending the pause.
  if (scale == 0.0f || restarting) return;

  // Shrinks the physics step with the scale, so a step of 0.02 becomes 0.01 at half speed and slow
  // motion stays smooth.
  eng::Time::setFixedDeltaTime(initialFixedTime * scale);
  const float step = 3.0f * eng::Time::deltaTime();
  if (bulletTimeActive) {
    // Remembers that the entry was handled, so each sound plays once per change and not every
    // frame.
    if (!bullettimefxstate) {
      if (eng::AudioSource* s = otherfx.get(); s && enterBulletTimeFx) s->playOneShot(enterBulletTimeFx);
      bullettimefxstate = true;
    }
    eng::Time::setTimeScale(math::moveTowards(scale, bulletTimeSpeed, step));
  } else {
    if (bullettimefxstate) {
      if (eng::AudioSource* s = otherfx.get(); s && exitBulletTimeFx) s->playOneShot(exitBulletTimeFx);
      if (walker) walker->moveSpeedMult = 1.0f;
      bullettimefxstate = false;
    }
    // Any other slowing of 0.95 or more is pulled back to full speed too.
    eng::Time::setTimeScale(scale < kTimeScaleSnap ? math::moveTowards(scale, 1.0f, step) : 1.0f);
  }
}

// Turns the zoom button into hold, toggle or mixed behaviour. zoomStartState and zoomEndState make
// the press and the release act once, however many frames they last.
void FPSPlayer::stepZoom() {
  const InputControl* in = InputComponent.get();
  if (!in) return;
  const int zoomMode = IronsightsComponent ? IronsightsComponent->zoomMode : 2;
  // Mode 0 zooms while held and mode 1 in effect toggles. In the others a 0.2 s tap keeps the zoom
  // until the next tap, while a 1 s hold ends on release.
  zoomDelay = zoomMode == 0 ? 0.0f : zoomMode == 1 ? 999.0f : 0.4f;
  const float now = eng::Time::time();
  const WeaponBehavior* w = weapon();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  // A reload, a block, prone movement or a hidden weapon counts as a release, even with the button
  // held.
  const bool mayZoom = in->zoomHold && w && w->canZoom && !blockState &&
                       !(IronsightsComponent && IronsightsComponent->reloading) &&
                       !(walker && (walker->proneMove || walker->hideWeapon));
  if (mayZoom) {
    if (!zoomStartState) {
      zoomStart = now;
      zoomStartState = true;
      zoomEndState = false;
      zoomed = !zoomed;
      callHub("ZoomToggle", zoomed);
    }
  } else {
    // Letting go of the button is what allows zooming again after a block.
    if (!in->zoomHold) blockState = false;
    if (!zoomEndState) {
      zoomEnd = now;
      zoomEndState = true;
      zoomStartState = false;
      // A press held longer than the mode's delay zooms only while held.
      if (now - zoomStart > zoomDelay * eng::Time::timeScale()) {
        zoomed = false;
        callHub("ZoomToggle", false);
      }
    }
  }

  // Moving while prone forces the zoom off and resets both states, so a button still held zooms
  // again once the movement stops.
  if (walker && walker->proneMove) {
    zoomEndState = true;
    zoomStartState = false;
    zoomed = false;
    if (!zoomBtnState) {
      zoomStopTime = now;
      zoomBtnState = true;
    }
  } else if (zoomed) {
    // zoomBtnState arms the stop time: it is stamped once when a zoom ends, and
    // stepCrosshairVisibility counts its delay from there.
    zoomBtnState = false;
  } else if (!zoomBtnState) {
    zoomStopTime = now;
    zoomBtnState = true;
  }
}

void FPSPlayer::stepHitMarker() {
  eng::Image* marker = hitmarkerUiImage.get();
  const WeaponBehavior* w = weapon();
  if (eng::Time::time() < hitTime + kHitMarkerTime) {
    // Melee weapons get no marker or sound here. hitMarkerState keeps the sound to one play per
    // reported hit.
    if (!hitMarkerState && w && w->meleeSwingDelay == 0.0f && !w->meleeActive) {
      if (marker) marker->setEnabled(true);
      const AccessibleObjectsHandler* h = hub();
      if (eng::AudioSource* s = hitmarkfx.get(); s && hitMarker && !(h && h->turnOffVektShootingSounds))
        s->playOneShot(hitMarker);
      hitMarkerState = true;
    }
  } else {
    if (marker) marker->setEnabled(false);
    hitMarkerState = false;
  }
}

void FPSPlayer::stepCrosshairVisibility() {
  eng::Image* cross = crosshairUiImage.get();
  const WeaponBehavior* w = weapon();
  const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
  const bool dzAiming = IronsightsComponent && IronsightsComponent->dzAiming;
  // A reload hides the crosshair, and so does a zoom unless the weapon shows it zoomed or aims in
  // the dead zone without blocking. Melee weapons keep it unless their zoom is a block; with no
  // weapon or unarmed it stays.
  const bool hide = w && (reloading || (zoomed && (!dzAiming || w->zoomIsBlock) && !w->showZoomedCrosshair)) &&
                    (w->meleeSwingDelay == 0.0f || w->zoomIsBlock) && !w->unarmed;
  const float now = eng::Time::time();
  if (hide) {
    if (crosshairVisibleState) {
      if (cross) cross->setEnabled(false);
      crosshairVisibleState = false;
    }
  } else {
    // A weapon that loads its clip in several parts must also finish its last part before the
    // crosshair returns.
    const bool magazineReady =
        !w || w->bulletsPerClip == w->bulletsToReload || w->reloadLastStartTime + w->reloadLastTime < now;
    if (magazineReady && now > zoomStopTime + 0.2f && !crosshairVisibleState) {
      if (cross) cross->setEnabled(true);
      crosshairVisibleState = true;
    }
  }

  // Alpha works apart from the enabled flag above: the crosshair is seen when the image is enabled
  // and the alpha is above 0.
  float alpha = 0.0f;
  if (crosshairEnabled && w && w->showAimingCrosshair) {
    const WeaponPivot* pivot = WeaponPivotComponent.get();
    if (pivot && pivot->deadzoneZooming) {
      // In this mode an unzoomed crosshair shows at its initial alpha if the sway leads, and
      // otherwise not at all.
      alpha = zoomed ? 1.0f : pivot->swayLeadingMode ? initialReticleColor.a : 0.0f;
    } else {
      alpha = pivot && pivot->deadzoneLooking ? 1.0f : initialReticleColor.a;
    }
  }
  reticleColor.a = alpha;
  if (cross) cross->color = reticleColor;
}

void FPSPlayer::lateUpdate() {
  if (AdsAdopter::adDisplaying) return;
  // Done in the late pass, so the projection uses the camera as this frame's updates left it.
  placeCrosshair();
}

void FPSPlayer::placeCrosshair() {
  const eng::Camera* cam = mainCamTransform ? mainCamTransform->gameObject().getComponent<eng::Camera>() : nullptr;
  const WeaponBehavior* w = weapon();
  const bool aimed = (MouseLookComponent && MouseLookComponent->dzAiming) || raycastCrosshair;
  // The screen centre, kept when there is no camera, no aimed mode, no weapon or an unarmed one.
  Vec3 point{0.5f, 0.5f, 0.0f};
  if (cam && aimed && w && !w->unarmed) {
    eng::RaycastHit hit;
    // Puts the crosshair on what the weapon really points at within 100 units, as seen by the
    // camera.
    if (eng::Physics::raycast(mainCamTransform->position(), w->weaponLookDirection, hit, 100.0f, rayMask)) {
      point = cam->worldToViewportPoint(hit.point);
    } else {
      // With nothing hit, a point 200 units ahead stands in; at that distance the gap between
      // weapon and camera hardly shows.
      const eng::Transform* child = WeaponPivotComponent ? WeaponPivotComponent->childTransform.get() : nullptr;
      const Vec3 ahead = child ? child->forward() : mainCamTransform->forward();
      point = cam->worldToViewportPoint(w->origin + ahead * 200.0f);
    }
  }
  camCrosshairPos = point;
  // Viewport coordinates run from 0 to 1 like anchors. Setting both anchors to one point moves the
  // image without stretching it.
  const eng::Vec2 anchor{point.x, point.y};
  for (eng::Image* image : {crosshairUiImage.get(), hitmarkerUiImage.get()}) {
    if (!image) continue;
    if (eng::RectTransform* rect = image->getComponent<eng::RectTransform>()) {
      rect->setAnchorMin(anchor);
      rect->setAnchorMax(anchor);
    }
  }
  // Rewritten every frame, so this colour replaces the one from start. Whether the marker shows is
  // decided by its enabled flag in stepHitMarker.
  hitmarkerColor.a = 0.7f;
  if (eng::Image* marker = hitmarkerUiImage.get()) marker->color = hitmarkerColor;
}
