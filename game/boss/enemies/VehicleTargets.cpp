/*
 * Turns hits on the ground vehicles into damage, a wreck and kills for the wave directors. A hit
 * enters at DamageReaction; when steppedHit returns false, or the spline tank's own health runs
 * out, control goes on to Death. Death leaves at once if isDied is set and otherwise sets it
 * before doing its work, so later hits cannot bring a second wreck or report. Health bars are fed
 * either through steppedHit or from update. Triggers, timers and named methods change the driving
 * components and some of the flags and counts that Death reads.
 */
#include "game/boss/enemies/VehicleTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "engine/ui/Slider.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/enemies/TargetSteps.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/vehicles/VehicleDriving.h"
#include "game/boss/waves/WavesSystem.h"

using namespace target_steps;

namespace {
constexpr float kWreckSeconds = 2.0f;
constexpr float kTankWreckSeconds = 3.0f;
constexpr float kDestructionDelay = 5.0f;
constexpr float kMiniTankResume = 2.9f;
constexpr float kSplineTankWait = 15.0f;
constexpr float kSplineTankHalt = 10.0f;
constexpr float kSplineTankSpeed = 15.0f;
constexpr float kTankDamageSeconds = 6.4f;
constexpr int kTankFireSound = 10;

// A vehicle without a bar is allowed: an empty handle skips the update. The slider gets the raw
// health value, so its range has to match the vehicle's health scale.
void showHealth(const eng::Handle<eng::Slider>& bar, int health) {
  if (eng::Slider* s = bar.get()) s->setValue(static_cast<float>(health));
}

}  // namespace

// --- the armed jeep ------------------------------------------------------------------

void JeepShot::awake() {
  // Without a live director (or one with no aim point) the template's stays.
  if (WavesSystem* director = WavesSystem::instance.get())
    if (eng::Transform* aim = director->player.get()) player = aim;
}

// The driving components go off first and then the body is frozen, because a body already in
// motion could roll on without a driver. Each component is optional, so a jeep lacking some of
// them still stops.
void JeepShot::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("Cube")) return;
  eng::Log::info("jeep trigger");
  if (AIController2* driver = getComponent<AIController2>()) driver->setEnabled(false);
  if (Cart* car = getComponent<Cart>()) car->setEnabled(false);
  if (FlipCar* flip = getComponent<FlipCar>()) flip->setEnabled(false);
  if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) body->setConstraints(eng::RigidbodyConstraints::FreezeAll);
}

void JeepShot::DamageReaction() {
  // The bar is handed over with the hit because this class has no update to refresh it. A true
  // result ends the reaction here, with the crosshair shown and Death skipped.
  if (steppedHit(*this, 1, damageStep1, HealthBar)) {
    showCrosshair();
    return;
  }
  eng::Log::info("Jeep1");
  Death();
}

// The crew is reported as enemiesContain stands at this moment, so a jeep set up with 3 counts for
// three kills.
void JeepShot::Death() {
  if (isDied) return;
  isDied = true;
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  destroy(world(), jeep);
  health = 0;
  kill_reports::report(world(), {kill_reports::kLive}, enemiesContain);
}

// --- the troop truck -----------------------------------------------------------------

JeepShot1::JeepShot1() {
  method("enableDestruction", [this] { enableDestruction(); });
  method("destructionEnablingWithdelay", [this] { destructionEnablingWithdelay(); });
}

// The bar follows health every frame, which is why steppedHit gets no bar in this class.
void JeepShot1::update() { showHealth(HealthBar, health); }

// Only starts the timer. canbeDestroyedNow keeps its value until enableDestruction runs under its
// registered name, so the string here must match the one in the constructor.
void JeepShot1::destructionEnablingWithdelay() { invoke("enableDestruction", kDestructionDelay); }

void JeepShot1::DamageReaction() {
  if (steppedHit(*this, 1, damageStep1)) {
    showCrosshair();
    return;
  }
  Death();
}

void JeepShot1::Death() {
  // While canbeDestroyedNow is false, Death leaves without setting isDied. A later hit can
  // therefore still wreck the truck once enableDestruction has run.
  if (!canbeDestroyedNow || isDied) return;
  isDied = true;
  // Read before the truck goes: its driver counts who is still on board.
  const Jeep* driver = getComponent<Jeep>();
  const int onBoard = driver ? driver->enemiesInTheTruck : 0;
  destroy(world(), jeep);
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  health = 0;
  // The pointer serves only as a yes or no here, since the count was copied before the
  // destruction. A truck without a Jeep component reports nothing at all.
  if (driver) kill_reports::report(world(), {kill_reports::kLive}, onBoard);
}

// --- the star jeep -------------------------------------------------------------------

void JeepShot2::update() {
  showHealth(HealthBar, health);
  // Death reads enemiesContain, so the count has to drop here, ahead of the kill. A jeep set to 5
  // reports five before the drop and one after it.
  if (const Star_Jeep* driver = getComponent<Star_Jeep>(); driver && driver->EnemyDrop) enemiesContain = 1;
}

