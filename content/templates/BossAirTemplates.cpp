// The flyers, ships and props of boss mode: the wave helicopters (drop,
// fire, with soldiers, carrying a truck), the surprise helicopter, the
// attack and tank helicopters, the jet, the boss ship and the enemy ship
// with its boat soldiers, the barrels and the barriers. Each flyer flies the
// flight of its name with that flight's waypoint events (the path itself is
// handed to it by whoever makes it, except the surprise helicopter's, which
// it carries).
#include "content/scenes/BossFlights.h"
#include "content/templates/BossAirTemplates.h"
#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "content/templates/BossVehicleTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "engine/ui/Slider.h"
#include "game/boss/air/BigHelliCameOut.h"
#include "game/boss/air/Heli_Control.h"
#include "game/boss/air/Tankdrop.h"
#include "game/boss/air/Unable.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/props/BarrierDistroy.h"
#include "game/boss/props/SceneScripts.h"
#include "game/boss/props/ShipTimeDelay.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"

namespace content {

using eng::GameObject;
using eng::Vec3;
using eng::World;
using boss_parts::root;
using boss_parts::targetBody;

namespace {

/// Authored for this project: the hit box of a helicopter, and how many
/// soldiers a ship lands.
constexpr Vec3 kHeliBox{3.0f, 2.5f, 8.0f};
constexpr int kBoatSoldiers = 4;
constexpr float kRotorSpeed = 900.0f;
/// Where a carrier's soldiers leave it: under its belly, clear of its hit
/// box, from where they come down on their parachutes.
constexpr Vec3 kDropPoint{0.0f, -3.0f, 0.0f};
constexpr float kFallSpin = 270.0f;
/// The driven bodies of the carried tank and of the boss ship.
constexpr DrivenBody kCarriedTankBody{4000.0f, 1.4f, 2.2f, 0.5f, 2200.0f, 5000.0f, 0.5f};
constexpr DrivenBody kBossShipBody{9000.0f, 2.4f, 6.0f, 0.6f, 6000.0f, 12000.0f, 0.6f};

GameObject& child(World& w, GameObject& parent, const char* name, Vec3 at = Vec3(0), bool active = true) {
  GameObject& o = w.create(name, &parent.transform());
  o.transform().setLocalPosition(at);
  o.setActive(active);
  return o;
}

void rotor(World& w, GameObject& heli, Vec3 at) {
  child(w, heli, "Main Rotor", at).addComponent<HeliRooterRotater>().speed = kRotorSpeed;
}

eng::AudioSource& engineSound(GameObject& heli) {
  eng::AudioSource& s = heli.addComponent<eng::AudioSource>();
  s.setClip(eng::AudioClip("Helicopter Engine", 4.0f));
  s.loop = true;
  return s;
}

eng::Slider& healthBar(World& w, GameObject& heli, int health) {
  GameObject& bar = child(w, heli, "Health Bar", {0.0f, 3.0f, 0.0f});
  bar.addComponent<HealthBar>();
  eng::Slider& s = bar.addComponent<eng::Slider>();
  s.setMaxValue(static_cast<float>(health));
  s.setValueWithoutNotify(static_cast<float>(health));
  return s;
}

/// The mover of a flyer, flying `flight`'s events; switched off when the
/// flyer switches it on itself.
eng::SplineMover& mover(GameObject& o, eng::Behaviour& flyer, const char* flight, bool on = true) {
  eng::SplineMover& m = o.addComponent<eng::SplineMover>();
  flyFlight(m, flyer, bossFlight(flight));
  m.setEnabled(on);
  return m;
}

/// A vehicle a helicopter carries: held still on its carrier, its driving
/// switched off until it is let go.
void holdUntilLetGo(GameObject& o) {
  if (eng::Rigidbody* body = o.getComponent<eng::Rigidbody>()) {
    body->setKinematic(true);
    body->setUseGravity(false);
  }
  if (AIController2* driver = o.getComponent<AIController2>()) driver->setEnabled(false);
  if (Cart* cart = o.getComponent<Cart>()) cart->setEnabled(false);
  if (FlipCar* flip = o.getComponent<FlipCar>()) flip->setEnabled(false);
  for (AntiRollBar* bar : o.getComponents<AntiRollBar>()) bar->setEnabled(false);
}

void defineWaveHelicopters(World& world, const BossTuning& t) {
  world.defineTemplate(kDropHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kDropHelicopter, {12.0f, 9.0f, 26.0f});
    Helli_Parashot_Enemy& heli = targetBody<Helli_Parashot_Enemy>(w, o, "ParashotHeli", kHeliBox, t.dropHelicopter);
    heli.jeep = &o;
    heli.CharacterSpawn = &child(w, o, "Drop Point", kDropPoint).transform();
    heli.heliSoundAudio = &engineSound(o);
    rotor(w, o, {0.0f, 2.6f, 0.0f});
    mover(o, heli, kDropHelicopterFlight);
    heli.setEnabled(false);  // the director switches it on
    return o;
  });
  world.defineTemplate(kFireHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kFireHelicopter, {-12.0f, 11.0f, 30.0f});
    // It flies by its mover and falls under gravity once shot down.
    eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
    body.setMass(3000.0f);
    body.setUseGravity(false);
    body.setConstraints(eng::RigidbodyConstraints::FreezeRotation);
    Helli_Fire& heli = targetBody<Helli_Fire>(w, o, "Heli5", kHeliBox, t.fireHelicopter);
    heli.jeep = &child(w, o, "Rotor", {0.0f, 2.6f, 0.0f});
    heli.jeep->addComponent<HeliRooterRotater>().speed = kRotorSpeed;
    tiremove& spin = child(w, o, "Fuselage").addComponent<tiremove>();
    spin.Speed = kFallSpin;
    spin.rotateY = true;
    spin.setEnabled(false);
    heli.tiremove = &spin;
    heli.fire = &child(w, o, "Gun Fire", {0.0f, -0.5f, 4.0f}, false);
    heli.healthSlider = &healthBar(w, o, t.fireHelicopter);
    heli.heliSoundAudio = &engineSound(o);
    mover(o, heli, kFireHelicopterFlight);
    return o;
  });
  world.defineTemplate(kHeliWithSoldiers, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kHeliWithSoldiers, {0.0f, 10.0f, 32.0f});
    Helli_With_Enemies& heli = targetBody<Helli_With_Enemies>(w, o, "HeliEnemy", kHeliBox, t.heliWithSoldiers);
    heli.jeep = &o;
    heli.CharacterSpawn = &child(w, o, "Drop Point", kDropPoint).transform();
    heli.healthBar = &healthBar(w, o, t.heliWithSoldiers);
    rotor(w, o, {0.0f, 2.6f, 0.0f});
    mover(o, heli, kHeliWithSoldiersFlight);
    return o;
  });
  // The surprise helicopter comes in before the post it is made at: it
  // carries its own path, offsets from the post. It never drops (a drop
  // would leave the wave's kill for it uncounted): it slows before the post.
  world.defineTemplate(kSurpriseHelicopterTemplate, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kSurpriseHelicopterTemplate);
    const Flight& flight = bossFlight(kSurpriseFlight);
    eng::SplinePath& path = makeFlightPath(w, flight, &o.transform());
    GameObject& heli = child(w, o, "Helicopter", flight.points.front());
    Helli_With_Enemies& target = targetBody<Helli_With_Enemies>(w, heli, "HeliEnemy", kHeliBox, t.surpriseHelicopter);
    target.jeep = &heli;
    target.healthBar = &healthBar(w, heli, t.surpriseHelicopter);
    rotor(w, heli, {0.0f, 2.6f, 0.0f});
    mover(heli, target, kSurpriseFlight).path = &path;
    return o;
  });
  // The big helicopter sets a truck down and flies on.
  world.defineTemplate(kTruckHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kTruckHelicopter);
    GameObject& heli = child(w, o, "Big Helicopter");
    heli.addComponent<eng::MeshRenderer>().mesh = "Big Helicopter";
    BigHelliCameOut& cargo = heli.addComponent<BigHelliCameOut>();
    mover(heli, cargo, kTruckHelicopterFlight, false);
    rotor(w, heli, {0.0f, 3.0f, 4.0f});
    rotor(w, heli, {0.0f, 3.0f, -4.0f});
    eng::Animator& door = child(w, heli, "Cargo Door", {0.0f, -1.0f, -5.0f}).addComponent<eng::Animator>();
    door.setEnabled(false);
    cargo.Door = &door;
    // A troop truck with its crew: it drives off once set down.
    if (GameObject* truck = w.instantiate(kTroopTruck, &heli.transform())) {
      truck->name = "Carried Truck";
      truck->transform().setLocalPosition({0.0f, -4.0f, 0.0f});
      holdUntilLetGo(*truck);
      cargo.PickupVehical = truck;
      truck->setActive(true);
    }
    return o;
  });
}

