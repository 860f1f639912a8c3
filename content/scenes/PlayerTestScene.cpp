/*
 * Builds a small test level from a JSON map plus trigger volumes, spawns the player rig at the
 * first start point and hangs two behaviours on one probe object. One moves the player when a
 * start control goes down; the other compares the player's state with what it noted last and logs
 * the differences. Both reach the player through handles filled at the end of the build and do
 * nothing while these are empty, so a rig without the expected child gives a scene with no
 * teleports and no probe lines.
 */
#include "content/scenes/PlayerTestScene.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/templates/PlayerRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/Map.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/player/body/DamageZone.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InstantDeathCollider.h"
#include "game/player/body/Ladder.h"
#include "game/player/body/MovePlayerAndCamera.h"
#include "game/player/body/WaterZone.h"

namespace content {
namespace {

// Puts the player at a lane's start when its "Start NAME" control is tapped.
class PlayerTestStarts : public eng::Behaviour {
 public:
  // A copy of the map's points, so update does not depend on how long the map loaded in
  // buildPlayerTest lives.
  std::vector<eng::MapPoint> starts;
  eng::Handle<FPSRigidBodyWalker> walker;

  void update() override {
    const eng::TouchControls& touch = eng::TouchControls::current();
    for (const eng::MapPoint& start : starts) {
      if (touch.buttonDown("Start " + start.name)) moveTo(start);
    }
  }

 private:
  void moveTo(const eng::MapPoint& start) {
    FPSRigidBodyWalker* w = walker.get();
    if (!w) return;
    // The transform sits at the capsule's middle, so half the height goes on top of the start
    // point to put the feet on it: a 2 m capsule is raised by 1 m.
    const float half = w->capsule ? w->capsule->height() * 0.5f : 1.0f;
    w->transform().setPositionAndRotation(start.position + eng::kUp * half, eng::math::euler(0.0f, start.yaw, 0.0f));
    // Speed from before the jump, such as a fall, would otherwise carry on in the new lane.
    w->velocity = eng::Vec3(0);
    eng::Log::info("probe: start " + start.name);
  }
};

// Logs what the player does, each change once, for scenarios to expect.
class PlayerTestProbe : public eng::Behaviour {
 public:
  eng::Handle<FPSRigidBodyWalker> walker;
  eng::Handle<FPSPlayer> player;

  void update() override {
    const FPSRigidBodyWalker* w = walker.get();
    const FPSPlayer* p = player.get();
    // Returning before first_ is cleared keeps the quiet frame for the first one that has both
    // components.
    if (!w || !p) return;
    // The first frame only takes the state in: lines report changes.
    quiet_ = first_;
    first_ = false;
    note(health_, std::lround(p->hitPoints), "probe: health {}");
    // Prone is tested first, so it wins when both flags are set.
    note(stance_, w->prone ? "prone" : w->crouched ? "crouched" : "standing", "probe: stance {}");
    note(sprint_, w->canRun ? "sprinting" : "not sprinting", "probe: {}");
    note(stamina_, w->staminaDepleted ? "empty" : "ready", "probe: stamina {}");
    note(lean_, w->leanAmt > 0.5f ? "right" : w->leanAmt < -0.5f ? "left" : "none", "probe: lean {}");
    note(water_, w->holdingBreath ? "under water" : w->swimming ? "swimming" : w->inWater ? "wading" : "dry",
         "probe: {}");
    note(ladder_, w->climbing ? "climbing" : "not climbing", "probe: {}");

    const eng::Vec3 pos = w->transform().position();
    const float height = w->capsule ? w->capsule->height() : 0.0f;
    // A capsule height is reported once it has settled.
    if (std::abs(height - lastHeight_) < 1e-4f) {
      note(capsule_, fmt::format("{:.2f}", height), "probe: capsule {}");
    }
    // Starts at -1, so the first frame fails the settled test and a starting height is logged from
    // the second frame on.
    lastHeight_ = height;
    // The 5 cm allowance keeps feet resting just under a whole metre from flickering: 2.97 gives
    // 3, and -0.03 gives 0 instead of -1.
    note(feet_, static_cast<long>(std::floor(pos.y - height * 0.5f + 0.05f)), "probe: feet at y {}");
    const float step = eng::math::magnitude(eng::Vec3(pos.x - last_.x, 0.0f, pos.z - last_.z));
    // A move to another lane's start is not walking.
    if (w->moving && step < 1.0f) {
      walked_ += step;
      note(metres_, static_cast<long>(std::floor(walked_)), "probe: walked {} m");
    }
    // Updated after a rejected step too, so the distance goes on from the new place.
    last_ = pos;
  }