void JeepShot2::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void JeepShot2::Death() {
  if (isDied) return;
  isDied = true;
  destroy(world(), jeep);
  health = 0;
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  kill_reports::report(world(), {"WavesSystem5", kill_reports::kLive, "WavesSystem4", "WavesSystem6", "WavesSystem7"},
                       enemiesContain);
}

// --- the wave tank -------------------------------------------------------------------

void Level_4Tank::awake() {
  // The crosshair set on the tank stays when there is no live director or the director has no
  // marker.
  if (WavesSystem* director = WavesSystem::instance.get())
    if (eng::GameObject* marker = director->Redcrosshair.get()) crosshair = marker;
}

void Level_4Tank::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1, healthBar)) Death();
}

void Level_4Tank::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  showThenDestroy(world(), damageStep2, kTankWreckSeconds);
  kill_reports::report(world(), {kill_reports::kLive}, 1);
  // The model is only hidden, whereas the jeeps destroy theirs.
  show(Level4Tank, false);
}

// --- the mini tank -------------------------------------------------------------------

MiniTank::MiniTank() {
  routine("EnableTruck", [this] { return EnableTruck(); });
}

void MiniTank::update() {
  showHealth(healthBar, health);
  if (enemiesDrop) enemiesContain = 0;
}

// The two tags differ only in case and lead to opposite results, so a change to either string or
// to the comparison changes which markers unload the tank and which remove it.
void MiniTank::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& marker = other.gameObject();
  if (marker.compareTag("Cube")) {
    enemiesDrop = true;
    // Switching the marker's collider off uses it up, so it cannot trigger a second unloading.
    other.setEnabled(false);
    // The fixed wave scripts unload the soldiers; the live director does not.
    for (const char* name : {"WavesSystem3", "WavesSystem4", "WavesSystem5"})
      if (WaveDirector* d = kill_reports::find(world(), name)) d->call("truck", JeepCharacterSpawn.get());
    startRoutine("EnableTruck");
    vehicle_driving::stop(gameObject());
  } else if (marker.compareTag("cube")) {
    // This path bypasses Death, so the tank goes without a wreck and without reporting its crew.
    world().destroy(&gameObject());
  }
}

// The wait runs on real time, so a changed time scale neither shortens nor stretches the halt.
eng::Routine MiniTank::EnableTruck() {
  co_await eng::waitRealSeconds(kMiniTankResume);
  vehicle_driving::resume(gameObject());
}

void MiniTank::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void MiniTank::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  destroy(world(), jeep);
  // The flag is tested directly because enemiesContain falls to 0 only at the next update; a kill
  // between the marker and that update must not count the unloaded crew.
  if (!enemiesDrop)
    kill_reports::report(world(),
                         {"WavesSystem1", "WavesSystem5", kill_reports::kLive, "WavesSystem3", "WavesSystem6",
                          "WavesSystem7"},
                         enemiesContain);
}

// --- the tank a helicopter brings ----------------------------------------------------

Tankfromheli::Tankfromheli() { method("Tankdrop", [this] { Tankdrop(); }); }

void Tankfromheli::update() { showHealth(HealthBar, health); }

void Tankfromheli::Tankdrop() {
  // A body assigned beforehand wins; otherwise the one on this object is looked up and kept.
  if (!rb) rb = getComponent<eng::Rigidbody>();
  if (eng::Rigidbody* body = rb.get()) {
    // A kinematic body ignores gravity, so both settings are needed before the tank can fall.
    body->setKinematic(false);
    body->setUseGravity(true);
  }
  if (eng::Behaviour* release = detachParant.get()) release->setEnabled(true);
  if (AIController2* driver = getComponent<AIController2>()) driver->setEnabled(true);
  if (AntiRollBar* bar = getComponent<AntiRollBar>()) bar->setEnabled(true);
  if (FlipCar* flip = getComponent<FlipCar>()) flip->setEnabled(true);
  if (Cart* car = getComponent<Cart>()) car->setEnabled(true);
}

void Tankfromheli::DamageReaction() {
  if (!steppedHit(*this, 10, damageStep1)) Death();
}

void Tankfromheli::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  show(tank, false);
  const auto directors = {"WavesSystem3", "WavesSystem1", "WavesSystem", "WavesSystem6"};
  kill_reports::report(world(), {"WavesSystem3", "WavesSystem1", kill_reports::kLive, "WavesSystem6"}, enemiesContain);
  // After the kills are reported, the directors found by name receive this tank's crosshair; names
  // that find nothing are skipped.
  for (const char* name : directors)
    if (WaveDirector* d = kill_reports::find(world(), name)) d->takeRedcrosshair(crosshair.get());
}

// --- the spline-path tank ------------------------------------------------------------

