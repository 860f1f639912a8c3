/*
 * Drives weapon controllers from button input or, in AILook, from a search for the nearest target.
 * The controller is looked up once in start and kept as a handle, so every use checks that it
 * still exists. Shots may be requested every frame because the launcher's gate spaces them.
 * TankHUD also changes the weapon, by writing the controller's index, while EnemySpawner needs no
 * controller and works from a count of tagged objects.
 */
#include "game/boss/weapons/WeaponSystemDemos.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImGuiHud.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/TankDamageManager.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponController1.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

namespace {

WeaponController1* controllerOf(GameObject& o) { return o.getComponentInChildren<WeaponController1>(true); }

void fireAndSwitch(WeaponController1* controller) {
  if (!controller) return;
  const DeviceInput& input = DeviceInput::current();
  if (input.button("Fire1")) controller->LaunchWeapon();
  if (input.button("Fire2")) controller->SwitchWeapon();
}

}  // namespace

void AILook::start() { controller_ = controllerOf(gameObject()); }

void AILook::update() {
  if (BossModeOrganizer::bossModeStopped) return;
  const float now = Time::time();
  if (GameObject* target = Target.get()) {
    const Quat want = math::lookRotation(target->transform().position() - transform().position());
    // Covers a share of the remaining turn each frame, so the turret slows as it lines up. At 0.02
    // s per frame the share is 0.06.
    transform().setRotation(math::lerp(transform().rotation(), want, 3.0f * Time::deltaTime()));
    if (WeaponController1* controller = controller_.get()) controller->LaunchWeapon(indexWeapon);
    // Dropping the target after three seconds makes the next frame search again, which can bring a
    // nearer target and another launcher.
    if (now > timeAIattack + 3.0f) Target.reset();
    return;
  }
  FinderPool1* finder = WeaponSystem::Finder.get();
  if (!finder) return;
  // Shrinks with each closer candidate, across all tags. With a Distance of 1000 and candidates at
  // 400, 600 and 250, the first is taken, the second skipped and the third kept. A candidate
  // exactly at Distance is out of range.
  float best = Distance;
  for (const std::string& tag : TargetTag) {
    TargetCollector* collector = finder->FindTargetTag(tag);
    if (!collector) continue;
    for (const Handle<GameObject>& entry : collector->Targets) {
      GameObject* candidate = entry.get();
      if (!candidate) continue;
      const float d = math::distance(candidate->transform().position(), transform().position());
      if (d >= best) continue;
      best = d;
      Target = candidate;
      const WeaponController1* controller = controller_.get();
      const int launchers = controller ? static_cast<int>(controller->WeaponLists.size()) : 0;
      // Drawn again whenever a closer candidate takes over, so the last draw stands. Without
      // launchers the index stays 0 and the controller fires nothing.
      indexWeapon = launchers > 0 ? Random::range(0, launchers) : 0;
      timeAIattack = now;
    }
  }
}

void GunHanddle::start() { controller_ = controllerOf(gameObject()); }

void GunHanddle::update() { fireAndSwitch(controller_.get()); }

void TankMover::update() {
  // The controller handle comes from the inherited start.
  fireAndSwitch(controller_.get());
  const DeviceInput& input = DeviceInput::current();
  const float dt = Time::deltaTime();
  // Turning comes first, so this frame's movement already follows the new heading. At full input
  // and 0.02 s the default Speed of 20 moves the rig 0.4 units.
  transform().rotate(Vec3(0, input.axis("Horizontal") * TurnSpeed * dt, 0));
  transform().setPosition(transform().position() + transform().forward() * input.axis("Vertical") * Speed * dt);
}

void TankMover2D::start() { controller_ = controllerOf(gameObject()); }

void TankMover2D::update() {
  WeaponController1* controller = controller_.get();
  if (controller && DeviceInput::current().button("Fire1")) controller->LaunchWeapon();
  const float dx = DeviceInput::current().axis("Horizontal") * Speed * Time::deltaTime();
  // Moves along the world x axis, whatever the object's rotation.
  transform().setPosition(transform().position() + Vec3(dx, 0, 0));
}

