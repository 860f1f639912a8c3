/*
 * Drives three helicopters and an exploding barrel by named events, timers and hits. A path event
 * passes its waypoint check, changes the mover's speed and schedules HelliSpeed, which restores
 * cruising. A hit enters through DamageReaction; on a helicopter it lowers the health until a hit
 * finds none left and calls Death, which stops the mover, shows the wreck effect and reports kills
 * to the wave directors. The two soldier carriers share two flags between these paths:
 * canbeDestroyedNow holds Death off during a drop, and enemiesDrop silences its kill report. The
 * barrel's Death runs from a fuse instead.
 */
#include "game/boss/enemies/HeliTargets.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "engine/ui/Slider.h"
#include "game/boss/air/HeliFlight.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/enemies/TargetSteps.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/player/CameraShakerBossMode.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/WavesSystem.h"

using namespace target_steps;
using heli_flight::atWaypoint;
using heli_flight::moverOf;
using heli_flight::setSpeed;

namespace {

// The fire helicopter's half turn and the carriers' quarter turns average the same rate: 180
// degrees in 1 s, 90 in 0.5 s.
constexpr float kTurnSeconds = 1.0f;
constexpr float kQuarterTurnSeconds = 0.5f;
constexpr float kBarrelFuse = 0.9f;
constexpr int kVibrationMs = 40;
/// Cruising speed after an event, and the speeds the events set.
constexpr float kCruise = 15.0f;
constexpr float kFireCruise = 20.0f;
constexpr float kFireStrafe = 9.0f;
constexpr float kSlow = 5.0f;
constexpr float kTurnSpeed = 20.0f;
/// How long a slowed, hovering or turning helicopter waits to cruise again.
constexpr float kFireStrafeSeconds = 8.0f;
constexpr float kHoverSeconds = 10.0f;

// Every kill goes to each of the six names the scene holds: with all six there, a carrier of 5
// makes 30 RemovedEnemy calls.
void reportCarrier(eng::World& world, int kills) {
  kill_reports::report(world,
                       {"WavesSystem1", "WavesSystem5", kill_reports::kLive, "WavesSystem3", "WavesSystem6", "WavesSystem7"},
                       kills);
}

WavesSystem* liveDirector(eng::World& world) {
  return dynamic_cast<WavesSystem*>(kill_reports::find(world, kill_reports::kLive));
}

/// The drop of a fixed wave script at `spawn`: its `abc`. A script the scene
/// does not hold is skipped.
void fixedDrop(eng::World& world, std::string_view script, eng::Transform* spawn) {
  WaveDirector* d = kill_reports::find(world, script);
  if (!d) return;
  if (!d->call("abc", eng::Arg(spawn)))
    eng::Log::warning(fmt::format("wave script '{}' has no drop for a helicopter", script));
}

// The callables are captured by copy because the registered methods outlive this call. An empty
// `slow` or `rotate` leaves that event unregistered, as for the fire helicopter; -1 is the
// fallback index.
void registerHeliEvents(eng::Behaviour& heli, const std::function<void(int)>& wayPoint,
                        const std::function<void(int)>& slow, const std::function<void(int)>& rotate,
                        const std::function<void()>& cruise) {
  heli.method("HeliWayPoit", [wayPoint](const eng::Arg& a) { wayPoint(eng::argInt(a, -1)); });
  if (slow) heli.method("HeliSlow", [slow](const eng::Arg& a) { slow(eng::argInt(a, -1)); });
  if (rotate) heli.method("HeliRotate", [rotate](const eng::Arg& a) { rotate(eng::argInt(a, -1)); });
  heli.method("HelliSpeed", cruise);
}

}  // namespace

// --- the fire helicopter --------------------------------------------------------------

Helli_Fire::Helli_Fire() {
  registerHeliEvents(*this, [this](int i) { HeliWayPoit(i); }, nullptr, nullptr, [this] { HelliSpeed(); });
  method("registerHeliSound", [this] { registerHeliSound(); });
}

void Helli_Fire::awake() { registerHeliSound(); }

void Helli_Fire::registerHeliSound() {
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get()) organizer->heliFireAudioSource = heliSoundAudio;
}