tankmovement::tankmovement() {
  method("HeliWayPoit", [this](const eng::Arg& a) { HeliWayPoit(eng::argInt(a)); });
  method("HelliSpeed", [this] { HelliSpeed(); });
  method("fire", [this] { fire(); });
  method("Log", [this](const eng::Arg&) {});
  routine("DistroyBulletAfterTime", [this](const eng::Arg& a) {
    // The object and its delay, as a pair.
    const auto* args = std::any_cast<std::pair<eng::GameObject*, float>>(&a);
    return DistroyBulletAfterTime(args ? args->first : nullptr, args ? args->second : 0.0f);
  });
}

void tankmovement::awake() {
  // Held still until its wait is over, whatever the mover was set to.
  if (eng::SplineMover* mover = getComponent<eng::SplineMover>()) mover->setEnabled(false);
}

void tankmovement::start() { startRoutine(moveLater(), "moveLater"); }

eng::Routine tankmovement::moveLater() {
  co_await eng::waitSeconds(kSplineTankWait);
  // Death may have come during the wait. A tank killed after 10 s has its mover off, and without
  // this test it would be switched on again at 15 s and the wreck would drive away.
  if (isDied) co_return;
  if (eng::SplineMover* mover = getComponent<eng::SplineMover>()) mover->setEnabled(true);
}

void tankmovement::update() { showHealth(tankPower, health); }

void tankmovement::HeliWayPoit(int index) {
  eng::SplineMover* mover = getComponent<eng::SplineMover>();
  // A wrecked tank fires no more.
  if (isDied || !mover || index != mover->currentWaypoint()) return;
  mover->speed = 0.0f;
  // The halt ends through the method name, which must match both the constructor's registration
  // and the cancelInvoke in Death.
  invoke("HelliSpeed", kSplineTankHalt);
  show(Dust, false);
  fire();
}

void tankmovement::HelliSpeed() {
  if (isDied) return;
  if (eng::SplineMover* mover = getComponent<eng::SplineMover>()) mover->speed = kSplineTankSpeed;
  show(Dust, true);
}

// The sound and the log line come even when no shell can be made, which happens with an empty
// template name or no spawn point.
void tankmovement::fire() {
  sound(kTankFireSound);
  const eng::Transform* at = bulletSpawnPoint.get();
  eng::GameObject* shell = bulletPrefab.empty() || !at ? nullptr
                                                       : world().instantiate(bulletPrefab, at->position(), at->rotation());
  if (shell) {
    // The velocity is set before the shell is switched on, so it is already moving along the spawn
    // point's forward axis at bulletSpeed when it becomes active.
    if (eng::Rigidbody* body = shell->getComponent<eng::Rigidbody>()) body->setVelocity(at->forward() * bulletSpeed);
    shell->setActive(true);
  }
  eng::Log::info("tank fire");
}

eng::Routine tankmovement::DistroyBulletAfterTime(eng::Handle<eng::GameObject> object, float delay) {
  co_await eng::waitSeconds(delay);
  destroy(world(), object);
}

// Works on health directly instead of through steppedHit. From 25, hits leave 15, then 5, then -5;
// the third calls Death, which puts health back to 0. Further hits skip the subtraction, and Death
// returns at once.
void tankmovement::DamageReaction() {
  if (health > 0) {
    health -= 10;
    eng::Log::info("Heli Hit");
    eng::Log::info("hit");
    sound(kHitSound);
  }
  // Nothing else ends it: the hit that empties its health blows it up.
  if (health <= 0) Death();
}

void tankmovement::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  show(UiStrike, true);
  show(TankFire, true);
  show(AfterBlastFire, true);
  show(TankDamage, true);
  sound(kBlastSound);
  show(Tank, false);
  eng::Platform::vibrate();
  // The damage effect was switched on above and is removed after 6.4 s, while the other effects
  // shown here get no timer.
  if (eng::GameObject* smoke = TankDamage.get()) world().destroy(smoke, kTankDamageSeconds);
  // The wreck stays where it blew up.
  if (eng::SplineMover* mover = getComponent<eng::SplineMover>()) mover->setEnabled(false);
  // Drops a pending restart from a waypoint halt, so neither the speed nor the dust comes back on
  // a wreck.
  cancelInvoke("HelliSpeed");
}

// --- the boss vehicle ----------------------------------------------------------------

void Boss_Level_3::update() {
  if (eng::Slider* bar = healthBar.get()) bar->setValue(static_cast<float>(health));
}

void Boss_Level_3::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

// The vehicle is hidden, not destroyed, and its crew count goes to the listed directors after the
// wreck is set up.
void Boss_Level_3::Death() {
  if (isDied) return;
  isDied = true;
  showThenDestroy(world(), damageStep2, kTankWreckSeconds);
  health = 0;
  show(jeep, false);
  kill_reports::report(world(), {"WavesSystem5", "WavesSystem3", "WavesSystem6", "WavesSystem4", kill_reports::kLive},
                       enemiesContain);
}
