/*
 * Builds three test scenes on small maps, one for a single soldier, one for a squad under a
 * captain and one for the animated kill camera. Each starts with buildYard, which sets up the map,
 * the cover nodes, the AI controller and the player, then adds its own soldiers or props. A
 * referee object holds probe behaviours that watch the fight through handles and write a log line
 * when something changes. The probes only read the game's state, while SoldierSpotter also steers
 * the view when its button is held.
 */
#include "content/scenes/SoldierTestScene.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/GamePlayTemplate.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/killcam/AnimationEventCallingSystem.h"
#include "game/level/killcam/AnimationEventHandler.h"
#include "game/level/killcam/BulletScript.h"
#include "game/level/killcam/CameraShaking.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/CaptainScript.h"
#include "game/level/soldiers/CommandCenter.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/Dessolve.h"
#include "game/level/soldiers/FormationFollower.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace content {
namespace {

using eng::GameObject;

// Logs each change of the fight once.
class SoldierProbe : public eng::Behaviour {
 public:
  // The body has its own handle beside the soldier's, because the two can disappear at different
  // times and each removal gets its own log line.
  eng::Handle<Marlowen::BaseScript> soldier;
  eng::Handle<GameObject> body;
  eng::Handle<AccessibleObjectsHandler> hub;
  eng::Handle<FPSPlayer> player;

  // Compares the present state with what was last noted and logs the differences. An empty handle
  // counts as a removal only if the object was there in an earlier frame, so a field that was
  // never set logs nothing.
  void update() override {
    if (const Marlowen::BaseScript* s = soldier.get()) {
      once(spotted_, s->engaging, "soldier test: spotted the player");
      once(inCover_, s->inCover, "soldier test: in cover");
      soldierSeen_ = true;
    } else if (soldierSeen_) {
      // Cleared together with the log line, so the removal is reported once and not in each later
      // frame.
      soldierSeen_ = false;
      eng::Log::info("soldier test: soldier removed");
    }
    if (body) {
      bodySeen_ = true;
    } else if (bodySeen_) {
      bodySeen_ = false;
      eng::Log::info("soldier test: body removed");
    }
    // Health is rounded to whole points, so a change that stays within the same rounded value is
    // not logged.
    if (const FPSPlayer* p = player.get()) changed(health_, std::lround(p->hitPoints), "soldier test: player health {}");
    if (const AccessibleObjectsHandler* h = hub.get()) {
      changed(kills_, h->aiDeathCount, "soldier test: kills {}");
      changed(headshots_, h->headShotCount, "soldier test: headshots {}");
    }
  }

 private:
  // The flag latches: once `now` has been true, the line does not come again, even if the state
  // ends and returns.
  static void once(bool& seen, bool now, const char* text) {
    if (now && !seen) eng::Log::info(text);
    seen = seen || now;
  }
  // Minus one means that no value has been read yet, so the first reading is stored without a
  // line. A health that goes 100, 100, 80 logs only "player health 80".
  static void changed(long& last, long now, const char* format) {
    // The format comes in as a parameter, so it cannot be checked at compile time and fmt needs it
    // marked as a runtime format.
    if (last != -1 && now != last) eng::Log::info(fmt::format(fmt::runtime(format), now));
    last = now;
  }

  bool spotted_ = false, inCover_ = false, soldierSeen_ = false, bodySeen_ = false;
  long health_ = -1, kills_ = -1, headshots_ = -1;
};

// "Aim Soldier": while it is held the view follows the head of the nearest
// living soldier, and the look takes over from there.
class SoldierSpotter : public eng::Behaviour {
 public:
  // `look` is the object that gets turned, `camera` the one that must end up pointing at the head;
  // they are separate because the camera has movement of its own below the look.
  eng::Handle<SmoothMouseLook> look;
  eng::Handle<eng::Transform> camera;
  std::vector<eng::Handle<GameObject>> soldiers;

