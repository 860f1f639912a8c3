#pragma once
// The camera rig of aim assist: a look object at the origin facing +z with
// the target choice, the assist turn and the look, a main camera under it,
// and aim points placed by the test.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/player/body/AimAssistTarget.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/body/SelectTarget.h"
#include "game/player/body/SmoothMouseLook.h"
#include "tests/support/SimHarness.h"

namespace qm::test {

struct AimAssistRigFixture {
  eng::test::SimHarness h;
  eng::World& world = h.world();
  eng::GameObject* rig = nullptr;
  SmoothMouseLook* look = nullptr;
  SelectTarget* chooser = nullptr;
  LookAtEnemy* assist = nullptr;

  /// With `lookRuns` the look component runs each frame; otherwise it is
  /// switched off and the test sets its deltas.
  explicit AimAssistRigFixture(bool lookRuns = false) {
    eng::World::BuildScope scope(world);
    rig = &world.create("Camera Look");
    look = &rig->addComponent<SmoothMouseLook>();
    look->setEnabled(lookRuns);
    chooser = &rig->addComponent<SelectTarget>();
    chooser->AimDirection = 0.5f;
    assist = &rig->addComponent<LookAtEnemy>();
    assist->sml = look;
    eng::GameObject& cam = world.create("Main Camera", &rig->transform());
    cam.tag = "MainCamera";
    cam.addComponent<eng::Camera>();
  }

  /// An aim point at `yawDeg` right of straight ahead, `distance` away, at
  /// height `height`.
  eng::GameObject& point(float yawDeg, float distance, bool head, float height = 0.0f, std::string name = "Aim Point") {
    eng::World::BuildScope scope(world);
    eng::GameObject& o = world.create(std::move(name));
    const float a = yawDeg * eng::math::kDeg2Rad;
    o.transform().setPosition({std::sin(a) * distance, height, std::cos(a) * distance});
    o.addComponent<AimAssistTarget>().isHead = head;
    return o;
  }

  float yaw() const { return eng::math::deltaAngle(0.0f, rig->transform().eulerAngles().y); }
  float pitch() const { return eng::math::deltaAngle(0.0f, rig->transform().eulerAngles().x); }
};

}  // namespace qm::test