void defineSceneFlyers(World& world, const BossTuning& t) {
  // The attack helicopter waits 5 s, drops soldiers over the field through
  // the live director and flies on.
  world.defineTemplate(kAttackHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kAttackHelicopter);
    o.tag = "Enemy";
    eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
    box.setSize(kHeliBox);
    box.setCenter({0.0f, kHeliBox.y * 0.5f, 0.0f});
    Heli_Control& heli = o.addComponent<Heli_Control>();
    heli.Helli = &child(w, o, "Helicopter Model");
    heli.Helli->addComponent<eng::MeshRenderer>().mesh = kAttackHelicopter;
    rotor(w, *heli.Helli, {0.0f, 2.6f, 0.0f});
    heli.HelliCome = &child(w, o, "Arrival Marker", {0.0f, 4.0f, 0.0f}, false);
    for (auto [effect, name] : {std::pair{&heli.HelliFire, "Heli Fire"}, std::pair{&heli.AfterBlastFire, "After Blast Fire"},
                                std::pair{&heli.HelliDamage, "Heli Damage"}, std::pair{&heli.UiStrike, "Strike"}})
      *effect = &child(w, o, name, Vec3(0), false);
    heli.CharacterSpawn = &child(w, o, "Hold", kDropPoint).transform();
    heli.DeathCharacterPrefab = kFallingBody;
    heli.HealthBar = &healthBar(w, o, heli.health);
    mover(o, heli, kAttackHelicopterFlight, false);
    return o;
  });
  world.defineTemplate(kFallingBody, [](World& w) -> GameObject& {
    GameObject& o = root(w, kFallingBody);
    o.addComponent<eng::MeshRenderer>().mesh = kFallingBody;
    eng::CapsuleCollider& c = o.addComponent<eng::CapsuleCollider>();
    c.setHeight(1.8f);
    c.setRadius(0.3f);
    o.addComponent<eng::Rigidbody>().setMass(80.0f);
    return o;
  });
  // The tank helicopter brings a tank and lowers it over the west flank.
  world.defineTemplate(kTankHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kTankHelicopter);
    GameObject& heli = child(w, o, "Helicopter");
    heli.addComponent<eng::MeshRenderer>().mesh = kTankHelicopter;
    Tankdrop& drop = heli.addComponent<Tankdrop>();
    mover(heli, drop, kTankHelicopterFlight, false);
    rotor(w, heli, {0.0f, 3.0f, 0.0f});
    GameObject& tank = child(w, heli, "Carried Tank", {0.0f, -3.5f, 0.0f});
    Tankfromheli& target = targetBody<Tankfromheli>(w, tank, "Tank", {3.2f, 2.2f, 6.0f}, t.tank);
    target.tank = &tank;
    target.HealthBar = &healthBar(w, tank, t.tank);
    fitDrivenBody(w, tank, kCarriedTankBody);
    target.rb = tank.getComponent<eng::Rigidbody>();
    // Its driver takes it off the helicopter when it starts; the release
    // makes sure of it.
    detachParant& release = tank.addComponent<detachParant>();
    release.setEnabled(false);
    target.detachParant = &release;
    holdUntilLetGo(tank);
    return o;
  });
  // A jet crosses the field: its fly-by sound at the middle, gone at the end.
  world.defineTemplate(kJet, [](World& w) -> GameObject& {
    GameObject& o = root(w, kJet);
    o.addComponent<eng::MeshRenderer>().mesh = kJet;
    Unable& jet = o.addComponent<Unable>();
    jet.jet = &o;
    mover(o, jet, kJetFlight).orientToPath = true;
    return o;
  });
}

