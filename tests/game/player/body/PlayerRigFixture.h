#pragma once
// A small first-person rig on a floor, for the player's tests: the body
// (capsule, player, input, walker), the main camera with its camera rig and
// a look object, a weapon record, the HUD pieces the player binds, and a
// hub that records the calls the player makes by name. Tests add the walls,
// towers and volumes they need before the first frame.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/HealthText.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/body/LevelLoadFade.h"
#include "game/player/body/PainFade.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/support/SimHarness.h"

namespace player_test {

/// A hub that records what the player asks of it by name (its zoom toggle
/// also sets the hub's zoom flag, as the hub's own does).
struct HubCalls {
  std::vector<std::string> calls;  ///< "ZoomToggle true", "ShowSaveLifeUI 1", ...
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

inline eng::GameObject& box(eng::World& w, const char* name, eng::Vec3 center, eng::Vec3 size, bool trigger = false) {
  eng::GameObject& o = w.create(name);
  o.transform().setPosition(center);
  eng::BoxCollider& c = o.addComponent<eng::BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return o;
}

struct Rig {
  eng::test::SimHarness h;
  eng::World& world = h.world();
  HubCalls hubCalls;

  eng::GameObject* bodyObject = nullptr;
  FPSPlayer* player = nullptr;
  InputControl* input = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  eng::CharacterController* capsule = nullptr;
  SmoothMouseLook* look = nullptr;
  eng::GameObject* camera = nullptr;
  WeaponBehavior* weapon = nullptr;
  AccessibleObjectsHandler* hub = nullptr;
  HealthText* healthText = nullptr;
  eng::Text* healthLabel = nullptr;
  eng::GameObject* painObject = nullptr;
  PainFade* pain = nullptr;
  eng::GameObject* fadeObject = nullptr;
  eng::Image* fadeImage = nullptr;

  /// The rig with the player's feet at `feet`, on a floor 200 m square
  /// (unless `floor` is false).
  explicit Rig(eng::Vec3 feet = {0, 0, 0}, bool floor = true) {
    eng::World::BuildScope scope(world);
    if (floor) box(world, "Floor", {0, -0.25f, 0}, {200, 0.5f, 200});

    eng::GameObject& hubObject = world.create("Hub");
    hub = &hubObject.addComponent<AccessibleObjectsHandler>();
    AccessibleObjectsHandler::Instance = hub;
    for (const char* name : {"ZoomToggle", "ShowSaveLifeUI", "updateHealthBar", "preFailedMethod"}) {
      const std::string n = name;
      hub->method(n, [this, n](const eng::Arg& a) {
        std::string arg;
        if (const bool* b = std::any_cast<bool>(&a)) {
          arg = *b ? " true" : " false";
          if (n == "ZoomToggle") AccessibleObjectsHandler::isZoomed = *b;
        }
        if (const int* i = std::any_cast<int>(&a)) arg = " " + std::to_string(*i);
        hubCalls.calls.push_back(n + arg);
      });
    }

    eng::GameObject& body = world.create("FPS Player");
    bodyObject = &body;
    body.tag = "Player";
    body.setLayer(11);
    body.transform().setPosition(feet + eng::Vec3(0, 1, 0));
    capsule = &body.addComponent<eng::CharacterController>();
    capsule->setRadius(0.4f);
    for (int i = 0; i < 2; ++i) body.addComponent<eng::AudioSource>().playOnAwake = false;
    player = &body.addComponent<FPSPlayer>();
    input = &body.addComponent<InputControl>();
    walker = &body.addComponent<FPSRigidBodyWalker>();
    body.addComponent<Ironsights>();

    eng::GameObject& lookObject = world.create("Camera Look");
    lookObject.transform().setPosition(feet + eng::Vec3(0, 1.89f, 0));
    look = &lookObject.addComponent<SmoothMouseLook>();
    camera = &world.create("Main Camera", &lookObject.transform());
    camera->tag = "MainCamera";
    camera->addComponent<eng::Camera>();
    CameraControl& control = camera->addComponent<CameraControl>();
    control.playerObj = &body;
    eng::GameObject& weaponObject = world.create("Pistol", &camera->transform());
    weapon = &weaponObject.addComponent<WeaponBehavior>();
    player->WeaponBehaviorComponent = weapon;

    eng::GameObject& health = world.create("Health");
    healthLabel = &health.addComponent<eng::Text>();
    healthText = &health.addComponent<HealthText>();
    player->healthUiObj = &health;
    painObject = &world.create("Pain Fade");
    painObject->addComponent<eng::Image>().color = {0.8f, 0.0f, 0.0f, 0.4f};
    pain = &painObject->addComponent<PainFade>();
    player->painFadeObj = painObject;
    fadeObject = &world.create("Level Fade");
    fadeImage = &fadeObject->addComponent<eng::Image>();
    fadeObject->addComponent<LevelLoadFade>();
    player->levelLoadFadeObj = fadeObject;
  }

  eng::TouchControls& touch() { return eng::TouchControls::current(); }
  eng::Vec3 feet() const { return walker->transform().position() - eng::kUp * (capsule->height() * 0.5f); }
  /// Runs `seconds` of frames.
  void run(double seconds) { h.seconds(seconds); }
};

}  // namespace player_test
