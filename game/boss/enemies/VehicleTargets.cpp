#include "game/boss/enemies/VehicleTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/enemies/TargetSteps.h"

using namespace target_steps;

namespace {
constexpr float kWreckSeconds = 2.0f;
constexpr float kTankWreckSeconds = 3.0f;
}  // namespace

void JeepShot::DamageReaction() {
  if (steppedHit(*this, 1, damageStep1, healthBar)) {
    showCrosshair();
    return;
  }
  eng::Log::info("Jeep1");
  Death();
}

void JeepShot::Death() {
  if (isDied) return;
  isDied = true;
  showThenDestroy(world(), damageStep2, kWreckSeconds);
  destroy(world(), jeep);
  health = 0;
  kill_reports::report(world(), {kill_reports::kLive}, enemiesContain);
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

void Level_4Tank::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1, healthBar)) Death();
}

void Level_4Tank::Death() {
  if (isDied) return;
  isDied = true;
  health = 0;
  showThenDestroy(world(), damageStep2, kTankWreckSeconds);
  kill_reports::report(world(), {kill_reports::kLive}, 1);
  show(Level4Tank, false);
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
  if (!enemiesDrop)
    kill_reports::report(world(),
                         {"WavesSystem1", "WavesSystem5", kill_reports::kLive, "WavesSystem3", "WavesSystem6",
                          "WavesSystem7"},
                         enemiesContain);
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
  for (const char* name : directors)
    if (WaveDirector* d = kill_reports::find(world(), name)) d->takeRedcrosshair(crosshair.get());
}

void Boss_Level_3::update() {
  if (eng::Slider* bar = healthBar.get()) bar->setValue(static_cast<float>(health));
}

void Boss_Level_3::DamageReaction() {
  if (!steppedHit(*this, 1, damageStep1)) Death();
}

void Boss_Level_3::Death() {
  if (isDied) return;
  isDied = true;
  showThenDestroy(world(), damageStep2, kTankWreckSeconds);
  health = 0;
  show(jeep, false);
  kill_reports::report(world(), {"WavesSystem5", "WavesSystem3", "WavesSystem6", "WavesSystem4", kill_reports::kLive},
                       enemiesContain);
}