void TankHUD::start() {
  controller_ = controllerOf(gameObject());
  // The callback runs later, when the interface is drawn, so it resolves the controller each time
  // instead of capturing a pointer.
  world().system<ImGuiHud>().add(*this, [this](ImGuiHud& hud) {
    WeaponController1* controller = controller_.get();
    if (!controller) return;
    hud.fontSize = 15;
    hud.label({20, 20, 300, 30}, fmt::format("Weapon Index {}", controller->CurrentWeapon));
    hud.label({20, 50, 300, 30}, "Esc back to mainmenu");
    hud.label({20, 80, 300, 30}, "Scroll Mouse to Change weapons");
    hud.label({20, 110, 300, 30}, "W A S D to Move");
    if (const TankWeaponLauncher* launcher = controller->GetCurrentWeapon()) {
      hud.label({20, 140, 300, 30}, launcher->InfinityAmmo ? std::string("Infinity ammo")
                                                         : fmt::format("Ammo {} / {}", launcher->Ammo, launcher->AmmoMax));
      hud.label({20, 170, 300, 30}, launcher->name());
    }
  });
}

void TankHUD::update() {
  const DeviceInput& input = DeviceInput::current();
  if (input.key("escape")) world().loadScene("Menu");
  WeaponController1* controller = controller_.get();
  if (!controller || controller->WeaponLists.empty()) return;
  const int count = static_cast<int>(controller->WeaponLists.size());
  const float wheel = input.axisRaw("Mouse ScrollWheel");
  // Adding count keeps the result from going negative: with four launchers, index 0 becomes (0 - 1
  // + 4) % 4 = 3. The controller's update then moves the active flag.
  if (wheel < 0) controller->CurrentWeapon = (controller->CurrentWeapon - 1 + count) % count;
  if (wheel > 0) controller->CurrentWeapon = (controller->CurrentWeapon + 1) % count;
}

void EnemySpawner::start() {
  if (Renderer* r = getComponent<Renderer>()) r->setEnabled(false);
  // Backdated so that the first spawn falls due Delay seconds after the start. With 3 and 20 the
  // stored time is 17 s in the past, leaving 3 s to wait.
  lastSpawn_ = Time::time() + Delay - TimeSpawn;
}

void EnemySpawner::update() {
  const float now = Time::time();
  // Counts every object tagged Enemy, not just those spawned here. The interval keeps running
  // while the cap holds, so a freed place may be filled at once.
  if (static_cast<int>(world().findAllWithTag("Enemy").size()) >= ObjectCount) return;
  if (now < lastSpawn_ + TimeSpawn || ObjectSpawn.empty()) return;
  lastSpawn_ = now;
  const Vec3 offset(static_cast<float>(Random::range(-Radiun, Radiun)), 0.0f,
                    static_cast<float>(Random::range(-Radiun, Radiun)));
  GameObject* enemy = world().instantiate(ObjectSpawn, transform().position() + offset, kIdentity);
  if (!enemy) return;
  // Uses the count before this spawn and drops the fraction: the first enemy gains 0 HP, the
  // second 1, the third 3 and the fourth 5.
  if (TankDamageManager* health = enemy->getComponent<TankDamageManager>())
    health->HP += static_cast<int>(static_cast<float>(spawnCount) * 1.7f);
  // Without RandomScale, the enemy's own x scale times ScaleMult is applied to all three axes, so
  // uneven proportions are lost.
  const float scale = ScaleMult * (RandomScale ? static_cast<float>(Random::range(0, 100)) / 100.0f
                                               : enemy->transform().localScale().x);
  enemy->transform().setLocalScale(Vec3(scale));
  spawnCount += 1;
}

}  // namespace OstrevaneWeaponSystemTank