  void update() override {
    // Reports on the previous frame's aiming before doing anything new, so the camera has had one
    // frame to settle.
    if (aimed_) reportSights();
    const eng::TouchControls& touch = eng::TouchControls::current();
    if (!touch.button("Aim Soldier")) return;
    const bool pressed = touch.buttonDown("Aim Soldier");
    // As aim assist does: the gun does not kick the view up while it holds.
    WeaponBehavior::useKickUp = false;
    SmoothMouseLook* l = look.get();
    const eng::Transform* cam = camera.get();
    // A fresh press picks the nearest head again. While the button stays down the same head is
    // followed, unless it has gone, in which case the next nearest takes its place.
    const Marlowen::HitBox* head = pressed || !held_ ? nearestHead() : held_.get();
    if (!l || !cam || !head) return;
    // The search returns a const pointer but the handle holds a non-const type. Nothing here
    // changes the hit box through it.
    held_ = const_cast<Marlowen::HitBox*>(head);
    // Turn the look so the camera itself (with its own jerk and bob) points
    // at the head.
    const eng::Vec3 to = eng::math::normalized(head->transform().position() - cam->position());
    // The shortest turn from the camera's present direction to the head. It is applied on the
    // left, which means in world space, to the look above the camera, so the camera swings by the
    // same turn. If the camera sits away from the look's pivot its position shifts a little, and
    // the next frames correct that while the button is held.
    const eng::Quat turn = eng::math::fromToRotation(cam->forward(), to);
    l->transform().setRotation(turn * l->transform().rotation());
    l->SetCustomVal();
    if (pressed) {
      eng::Log::info("soldier test: aiming at the soldier");
      aimed_ = true;
    }
  }

 private:
  // Returns null when there is no camera or no soldier left to aim at, and the caller then leaves
  // the view alone.
  const Marlowen::HitBox* nearestHead() const {
    const eng::Transform* cam = camera.get();
    const Marlowen::HitBox* best = nullptr;
    float bestDist = 0.0f;
    for (const eng::Handle<GameObject>& h : soldiers) {
      const GameObject* s = h.get();
      const Marlowen::BaseScript* brain = s ? s->getComponent<Marlowen::BaseScript>() : nullptr;
      // An enabled BaseScript is the test for a living soldier; one that is missing or switched
      // off is passed over.
      if (!cam || !brain || !brain->enabled()) continue;
      for (const Marlowen::HitBox* box : s->getComponentsInChildren<Marlowen::HitBox>())
        if (box->isHead) {
          const float d = eng::math::distance(box->transform().position(), cam->position());
          // The test for an empty `best` lets the first head win without a distance to compare
          // with. After that only a strictly nearer one replaces it, so on a tie the earlier
          // soldier stays.
          if (!best || d < bestDist) best = box, bestDist = d;
        }
    }
    return best;
  }
  // What the view's centre rests on, the frame after aiming.
  void reportSights() {
    // Cleared before the ray is cast, so each press gives at most one report, even when the ray
    // hits nothing.
    aimed_ = false;
    const eng::Transform* cam = camera.get();
    eng::RaycastHit hit;
    // The ray looks up to 100 m ahead, skips layer 11 and ignores triggers, so it names the solid
    // object in the centre of the view.
    if (cam && eng::Physics::raycast(cam->position(), cam->forward(), hit, 100.0f, eng::kDefaultRaycastLayers.without(11),
                                     eng::QueryTriggerInteraction::Ignore))
      eng::Log::info("soldier test: sights on " + hit.collider->gameObject().name);
  }
  bool aimed_ = false;
  // Kept when the button is released; the next press replaces it anyway.
  eng::Handle<Marlowen::HitBox> held_;
};

// Logs what the squad does, each change once.
class SquadProbe : public eng::Behaviour {
 public:
  eng::Handle<Marlowen::CommandCenter> zone;
  std::vector<eng::Handle<Marlowen::BaseScript>> soldiers;
  // The fields are lists, one entry for each watched soldier, member, pickup or body. A list may
  // hold empty handles, which update passes over.
  std::vector<eng::Handle<Marlowen::FormationFollower>> members;
  std::vector<eng::Handle<GameObject>> pickups;
  std::vector<eng::Handle<DessolveAnimationScript>> bodies;
  eng::Handle<AccessibleObjectsHandler> hub;

