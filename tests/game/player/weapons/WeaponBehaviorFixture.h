#pragma once
// The player's rig (PlayerRigFixture) with one drawn gun for the firing
// tests: the weapon object carries the three audio sources a gun uses (shot,
// other, alternate shot), the level hub knows the main camera, and a soldier
// test double can be placed ahead of the crosshair. The rig's own weapon
// record is switched off; the gun here is the player's weapon. The
// player component itself is off (its bullet-time step owns the time scale).

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace firing_test {

/// A soldier: its health on the root, one hit box child. It records every
/// hit its hit box takes by name and every instant kill its health takes.
struct SoldierDouble {
  eng::GameObject* root = nullptr;
  eng::GameObject* part = nullptr;
  Marlowen::HealthScript* health = nullptr;
  Marlowen::HitBox* box = nullptr;
  std::vector<float> hits;   ///< "Damage" on the hit box (ordinary shots)
  std::vector<WeaponBehavior::SoldierDamage> kills;  ///< "Damage" on the health
};

struct Gun : player_test::Rig {
  eng::GameObject* weaponsObject = nullptr;
  WeaponBehavior* gun = nullptr;
  eng::AudioSource* shotSource = nullptr;
  eng::AudioSource* otherSource = nullptr;
  Ironsights* sights = nullptr;

  /// `setUp` sets the gun's record before it wakes.
  template <class SetUp>
  explicit Gun(SetUp setUp) : Rig({0, 0, 0}) {
    eng::Trace::clear();
    WeaponBehavior::autoShoot = false;
    weapon->gameObject().setActive(false);
    // The player's bullet-time step would pull every time scale back to 1;
    // the firing tests hold it where they set it.
    player->setEnabled(false);
    sights = bodyObject->getComponent<Ironsights>();
    hub->playerData.mainCamera = camera->getComponent<eng::Camera>();
    hub->isgamestarted = true;
    eng::World::BuildScope scope(world);
    weaponsObject = &world.create("Weapons", &camera->transform());
    for (int i = 0; i < 3; ++i) weaponsObject->addComponent<eng::AudioSource>().playOnAwake = false;
    shotSource = weaponsObject->getComponents<eng::AudioSource>()[0];
    otherSource = weaponsObject->getComponents<eng::AudioSource>()[1];
    camera->getComponent<CameraControl>()->weaponObj = weaponsObject;
    eng::GameObject& o = world.create("Test Gun", &weaponsObject->transform());
    gun = &o.addComponent<WeaponBehavior>();
    gun->haveWeapon = true;
    gun->bulletMask = eng::LayerMask::layer(0);
    gun->bulletsPerClip = 1000;
    gun->bulletsToReload = 1000;
    gun->bulletsLeft = 1000;
    gun->ammo = 900;
    gun->fireSnd = eng::AudioClip("bang", 0.3f);
    gun->noammoSnd = eng::AudioClip("click", 0.1f);
    gun->reloadSnd = eng::AudioClip("reload", 1.0f);
    gun->reloadLastSnd = eng::AudioClip("reload last", 0.5f);
    gun->readySnd = eng::AudioClip("ready", 0.3f);
    setUp(*gun);
    player->WeaponBehaviorComponent = gun;
  }

  /// Past the level's first two seconds, then the inventory's draw.
  void draw() {
    run(2.1);
    gun->InitializeWeapon();
    run(0.2);
  }

  int shotsFired(int magazineBefore) const { return magazineBefore - gun->bulletsLeft; }
  eng::AudioSystem& audio() { return world.system<eng::AudioSystem>(); }

  /// A soldier whose hit box stands `distance` metres ahead of the crosshair.
  SoldierDouble& soldier(float distance, bool head = false) {
    eng::World::BuildScope scope(world);
    SoldierDouble& s = soldiers.emplace_back();
    s.root = &world.create("Soldier " + std::to_string(soldiers.size()));
    s.health = &s.root->addComponent<Marlowen::HealthScript>();
    s.part = &player_test::box(world, "Hit Box", {0, 1.89f, distance}, {0.6f, 0.6f, 0.3f});
    s.part->transform().setParent(&s.root->transform(), true);
    s.box = &s.part->addComponent<Marlowen::HitBox>();
    s.box->isHead = head;
    SoldierDouble* self = &s;
    s.box->method("Damage", [self](const eng::Arg& a) { self->hits.push_back(eng::argFloat(a)); });
    s.health->method("Damage", [self](const eng::Arg& a) {
      self->kills.push_back(std::any_cast<WeaponBehavior::SoldierDamage>(a));
      self->health->isdead = true;
    });
    return s;
  }

  std::deque<SoldierDouble> soldiers;  ///< stable addresses for the recorders
};

/// Audio-clock times at which shot sounds were scheduled, with the real time
/// of the frame that scheduled them.
struct Scheduled {
  double at;
  double frame;
};
inline std::vector<Scheduled> scheduledShots(const std::string& clip = "bang") {
  std::vector<Scheduled> out;
  for (const eng::TraceLine& l : eng::Trace::lines()) {
    if (l.kind != "audio" || l.text.rfind("scheduled ", 0) != 0) continue;
    const size_t slash = l.text.find('/');
    const size_t at = l.text.rfind(" at ");
    if (slash == std::string::npos || at == std::string::npos) continue;
    if (l.text.substr(slash + 1, at - slash - 1) != clip) continue;
    out.push_back({std::stod(l.text.substr(at + 4)), l.time});
  }
  return out;
}

}  // namespace firing_test
