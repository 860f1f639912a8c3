#include "content/scenes/SoldierTestScene.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/GamePlayTemplate.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace content {
namespace {

using eng::GameObject;

// Logs each change of the fight once.
class SoldierProbe : public eng::Behaviour {
 public:
  eng::Handle<Marlowen::BaseScript> soldier;
  eng::Handle<GameObject> body;
  eng::Handle<AccessibleObjectsHandler> hub;
  eng::Handle<FPSPlayer> player;

  void update() override {
    if (const Marlowen::BaseScript* s = soldier.get()) {
      once(spotted_, s->engaging, "soldier test: spotted the player");
      once(inCover_, s->inCover, "soldier test: in cover");
      soldierSeen_ = true;
    } else if (soldierSeen_) {
      soldierSeen_ = false;
      eng::Log::info("soldier test: soldier removed");
    }
    if (body) {
      bodySeen_ = true;
    } else if (bodySeen_) {
      bodySeen_ = false;
      eng::Log::info("soldier test: body removed");
    }
    if (const FPSPlayer* p = player.get()) changed(health_, std::lround(p->hitPoints), "soldier test: player health {}");
    if (const AccessibleObjectsHandler* h = hub.get()) {
      changed(kills_, h->aiDeathCount, "soldier test: kills {}");
      changed(headshots_, h->headShotCount, "soldier test: headshots {}");
    }
  }

 private:
  static void once(bool& seen, bool now, const char* text) {
    if (now && !seen) eng::Log::info(text);
    seen = seen || now;
  }
  static void changed(long& last, long now, const char* format) {
    if (last != -1 && now != last) eng::Log::info(fmt::format(fmt::runtime(format), now));
    last = now;
  }

  bool spotted_ = false, inCover_ = false, soldierSeen_ = false, bodySeen_ = false;
  long health_ = -1, kills_ = -1, headshots_ = -1;
};

// "Aim Soldier": while it is held the view follows the soldier's head, and
// the look takes over from there.
class SoldierSpotter : public eng::Behaviour {
 public:
  eng::Handle<SmoothMouseLook> look;
  eng::Handle<eng::Transform> camera;
  eng::Handle<GameObject> soldier;

  void update() override {
    if (aimed_) reportSights();
    const eng::TouchControls& touch = eng::TouchControls::current();
    if (!touch.button("Aim Soldier")) return;
    const bool pressed = touch.buttonDown("Aim Soldier");
    // As aim assist does: the gun does not kick the view up while it holds.
    WeaponBehavior::useKickUp = false;
    SmoothMouseLook* l = look.get();
    const eng::Transform* cam = camera.get();
    const GameObject* s = soldier.get();
    if (!l || !cam || !s) return;
    for (const Marlowen::HitBox* box : s->getComponentsInChildren<Marlowen::HitBox>())
      if (box->isHead) {
        // Turn the look so the camera itself (with its own jerk and bob)
        // points at the head.
        const eng::Vec3 to = eng::math::normalized(box->transform().position() - cam->position());
        const eng::Quat turn = eng::math::fromToRotation(cam->forward(), to);
        l->transform().setRotation(turn * l->transform().rotation());
        l->SetCustomVal();
        if (pressed) {
          eng::Log::info("soldier test: aiming at the soldier");
          aimed_ = true;
        }
      }
  }

 private:
  // What the view's centre rests on, the frame after aiming.
  void reportSights() {
    aimed_ = false;
    const eng::Transform* cam = camera.get();
    eng::RaycastHit hit;
    if (cam && eng::Physics::raycast(cam->position(), cam->forward(), hit, 100.0f, eng::kDefaultRaycastLayers.without(11),
                                     eng::QueryTriggerInteraction::Ignore))
      eng::Log::info("soldier test: sights on " + hit.collider->gameObject().name);
  }
  bool aimed_ = false;
};

/// Height above a cover's firing spot from which a soldier sees over it.
constexpr float kFiringHeight = 1.0f;

GameObject& findIn(GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error(fmt::format("{}: the gameplay copy has no \"{}\"", kSoldierTestScene, path));
  return t->gameObject();
}

const eng::MapPoint& first(const eng::Map& map, const char* set) {
  const std::vector<eng::MapPoint>& points = map.points(set);
  if (points.empty()) throw std::runtime_error(fmt::format("{}: the map has no \"{}\"", map.file, set));
  return points.front();
}

}  // namespace

void buildSoldierTest(eng::World& world) {
  defineSoldierTemplates(world);
  eng::MapLoad load = eng::Map::load(std::string(QM_CONTENT_DIR) + "/maps/soldier_test.json");
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  const eng::MapBuild built = map.build(world);

  // The cover nodes, each firing from its spot beside the cover at a
  // soldier's chest height; then the registry, which collects them.
  const std::vector<eng::MapPoint>& firing = map.points("firingPoints");
  if (eng::Transform* covers = built.root ? built.root->transform().find("coverPoints") : nullptr)
    for (int i = 0; i < covers->childCount(); ++i) {
      GameObject& point = covers->child(i)->gameObject();
      point.tag = "Cover";
      Marlowen::CoverNodeScript& node = point.addComponent<Marlowen::CoverNodeScript>();
      if (static_cast<size_t>(i) < firing.size()) {
        // The offset is in the node's own axes: forward, up, right.
        const eng::Vec3 local = eng::math::inverse(point.transform().rotation()) *
                                (firing[static_cast<size_t>(i)].position - point.transform().position());
        node.SightNodeOffSet = {local.z, kFiringHeight, local.x};
      }
    }
  world.create("AI Controller").addComponent<Marlowen::ControllerScript>();

  // The player, as a level builds it, facing the yard; the level has one soldier.
  const eng::MapPoint& start = first(map, "playerStarts");
  GameObject* copy = world.instantiate(kGamePlayTemplate, start.position, eng::math::euler(0.0f, start.yaw, 0.0f));
  if (!copy) throw std::runtime_error(fmt::format("{}: no gameplay template", kSoldierTestScene));
  AccessibleObjectsHandler& hub = *copy->getComponentInChildren<AccessibleObjectsHandler>(true);
  hub.totalSoldiers = 1;
  // Found before the copy wakes: the player's rig then dissolves into the scene.
  FPSPlayer* player = findIn(*copy, "Player Rig/FPS Player").getComponent<FPSPlayer>();
  GameObject& look = findIn(*copy, "Player Rig/Camera Look");
  eng::Transform& camera = findIn(*copy, "Player Rig/Camera Look/Main Camera").transform();
  copy->setActive(true);
  hub.enableHud(true);

  const eng::MapPoint& post = first(map, "soldierStarts");
  GameObject* soldier = world.instantiate(kSoldierTemplate, post.position, eng::math::euler(0.0f, post.yaw, 0.0f));
  if (!soldier) throw std::runtime_error(fmt::format("{}: no soldier template", kSoldierTestScene));

  GameObject& referee = world.create("Soldier Referee");
  SoldierProbe& probe = referee.addComponent<SoldierProbe>();
  probe.soldier = soldier->getComponent<Marlowen::BaseScript>();
  if (const Marlowen::AnimationScript* anim = soldier->getComponent<Marlowen::AnimationScript>())
    if (eng::Transform* b = anim->myAIBodyTransform.get()) probe.body = &b->gameObject();
  probe.hub = &hub;
  probe.player = player;
  SoldierSpotter& spotter = referee.addComponent<SoldierSpotter>();
  spotter.look = look.getComponent<SmoothMouseLook>();
  spotter.camera = &camera;
  spotter.soldier = soldier;
}

}  // namespace content