void Helli_Fire::HeliWayPoit(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  setSpeed(mover, kFireStrafe);
  // HelliSpeed also hides the fire, so this one delay ends both the slow pass and the flames.
  invoke("HelliSpeed", kFireStrafeSeconds);
  show(fire, true);
}

void Helli_Fire::HelliSpeed() {
  setSpeed(moverOf(*this, pathMover), kFireCruise);
  show(fire, false);
}

void Helli_Fire::DamageReaction() {
  // The hit that empties the health does not kill: from 100, hits 1 to 100 count down to 0, and
  // hit 101 gets false and calls Death.
  if (!steppedHit(*this, 1, damageStep1, healthSlider)) {
    Death();
    return;
  }
  // Raised here as well, so a direct DamageReaction call, which bypasses ApplyDamage, still shows
  // the marker.
  showCrosshair();
}

void Helli_Fire::Death() {
  if (isDied) return;
  // Set before the effects: later hits still reach Death at zero health and must not report the
  // kills again.
  isDied = true;
  health = 0;
  if (eng::Behaviour* spinner = tiremove.get()) spinner->setEnabled(true);
  if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) body->setUseGravity(true);
  kill_reports::report(world(), {kill_reports::kLive}, enemiesContain);
  startRoutine(heli_flight::RotateMe(&transform(), {0.0f, 180.0f, 0.0f}, kTurnSeconds), "RotateMe");
  heli_flight::halt(moverOf(*this, pathMover));
  destroy(world(), jeep);
  show(damageStep2, true);
}

// --- the soldier-dropping helicopter ----------------------------------------------------

Helli_Parashot_Enemy::Helli_Parashot_Enemy() {
  registerHeliEvents(
      *this, [this](int i) { HeliWayPoit(i); }, [this](int i) { HeliSlow(i); }, [this](int i) { HeliRotate(i); },
      [this] { HelliSpeed(); });
  method("registerHeliSound", [this] { registerHeliSound(); });
}

void Helli_Parashot_Enemy::awake() {
  canbeDestroyedNow = true;
  // A script that hands out no target or marker leaves what its spawner set.
  if (WaveDirector* fixed = kill_reports::find(world(), "WavesSystem3")) {
    if (eng::Transform* aim = fixed->playerAim()) player = aim;
    if (eng::GameObject* marker = fixed->hitMarker()) crosshair = marker;
  }
  // Asked last, so the live director's player replaces the one WavesSystem3 gave; the marker is
  // left alone.
  if (WavesSystem* live = liveDirector(world())) player = live->player;
  registerHeliSound();
}

void Helli_Parashot_Enemy::registerHeliSound() {
  if (!heliSoundAudio) return;
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get())
    organizer->heliParaShootAudioSource = heliSoundAudio;
}

void Helli_Parashot_Enemy::HeliWayPoit(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  canbeDestroyedNow = false;
  if (WavesSystem* live = liveDirector(world())) {
    // The spawn point must be in the director before EnemyFromHeli, since that call is given none.
    live->HeliCharacterSpawn = CharacterSpawn;
    live->EnemyFromHeli();
  }
  setSpeed(mover, 0.0f);
  invoke("HelliSpeed", kHoverSeconds);
  enemiesDrop = true;
}

void Helli_Parashot_Enemy::HeliSlow(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  setSpeed(mover, kSlow);
  invoke("HelliSpeed", kHoverSeconds);
  // Soldiers dropped this way still count as carried (enemiesDrop unchanged).
  fixedDrop(world(), "WavesSystem3", CharacterSpawn.get());
}

void Helli_Parashot_Enemy::HeliRotate(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  startRoutine(heli_flight::RotateMe(&transform(), {0.0f, -90.0f, 0.0f}, kQuarterTurnSeconds), "RotateMe");
  setSpeed(mover, kTurnSpeed);
  invoke("HelliSpeed", kHoverSeconds);
}

void Helli_Parashot_Enemy::HelliSpeed() {
  setSpeed(moverOf(*this, pathMover), kCruise);
  canbeDestroyedNow = true;
}

// Hits still lower the health during a drop, but Death then returns at once and nothing retries
// it: a helicopter shot down to 0 while hovering dies on the first hit after HelliSpeed.
void Helli_Parashot_Enemy::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void Helli_Parashot_Enemy::Death() {
  if (!canbeDestroyedNow || isDied) return;
  isDied = true;
  health = 0;
  show(damageStep2, true);
  heli_flight::halt(moverOf(*this, pathMover));
  destroy(world(), jeep);
  if (!enemiesDrop) reportCarrier(world(), enemiesContain);
}