void defineShipsAndProps(World& world, const BossTuning& t) {
  // The boss ship goes where its wave script's route takes it.
  world.defineTemplate(kBossShip, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kBossShip);
    Boss_Level_3& boss = targetBody<Boss_Level_3>(w, o, "Boss", {6.0f, 4.0f, 16.0f}, t.tank);
    boss.jeep = &child(w, o, "Boss Ship Model");
    boss.healthBar = &healthBar(w, o, t.tank);
    fitDrivenBody(w, o, kBossShipBody);
    boss.setEnabled(false);  // its wave script switches it on
    return o;
  });
  // The enemy ship lands four boat soldiers at its stop.
  world.defineTemplate(kEnemyShip, [](World& w) -> GameObject& {
    GameObject& o = root(w, kEnemyShip);
    o.tag = "Ship";
    eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
    box.setSize({5.0f, 3.0f, 12.0f});
    box.setCenter({0.0f, 1.5f, 0.0f});
    ShipTimeDelay& ship = o.addComponent<ShipTimeDelay>();
    ship.Ship = &child(w, o, "Ship Model");
    ship.Ship->addComponent<eng::MeshRenderer>().mesh = kEnemyShip;
    for (int i = 0; i < kBoatSoldiers; ++i) {
      GameObject* s = w.instantiate(kBossSoldierTemplate, &o.transform());
      if (!s) break;
      s->name = "Boat Soldier";
      s->transform().setLocalPosition({i % 2 == 0 ? -1.2f : 1.2f, 0.5f, -3.0f + 2.0f * static_cast<float>(i)});
      AiControllor* soldier = s->getComponent<AiControllor>();
      if (!soldier) continue;
      soldier->Enemyinboat = true;
      soldier->setEnabled(false);
      // It walks once it has left the boat.
      if (eng::NavMeshAgent* agent = s->getComponent<eng::NavMeshAgent>()) agent->setEnabled(false);
      detachParant& leave = s->addComponent<detachParant>();
      leave.setEnabled(false);
      soldier->detachParant = &leave;
      ship.Enemies.emplace_back(soldier);
      s->setActive(true);
    }
    mover(o, ship, kEnemyShipFlight).orientToPath = true;
    return o;
  });
  world.defineTemplate(kExplosiveBarrel, [](World& w) -> GameObject& {
    GameObject& o = root(w, kExplosiveBarrel);
    o.tag = "Barrel";
    eng::CapsuleCollider& c = o.addComponent<eng::CapsuleCollider>();
    c.setHeight(1.2f);
    c.setRadius(0.4f);
    c.setCenter({0.0f, 0.6f, 0.0f});
    BarelExplosed& barrel = o.addComponent<BarelExplosed>();
    barrel.Barrier = &child(w, o, "Barrel Model");
    barrel.Barrier->addComponent<eng::MeshRenderer>().mesh = kExplosiveBarrel;
    barrel.BarrelFire = &child(w, o, "Barrel Fire", Vec3(0), false);
    barrel.brokenBarrierPrefab = &child(w, o, "Burst Barrel", Vec3(0), false);
    return o;
  });
  world.defineTemplate(kBarrier, [](World& w) -> GameObject& {
    GameObject& o = root(w, kBarrier);
    o.tag = "Barrier";
    eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
    box.setSize({3.0f, 1.2f, 0.5f});
    box.setCenter({0.0f, 0.6f, 0.0f});
    BarrierDistroy& barrier = o.addComponent<BarrierDistroy>();
    barrier.Barrier = &child(w, o, "Barrier Model");
    barrier.Barrier->addComponent<eng::MeshRenderer>().mesh = kBarrier;
    barrier.BarrierSpawn = &child(w, o, "Pieces Point").transform();
    barrier.brokenBarrierPrefab = kBrokenBarrier;
    return o;
  });
  world.defineTemplate(kBrokenBarrier, [](World& w) -> GameObject& {
    GameObject& o = root(w, kBrokenBarrier);
    o.addComponent<eng::MeshRenderer>().mesh = kBrokenBarrier;
    return o;
  });
}

}  // namespace

void defineBossAirTemplates(World& world, const BossTuning& t) {
  defineWaveHelicopters(world, t);
  defineSceneFlyers(world, t);
  defineShipsAndProps(world, t);
}

}  // namespace content