  void update() override {
    if (const Marlowen::CommandCenter* z = zone.get()) {
      // Both tests compare with the state of the last frame, so commanding_ may be updated only
      // after them. A later command is logged again.
      if (z->currentlyCommanding && !commanding_) eng::Log::info("squad test: captain in command");
      if (!z->currentlyCommanding && commanding_) eng::Log::info("squad test: orders over");
      commanding_ = z->currentlyCommanding;
    }
    int flanking = 0, suppressing = 0;
    for (const eng::Handle<Marlowen::FormationFollower>& m : members)
      if (const Marlowen::FormationFollower* f = m.get()) {
        flanking += f->flankBehave ? 1 : 0;
        suppressing += f->suppressBehave ? 1 : 0;
      }
    // Logs when orders first appear, with the counts of that frame. A change from 2 flanking to 3
    // stays silent, and a new line is possible only after both counts have dropped to 0.
    if (flanking + suppressing > 0 && !ordered_)
      eng::Log::info(fmt::format("squad test: {} flanking, {} suppressing", flanking, suppressing));
    ordered_ = flanking + suppressing > 0;
    // The lists are filled after the probe is created, so the flags are sized here. Resizing to
    // the same length in later frames keeps the flags already set.
    covered_.resize(soldiers.size(), false);
    for (size_t i = 0; i < soldiers.size(); ++i)
      if (const Marlowen::BaseScript* b = soldiers[i].get(); b && b->inCover && !covered_[i]) {
        covered_[i] = true;
        eng::Log::info("squad test: " + b->gameObject().name + " in cover");
      }
    dropped_.resize(pickups.size(), false);
    for (size_t i = 0; i < pickups.size(); ++i) {
      const GameObject* p = pickups[i].get();
      // A pickup counts as dropped once it is active and has no parent. While it is carried it
      // hangs below its soldier, so being active is not enough.
      if (!p || dropped_[i] || !p->activeSelf() || p->transform().parent()) continue;
      dropped_[i] = true;
      std::string shown;
      // The name logged is that of the active child model other than "AI Gun"; with several active
      // ones the last wins, and with none the name stays empty.
      for (int c = 0; c < p->transform().childCount(); ++c)
        if (const GameObject& model = p->transform().child(c)->gameObject(); model.activeSelf() && model.name != "AI Gun")
          shown = model.name;
      eng::Log::info("squad test: pickup dropped: " + shown);
    }
    dissolving_.resize(bodies.size(), false);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const DessolveAnimationScript* d = bodies[i].get();
      // The clip value of the body's material rises above 0 when it starts to dissolve. A body
      // without a material yet is looked at again in the next frame.
      if (!d || dissolving_[i] || !d->material || d->material->getFloat(DessolveAnimationScript::kClip) <= 0.0f) continue;
      dissolving_[i] = true;
      eng::Log::info("squad test: a body dissolves");
    }
    // The count starts at 0, so nothing is logged before the first kill. Two kills in one frame
    // give a single line with the new total.
    if (const AccessibleObjectsHandler* h = hub.get(); h && h->aiDeathCount != kills_) {
      kills_ = h->aiDeathCount;
      eng::Log::info(fmt::format("squad test: kills {}", kills_));
    }
  }

 private:
  bool commanding_ = false, ordered_ = false;
  std::vector<bool> covered_, dropped_, dissolving_;
  int kills_ = 0;
};

// Logs the animated kill camera's beats, each once.
class ReelProbe : public eng::Behaviour {
 public:
  eng::Handle<BulletScript> bullet;
  eng::Handle<GameObject> reel;
  eng::Handle<AccessibleObjectsHandler> hub;

  // The beats are tested separately, so the log shows the order in which they really happened and
  // not the order of these lines.
  void update() override {
    if (const BulletScript* b = bullet.get()) {
      // The travel counts only when the bullet has started and its model is visible as well.
      once(travels_, b->startTravel && b->bulletParent && b->bulletParent->activeSelf(), "reel test: the bullet travels");
      once(fast_, b->speed > 1.0f, "reel test: the bullet speeds up");
    }
    // The shake flags are static members, so they are read without a handle to a particular
    // camera.
    once(strong_, CameraShaking::fullSpeedTravel, "reel test: strong shake");
    once(hit_, CameraShaking::hitAI, "reel test: the bullet hit");
    once(slow_, eng::Time::timeScale() < 1.0f, "reel test: slow motion");
    // The handle must still find the reel for this line, so the end is a reel that is switched off
    // and not one that is destroyed.
    if (const GameObject* r = reel.get()) once(ended_, !r->activeSelf(), "reel test: the reel ends");
    // Logs the fixed text "kills 1" as soon as the count is above 0.
    if (const AccessibleObjectsHandler* h = hub.get()) once(killed_, h->aiDeathCount > 0, "reel test: kills 1");
  }