// --- the helicopter with soldiers -------------------------------------------------------

Helli_With_Enemies::Helli_With_Enemies() {
  registerHeliEvents(
      *this, [this](int i) { HeliWayPoit(i); }, [this](int i) { HeliSlow(i); }, [this](int i) { HeliRotate(i); },
      [this] { HelliSpeed(); });
}

void Helli_With_Enemies::start() { canbeDestroyedNow = true; }

void Helli_With_Enemies::update() {
  // Refreshed on every update, which is why DamageReaction passes no bar to steppedHit.
  if (eng::Slider* bar = healthBar.get()) bar->setValue(static_cast<float>(health));
  if (enemiesDrop) enemiesContain = 0;
}

void Helli_With_Enemies::HeliWayPoit(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  canbeDestroyedNow = false;
  // Scripts the scene lacks are skipped, so one list serves scenes with different scripts; each
  // one present is asked for its own drop at the same spawn point.
  for (std::string_view script : {"WavesSystem1", "WavesSystem3", "WavesSystem4", "WavesSystem5", "WavesSystem6"})
    fixedDrop(world(), script, CharacterSpawn.get());
  setSpeed(mover, 0.0f);
  invoke("HelliSpeed", kHoverSeconds);
  enemiesDrop = true;
}

void Helli_With_Enemies::HeliSlow(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  setSpeed(mover, kSlow);
  invoke("HelliSpeed", kHoverSeconds);
}

void Helli_With_Enemies::HeliRotate(int index) {
  eng::SplineMover* mover = moverOf(*this, pathMover);
  if (!atWaypoint(mover, index)) return;
  startRoutine(heli_flight::RotateMe(&transform(), {0.0f, 90.0f, 0.0f}, kQuarterTurnSeconds), "RotateMe");
  setSpeed(mover, kTurnSpeed);
  invoke("HelliSpeed", kHoverSeconds);
}

void Helli_With_Enemies::HelliSpeed() {
  setSpeed(moverOf(*this, pathMover), kCruise);
  canbeDestroyedNow = true;
}

void Helli_With_Enemies::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void Helli_With_Enemies::Death() {
  if (!canbeDestroyedNow || isDied) return;
  isDied = true;
  health = 0;
  show(damageStep2, true);
  heli_flight::halt(moverOf(*this, pathMover));
  destroy(world(), jeep);
  if (!enemiesDrop) reportCarrier(world(), enemiesContain);
}

// --- the barrel --------------------------------------------------------------------------

void BarelExplosed::DamageReaction() {
  if (health <= 0) return;
  health -= 4;
  show(BarrelFire, true);
  // Later hits do not restart the fuse: hit at 0 s and again at 0.5 s, the barrel still blows at
  // 0.9 s. Running out of health does not bring the blast forward.
  if (!isInvoking("Death")) invoke("Death", kBarrelFuse);
  sound(kHitSound);
}

void BarelExplosed::Death() {
  if (isDied) return;
  isDied = true;
  show(Barrier, false);
  show(brokenBarrierPrefab, true);
  eng::Platform::vibrate(kVibrationMs);
  sound(kBlastSound);
  if (DistroyShaker* shaker = world().findObjectOfType<DistroyShaker>()) shaker->shaketrue = true;
  // With no health left DamageReaction returns at its first line, so hits on the wreck light no
  // fire and start no new fuse.
  health = 0;
  const eng::Vec3 at = transform().position();
  for (AiControllor* soldier : world().findObjectsOfType<AiControllor>()) {
    const eng::Collider* body = soldier->getComponent<eng::Collider>();
    // Measures to the nearest point of the soldier's bounds, not the middle: with the barrel at x
    // = 0 and a body from 5.8 to 6.4 straight along x, the distance is 5.8, inside the default
    // range of 6. Without a collider the soldier's own position counts.
    const eng::Vec3 p = body ? glm::clamp(at, body->bounds().min(), body->bounds().max()) : soldier->transform().position();
    if (eng::math::distance(p, at) <= range) soldier->DamageReaction();
  }
}
