// The ground vehicles of boss mode: the troop truck, the armed jeep, the
// wave tank, the mini tank and the star jeep, each on a driven body with
// its hit points and its driver.
#include "content/templates/BossVehicleTemplates.h"

#include <string>

#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SplineMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/vehicles/AIController2.h"
#include "game/boss/vehicles/Cart.h"
#include "game/boss/vehicles/FlipCar.h"
#include "game/boss/vehicles/Jeep.h"
#include "game/boss/vehicles/RoutePoints.h"
#include "game/boss/weapons/BulletMovement.h"

namespace content {

using eng::GameObject;
using eng::Vec3;
using eng::World;
using boss_parts::root;
using boss_parts::targetBody;

namespace {

// Authored for this project: the vehicles' bodies, the troop truck's hit
// points (the tuning table has no truck) and the tracker's pace. A tracker
// a little faster than the cars keeps ahead of them; the driver holds it
// within 12 m.
constexpr int kTruckHealth = 12;
constexpr float kTrackerSpeed = 9.0f;
constexpr float kTrackerAcceleration = 12.0f;
constexpr DrivenBody kJeepBody{1200.0f, 0.9f, 1.4f, 0.4f, 700.0f, 1500.0f, 0.5f};
constexpr DrivenBody kTruckBody{2500.0f, 1.1f, 2.0f, 0.5f, 2200.0f, 3000.0f, 0.6f};
constexpr DrivenBody kTankBody{4000.0f, 1.4f, 2.2f, 0.5f, 2200.0f, 5000.0f, 0.5f};
constexpr DrivenBody kMiniTankBody{2000.0f, 1.0f, 1.5f, 0.45f, 1100.0f, 2500.0f, 0.45f};
constexpr float kSplineTankSpeed = 6.0f;
constexpr float kShellSpeed = 40.0f;
constexpr float kSuspension = 0.3f;
/// How far a body settles on its springs, m.
constexpr float kSag = 0.08f;

GameObject& effect(World& w, GameObject& o, const char* name, bool shown = false) {
  GameObject& e = w.create(name, &o.transform());
  e.setActive(shown);
  return e;
}

/// A point on the vehicle (an unload or drop point), at ground level.
eng::Transform& point(World& w, GameObject& o, const char* name, Vec3 local) {
  eng::Transform& t = w.create(name, &o.transform()).transform();
  t.setLocalPosition(local);
  return t;
}

}  // namespace

void defineVehicleTracker(World& world) {
  if (world.hasTemplate(kVehicleTracker)) return;
  world.defineTemplate(kVehicleTracker, [](World& w) -> GameObject& {
    GameObject& o = w.create(kVehicleTracker);
    eng::NavMeshAgent& agent = o.addComponent<eng::NavMeshAgent>();
    agent.speed = kTrackerSpeed;
    agent.acceleration = kTrackerAcceleration;
    agent.autoBraking = false;
    return o;
  });
}

void fitDrivenBody(World& w, GameObject& o, const DrivenBody& driven) {
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  body.setMass(driven.mass);
  if (eng::BoxCollider* box = o.getComponent<eng::BoxCollider>()) {
    const Vec3 size = box->size();
    box->setCenter({0, driven.clearance + size.y * 0.5f, 0});
  }
  Cart& cart = o.addComponent<Cart>();
  cart.wheel_torque = driven.wheelTorque;
  cart.brake_torque = driven.brakeTorque;
  cart.isAICart = true;
  // Front left, front right, rear left, rear right: the front two steer.
  const float hang = driven.wheelRadius + kSuspension;
  for (Vec3 at : {Vec3(-driven.halfTrack, hang, driven.halfWheelbase), Vec3(driven.halfTrack, hang, driven.halfWheelbase),
                  Vec3(-driven.halfTrack, hang, -driven.halfWheelbase), Vec3(driven.halfTrack, hang, -driven.halfWheelbase)}) {
    GameObject& wheelObject = w.create("Wheel", &o.transform());
    wheelObject.transform().setLocalPosition(at);
    eng::WheelCollider& wheel = wheelObject.addComponent<eng::WheelCollider>();
    wheel.radius = driven.wheelRadius;
    wheel.suspensionDistance = kSuspension;
    // Stiff enough that the body settles a few centimetres, whatever it weighs.
    wheel.suspensionSpring.spring = driven.mass * 9.81f / 4.0f / kSag;
    wheel.suspensionSpring.damper = wheel.suspensionSpring.spring * 0.13f;
    cart.wheels.emplace_back(&wheel);
    GameObject& mesh = w.create("Wheel Mesh", &o.transform());
    mesh.addComponent<eng::MeshRenderer>().mesh = "Wheel";
    cart.wheels_mesh.emplace_back(&mesh.transform());
  }
  AIController2& driver = o.addComponent<AIController2>();
  driver.trackerPrefab = kVehicleTracker;
  // Switched on by the driver when it starts driving.
  o.addComponent<FlipCar>().setEnabled(false);
  for (size_t axle = 0; axle < 2; ++axle) {
    AntiRollBar& bar = o.addComponent<AntiRollBar>();
    bar.body = &body;
    bar.wheelL = cart.wheels[axle * 2];
    bar.wheelR = cart.wheels[axle * 2 + 1];
    bar.antiRollVal = driven.mass * 5.0f;
  }
}

void defineBossVehicleTemplates(World& world, const BossTuning& t) {
  defineVehicleTracker(world);
  world.defineTemplate(kTankShell, [](World& w) -> GameObject& {
    GameObject& o = root(w, kTankShell);
    eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
    body.setUseGravity(false);
    body.setMass(20.0f);
    o.addComponent<eng::SphereCollider>().setRadius(0.15f);
    o.addComponent<eng::MeshRenderer>().mesh = kTankShell;
    o.addComponent<TankBullet>();
    return o;
  });
  world.defineTemplate(kSplineTank, [](World& w) -> GameObject& {
    GameObject& o = root(w, kSplineTank);
    o.tag = "Tank";
    eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
    box.setSize({3.2f, 2.2f, 6.0f});
    box.setCenter({0, 1.1f, 0});
    // Moved by its path, not by forces.
    o.addComponent<eng::Rigidbody>().setKinematic(true);
    eng::SplineMover& mover = o.addComponent<eng::SplineMover>();
    mover.speed = kSplineTankSpeed;
    mover.loopType = eng::PathLoop::Loop;
    tankmovement& tank = o.addComponent<tankmovement>();
    GameObject& model = effect(w, o, "Tank Model", true);
    model.addComponent<eng::MeshRenderer>().mesh = kSplineTank;
    tank.Tank = &model;
    GameObject& turret = effect(w, o, "Turret", true);
    turret.transform().setLocalPosition({0, 2.0f, 0});
    tankface& face = turret.addComponent<tankface>();
    face.MuzzleFlash = &effect(w, turret, "Muzzle Flash");
    tank.bulletSpawnPoint = &point(w, turret, "Muzzle", {0, 0, 3.5f});
    tank.bulletPrefab = kTankShell;
    tank.bulletSpeed = kShellSpeed;
    tank.TankFire = &effect(w, o, "Tank Fire");
    tank.AfterBlastFire = &effect(w, o, "After Blast Fire");
    tank.TankDamage = &effect(w, o, "Tank Damage");
    tank.UiStrike = &effect(w, o, "Strike");
    tank.Dust = &effect(w, o, "Dust", true);
    return o;
  });
  world.defineTemplate(kTroopTruck, [](World& w) -> GameObject& {
    GameObject& o = root(w, kTroopTruck);
    JeepShot1& hp = targetBody<JeepShot1>(w, o, "Truck", {2.4f, 2.6f, 6.0f}, kTruckHealth);
    hp.jeep = &o;
    fitDrivenBody(w, o, kTruckBody);
    Jeep& driver = o.addComponent<Jeep>();
    driver.rb = o.getComponent<eng::Rigidbody>();
    driver.truck = &o;
    // The soldiers climb down beside the tailboard.
    driver.JeepCharacterSpawn = &point(w, o, "Unload Point", {2.5f, 0.0f, -2.5f});
    driver.CharacterSpawn = driver.JeepCharacterSpawn;
    return o;
  });
  world.defineTemplate(kJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kJeep);
    JeepShot& jeep = targetBody<JeepShot>(w, o, "Jeep", {2.0f, 2.0f, 4.0f}, t.jeep);
    jeep.jeep = &o;
    fitDrivenBody(w, o, kJeepBody);
    return o;
  });
  world.defineTemplate(kTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kTank);
    Level_4Tank& tank = targetBody<Level_4Tank>(w, o, "4Tank", {3.2f, 2.2f, 6.0f}, t.tank);
    tank.Level4Tank = &o;
    fitDrivenBody(w, o, kTankBody);
    // It halts at a "Cube" marker of its route, within range of the posts.
    o.addComponent<StopAIVehicle>();
    return o;
  });
  world.defineTemplate(kMiniTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kMiniTank);
    MiniTank& tank = targetBody<MiniTank>(w, o, "MiniTank", {2.2f, 1.5f, 3.5f}, t.miniTank);
    tank.jeep = &o;
    tank.truck = &o;
    fitDrivenBody(w, o, kMiniTankBody);
    tank.rb = o.getComponent<eng::Rigidbody>();
    tank.JeepCharacterSpawn = &point(w, o, "Unload Point", {2.2f, 0.0f, -1.5f});
    return o;
  });
  world.defineTemplate(kStarJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kStarJeep);
    JeepShot2& hp = targetBody<JeepShot2>(w, o, "StarJeep", {2.0f, 1.6f, 4.0f}, t.starJeep);
    hp.jeep = &o;
    // It stands for its driver: its riders are soldiers only once they
    // jump, and the fixed wave scripts' targets count a star jeep as one.
    fitDrivenBody(w, o, kJeepBody);
    Star_Jeep& driver = o.addComponent<Star_Jeep>();
    driver.rb = o.getComponent<eng::Rigidbody>();
    driver.starJeep = &o;
    driver.box = o.getComponent<eng::BoxCollider>();
    GameObject& riders = w.create("Passengers", &o.transform());
    riders.addComponent<eng::MeshRenderer>().mesh = "Riders";
    driver.Passanger = &riders;
    driver.CharacterSpawn = {&point(w, o, "Drop Point Left", {-2.2f, 0.0f, 0.0f}),
                             &point(w, o, "Drop Point Right", {2.2f, 0.0f, 0.0f})};
    return o;
  });
}

}  // namespace content