 private:
  static void once(bool& seen, bool now, const char* text) {
    if (now && !seen) eng::Log::info(text);
    seen = seen || now;
  }
  bool travels_ = false, fast_ = false, strong_ = false, hit_ = false, slow_ = false, ended_ = false, killed_ = false;
};

constexpr float kFiringHeight = kCoverFiringHeight;
/// Height above a cover node from which a soldier fires over a waist-high
/// barrier.
constexpr float kOverCoverHeight = 1.6f;
/// Seconds of the animated kill camera's clip, and what its event adds to
/// the bullet's speed.
constexpr float kReelLength = 4.0f;
constexpr float kReelSpeedUp = 8.0f;
/// The player's health in the squad test.
constexpr float kSquadTestPlayerHealth = 5000.0f;

// Turns a missing path into an error that names it, so callers can use the result without a null
// test.
GameObject& findIn(GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error(fmt::format("{}: the gameplay copy has no \"{}\"", kSoldierTestScene, path));
  return t->gameObject();
}

// Returns a reference into the map's own list, so the map has to outlive it.
const eng::MapPoint& first(const eng::Map& map, const char* set) {
  const std::vector<eng::MapPoint>& points = map.points(set);
  if (points.empty()) throw std::runtime_error(fmt::format("{}: the map has no \"{}\"", map.file, set));
  return points.front();
}

}  // namespace

namespace {

// What a test needs after the common setup. The map is owned here, and points taken from it stay
// valid only as long as the yard does. The pointers refer to objects owned by the world.
struct Yard {
  std::optional<eng::Map> map;
  eng::MapBuild built;
  AccessibleObjectsHandler* hub = nullptr;
  FPSPlayer* player = nullptr;
  GameObject* look = nullptr;
  eng::Transform* camera = nullptr;
};

// The map with its cover nodes (firing from the map's firing points beside
// them, or from above where it has none), the registry, and the player as a
// level builds it.
Yard buildYard(eng::World& world, const char* scene, const std::string& mapFile, int soldiers) {
  defineSoldierTemplates(world);
  eng::MapLoad load = eng::Map::load(std::string(QM_CONTENT_DIR) + "/maps/" + mapFile);
  if (!load.map) throw std::runtime_error(load.error);
  Yard y;
  // The map is moved into the yard before it is used, so the build and the points below work on
  // the copy that is kept.
  y.map = std::move(load.map);
  const eng::Map& map = *y.map;
  y.built = map.build(world);

  const std::vector<eng::MapPoint>& firing = map.points("firingPoints");
  // Cover points and firing points are paired by index. With 3 firing points and 5 covers, covers
  // 0 to 2 fire from beside the node and covers 3 and 4 from above it. A map without the group
  // simply gets no cover nodes.
  if (eng::Transform* covers = y.built.root ? y.built.root->transform().find("coverPoints") : nullptr)
    for (int i = 0; i < covers->childCount(); ++i) {
      GameObject& point = covers->child(i)->gameObject();
      point.tag = "Cover";
      Marlowen::CoverNodeScript& node = point.addComponent<Marlowen::CoverNodeScript>();
      if (static_cast<size_t>(i) < firing.size()) {
        // The offset is in the node's own axes: forward, up, right.
        const eng::Vec3 local = eng::math::inverse(point.transform().rotation()) *
                                (firing[static_cast<size_t>(i)].position - point.transform().position());
        // The difference to the firing point was turned into the node's own axes. For a node with
        // yaw 90, a firing point 1 m towards +x lies straight ahead, so the offset is {1,
        // kFiringHeight, 0}. The firing point's own height is not used.
        node.SightNodeOffSet = {local.z, kFiringHeight, local.x};
      } else {
        node.SightNodeOffSet = {0, kOverCoverHeight, 0};
      }
    }
  world.create("AI Controller").addComponent<Marlowen::ControllerScript>();

  const eng::MapPoint& start = first(map, "playerStarts");
  GameObject* copy = world.instantiate(kGamePlayTemplate, start.position, eng::math::euler(0.0f, start.yaw, 0.0f));
  if (!copy) throw std::runtime_error(fmt::format("{}: no gameplay template", scene));
  // The copy is still inactive at this point, so the search has to include inactive children.
  y.hub = copy->getComponentInChildren<AccessibleObjectsHandler>(true);
  y.hub->totalSoldiers = soldiers;
  // Found before the copy wakes: the player's rig then dissolves into the scene.
  y.player = findIn(*copy, "Player Rig/FPS Player").getComponent<FPSPlayer>();
  // These paths are valid only while the rig still hangs below the copy, so they are resolved
  // before setActive.
  y.look = &findIn(*copy, "Player Rig/Camera Look");
  y.camera = &findIn(*copy, "Player Rig/Camera Look/Main Camera").transform();
  copy->setActive(true);
  y.hub->enableHud(true);
  return y;
}

// The position and facing come from the map point. A point's name, if it has one, becomes the
// soldier's name and so appears in the log lines.
GameObject& spawn(eng::World& world, const char* scene, const eng::MapPoint& at) {
  GameObject* soldier = world.instantiate(kSoldierTemplate, at.position, eng::math::euler(0.0f, at.yaw, 0.0f));
  if (!soldier) throw std::runtime_error(fmt::format("{}: no soldier template", scene));
  if (!at.name.empty()) soldier->name = at.name;
  return *soldier;
}

// Gives the children of a map group in their order in the map, which becomes the order of the
// route. A missing group and an empty one are reported alike, since a route without points is no
// use to the captain.
std::vector<eng::Handle<eng::Transform>> route(const Yard& y, const char* set) {
  std::vector<eng::Handle<eng::Transform>> out;
  if (const eng::Transform* group = y.built.root ? y.built.root->transform().find(set) : nullptr)
    for (eng::Transform* point : group->children()) out.emplace_back(point);
  if (out.empty()) throw std::runtime_error(fmt::format("{}: the map has no \"{}\"", y.map->file, set));
  return out;
}

}  // namespace