 private:
  template <class T, class V>
  void note(T& last, const V& now, const char* format) {
    // Converting to T first compares text by content, where two char pointers would compare by
    // address.
    if (last == T(now)) return;
    last = T(now);
    if (!quiet_) eng::Log::info(fmt::format(fmt::runtime(format), now));
  }

  bool first_ = true;
  bool quiet_ = true;

  long health_ = -1;
  std::string stance_, sprint_, stamina_, lean_, water_, ladder_, capsule_;
  long feet_ = -1000;
  long metres_ = 0;
  float walked_ = 0.0f;
  float lastHeight_ = -1.0f;
  eng::Vec3 last_{0};
};

eng::GameObject& volume(eng::World& world, const char* name, eng::Vec3 center, eng::Vec3 size) {
  eng::GameObject& o = world.create(name);
  o.transform().setPosition(center);
  eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
  box.setSize(size);
  box.setTrigger(true);
  return o;
}

}  // namespace

void buildPlayerTest(eng::World& world) {
  const std::string file = std::string(QM_CONTENT_DIR) + "/maps/player_test.json";
  eng::MapLoad load = eng::Map::load(file);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  map.build(world);

  // The trigger volumes of the lanes.
  volume(world, "Ladder Volume", {32, 2.6f, 3.7f}, {1.2f, 5.2f, 0.8f}).addComponent<Ladder>();
  // The water spans y from -3 to -0.3.
  volume(world, "Pool Water", {40, -1.65f, 7}, {4, 2.7f, 6}).addComponent<WaterZone>();
  volume(world, "Damage Zone", {48, 1, 6}, {3, 2, 3}).addComponent<DamageZone>();
  volume(world, "Kill Plane", {24, -20, 8}, {200, 2, 200}).addComponent<InstantDeathCollider>();

  const std::vector<eng::MapPoint>& starts = map.points("playerStarts");
  // A map without start points puts the rig at the origin.
  const eng::Vec3 first = starts.empty() ? eng::Vec3(0) : starts.front().position;
  eng::GameObject* rig = world.instantiate(kPlayerRigTemplate, first, eng::kIdentity);
  eng::GameObject* body = nullptr;
  if (eng::Transform* t = rig ? rig->transform().find("FPS Player") : nullptr) body = &t->gameObject();

  // The placement keys (Insert, Delete, End): the mark is 6 m down the
  // first lane and the cinema camera looks over the lanes from behind
  // (both authored for this project).
  eng::GameObject& mark = world.create("Move Pos");
  mark.transform().setPosition(first + eng::Vec3(0, 1, 6));
  eng::GameObject& cinema = world.create("Cinema Camera");
  cinema.transform().setPositionAndRotation({24, 12, -12}, eng::math::euler(30.0f, 0.0f, 0.0f));
  MovePlayerAndCamera& placement = world.create("Placement").addComponent<MovePlayerAndCamera>();
  placement.movePos = &mark.transform();
  placement.cinemaCamera = &cinema;

  eng::GameObject& probe = world.create("Player Test Probe");
  PlayerTestStarts& teleport = probe.addComponent<PlayerTestStarts>();
  teleport.starts = starts;
  PlayerTestProbe& log = probe.addComponent<PlayerTestProbe>();
  if (body) {
    teleport.walker = log.walker = body->getComponent<FPSRigidBodyWalker>();
    log.player = body->getComponent<FPSPlayer>();
  }
}

}  // namespace content