// The 1 passed to buildYard is the soldier total told to the hub, and it has to match the single
// soldier spawned here.
void buildSoldierTest(eng::World& world) {
  Yard y = buildYard(world, kSoldierTestScene, "soldier_test.json", 1);
  GameObject& soldier = spawn(world, kSoldierTestScene, first(*y.map, "soldierStarts"));

  GameObject& referee = world.create("Soldier Referee");
  SoldierProbe& probe = referee.addComponent<SoldierProbe>();
  probe.soldier = soldier.getComponent<Marlowen::BaseScript>();
  // The body is reached through the soldier's animation script. If either is missing, the probe
  // keeps an empty handle and logs nothing about the body.
  if (const Marlowen::AnimationScript* anim = soldier.getComponent<Marlowen::AnimationScript>())
    if (eng::Transform* b = anim->myAIBodyTransform.get()) probe.body = &b->gameObject();
  probe.hub = y.hub;
  probe.player = y.player;
  SoldierSpotter& spotter = referee.addComponent<SoldierSpotter>();
  spotter.look = y.look->getComponent<SmoothMouseLook>();
  spotter.camera = y.camera;
  spotter.soldiers = {&soldier};
}

// The hub is told of 5 soldiers: the captain and one for each point in "squadStarts". The map
// therefore needs four such points for the total to be right.
void buildSoldierSquadTest(eng::World& world) {
  Yard y = buildYard(world, kSoldierSquadTestScene, "soldier_squad_test.json", 5);
  const std::vector<eng::MapPoint>* squadStarts = &y.map->points("squadStarts");
  // The player stands a squad's fire for the length of the test.
  y.player->maximumHitPoints = kSquadTestPlayerHealth;
  // The current health is set along with the maximum, since raising the maximum alone would leave
  // the player at the old value.
  y.player->hitPoints = kSquadTestPlayerHealth;

  GameObject& captainSoldier = spawn(world, kSoldierSquadTestScene, first(*y.map, "captainStarts"));
  Marlowen::CaptainScript& captain = captainSoldier.addComponent<Marlowen::CaptainScript>();
  // The captain comes first, followed by the members in map order; the probe and the spotter are
  // filled from this list.
  std::vector<GameObject*> all{&captainSoldier};
  GameObject& squad = world.create("Squad");
  Marlowen::SquadMemberSetter& setter = squad.addComponent<Marlowen::SquadMemberSetter>();
  setter.captain = &captain;
  for (const eng::MapPoint& at : *squadStarts) {
    GameObject& member = spawn(world, kSoldierSquadTestScene, at);
    // The follower component is added to each spawned soldier here, so the soldier template itself
    // knows nothing of squads.
    setter.squadMembers.emplace_back(&member.addComponent<Marlowen::FormationFollower>());
    all.push_back(&member);
  }

  // The zone: once the player stands in its own area, the captain sends the
  // squad round the flanks and to the centre barrier.
  GameObject& zoneObject = world.create("Command Zone");
  Marlowen::CommandCenter& zone = zoneObject.addComponent<Marlowen::CommandCenter>();
  const eng::MapPoint& playerStart = first(*y.map, "playerStarts");
  GameObject& defended = world.create("Defended Area");
  // The area lies on the player's own start, so the player is inside it from the beginning and the
  // captain's orders need no walk across the map.
  defended.transform().setPosition(playerStart.position);
  zone.defendingStartingPos = &defended.transform();
  // This is the captain's own transform and not a fixed mark, so the position moves when he does.
  zone.attackingStartingPos = &captainSoldier.transform();
  zone.targetTeams = {0};
  zone.commandTeams = {1};
  // Each name is both the name of the new object and the map group that holds the route's points.
  for (const char* set : {"westRoute", "eastRoute"}) {
    GameObject& o = world.create(set);
    Marlowen::FlankingRoute& r = o.addComponent<Marlowen::FlankingRoute>();
    r.route = route(y, set);
    zone.flankingRoutes.emplace_back(&r);
  }
  zone.suppressingPositions = route(y, "suppressingPositions");

  GameObject& referee = world.create("Squad Referee");
  SquadProbe& probe = referee.addComponent<SquadProbe>();
  probe.zone = &zone;
  probe.hub = y.hub;
  // Copies the handles, so it must come after the loop that adds the members.
  probe.members = setter.squadMembers;
  for (GameObject* s : all) {
    probe.soldiers.emplace_back(s->getComponent<Marlowen::BaseScript>());
    // Looked up now, while the pickup is still a child of its soldier. Once dropped it has no
    // parent and could not be found this way, but the handle still leads to it.
    if (eng::Transform* p = s->transform().find("Pickup")) probe.pickups.emplace_back(&p->gameObject());
    if (eng::Transform* b = s->transform().find("Body"))
      probe.bodies.emplace_back(b->gameObject().getComponent<DessolveAnimationScript>());
  }
  SoldierSpotter& spotter = referee.addComponent<SoldierSpotter>();
  spotter.look = y.look->getComponent<SmoothMouseLook>();
  spotter.camera = y.camera;
  for (GameObject* s : all) spotter.soldiers.emplace_back(s);
}


// The reel's clip: the trigger and the shot, the bullet let go, slow
// motion, the bullet speeding up with the strong shake, the camera let go,
// and the clip's end.
std::shared_ptr<const eng::AnimatorController> reelController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "Kill Reel";
  eng::AnimLayerDef layer;
  // Each event names its method as a string, to be found on the components that share the reel's
  // object. The events stand in order of time, and the shaking and the speed-up share 0.3 so that
  // both fall together. Renaming one of those methods means changing it here too.
  layer.states = {{.name = "Reel",
                   .length = kReelLength,
                   .events = {{.time = 0.02f, .method = "PlayTriggerSound"},
                              {.time = 0.05f, .method = "PlayFireSound"},
                              {.time = 0.06f, .method = "StartBulletTravel"},
                              {.time = 0.1f, .method = "TimeSet", .arg = 0.5f},
                              {.time = 0.3f, .method = "SpeedUpShaking"},
                              {.time = 0.3f, .method = "SpeedUpBullet", .arg = kReelSpeedUp},
                              {.time = 0.5f, .method = "UnparentCam"},
                              {.time = 0.9f, .method = "ActivateLastBullet"},
                              {.time = 0.98f, .method = "LoadSelectedLevel"}}}};
  c->layers = {layer};
  return c;
}

void buildAnimatedKillCameraTest(eng::World& world) {
  Yard y = buildYard(world, kAnimatedKillCameraTestScene, "soldier_test.json", 1);
  GameObject& soldier = spawn(world, kAnimatedKillCameraTestScene, first(*y.map, "soldierStarts"));
  // What the reel's bullet flies to: a small solid mark on the soldier's
  // chest, out of every ray's way.
  GameObject& mark = world.create("Reel Target", &soldier.transform());
  // The mark is a child of the soldier, so the reel's bullet still has a correct goal if he moves.
  // The height is measured from the soldier's origin.
  mark.transform().setLocalPosition({0, 1.3f, 0});
  mark.tag = "actionCamTarget";
  mark.setLayer(eng::Layers::kIgnoreRaycast);
  mark.addComponent<eng::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});

  // The reel, at the player's gun: the bullet carries the clip and its
  // handlers; the camera rides it and shakes.
  const eng::MapPoint& start = first(*y.map, "playerStarts");
  GameObject& reel = world.create("Kill Reel");
  // The offset is added in world axes and does not turn with the player's start yaw.
  reel.transform().setPosition(start.position + eng::Vec3(0.2f, 1.5f, 0.6f));
  reel.setLayer(eng::Layers::kIgnoreRaycast);
  eng::SphereCollider& tip = reel.addComponent<eng::SphereCollider>();
  tip.setRadius(0.05f);
  // The tip is a trigger on a kinematic body: it notices contact with the mark, but is neither
  // pushed by it nor pulled down by gravity, so scripts alone decide its path.
  tip.setTrigger(true);
  reel.addComponent<eng::Rigidbody>().setKinematic(true);
  eng::AudioSource& gunSound = reel.addComponent<eng::AudioSource>();
  gunSound.playOnAwake = false;
  BulletScript& bullet = reel.addComponent<BulletScript>();
  bullet.target = &mark.transform();
  reel.addComponent<AnimationEventHandler>();
  AnimationEventCallingSystem& calls = reel.addComponent<AnimationEventCallingSystem>();
  calls.fireAudioSource = &gunSound;
  calls.triggerClip = eng::AudioClip("reel trigger", 0.2f);
  calls.fireClip = eng::AudioClip("reel shot", 0.6f);
  // The guns and the flash are empty objects; they are there so that the bullet and the event
  // handlers have something to switch and move.
  GameObject& guns = world.create("Reel Guns", &reel.transform());
  GameObject& flash = world.create("Reel Muzzle Flash", &guns.transform());
  calls.fireParticle = &flash;
  bullet.gunsParent = &guns.transform();
  bullet.muzzleFlash = &flash.transform();
  GameObject& model = world.create("Reel Bullet", &reel.transform());
  // The model starts hidden. ReelProbe reports the travel only after it has been switched on.
  model.setActive(false);
  // One object serves as both the bullet's parent and the bullet itself, because the test has no
  // separate holder.
  bullet.bulletParent = &model;
  bullet.bulletObject = &model;
  GameObject& generic = world.create("Generic Bullet", &model.transform());
  GameObject& shell = world.create("Shotgun Bullet", &model.transform());
  bullet.genericBullet = &generic;
  bullet.shotGunBullet = &shell;
  GameObject& tracers = world.create("Reel Tracers", &reel.transform());
  bullet.bulletTracerLines = &tracers;
  GameObject& cam = world.create("Reel Camera", &reel.transform());
  // The offset is local to the reel, so the camera stays beside and behind the bullet until it is
  // let go.
  cam.transform().setLocalPosition({0.3f, 0.1f, -0.8f});
  cam.addComponent<eng::CameraShake>();
  cam.addComponent<CameraShaking>();
  bullet.shakeCam = &cam;
  // Added last, when the handlers, sounds and targets that the clip's events use are all in place.
  reel.addComponent<eng::Animator>(reelController());

  // The probe lives on its own object, so it keeps running after the reel is switched off and can
  // log the end.
  GameObject& referee = world.create("Reel Referee");
  ReelProbe& probe = referee.addComponent<ReelProbe>();
  probe.bullet = &bullet;
  probe.reel = &reel;
  probe.hub = y.hub;
}

}  // namespace content
