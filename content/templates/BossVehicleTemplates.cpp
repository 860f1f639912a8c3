// The ground vehicles of boss mode.
#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "game/boss/enemies/VehicleTargets.h"

namespace content {

using eng::GameObject;
using eng::World;
using boss_parts::root;
using boss_parts::targetBody;

void defineBossVehicleTemplates(World& world, const BossTuning& t) {
  world.defineTemplate(kJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kJeep);
    JeepShot& jeep = targetBody<JeepShot>(w, o, "Jeep", {2.0f, 2.0f, 4.0f}, t.jeep);
    jeep.jeep = &o;
    return o;
  });
  world.defineTemplate(kTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kTank);
    Level_4Tank& tank = targetBody<Level_4Tank>(w, o, "4Tank", {3.2f, 2.2f, 6.0f}, t.tank);
    tank.Level4Tank = &o;
    return o;
  });
  world.defineTemplate(kMiniTank, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kMiniTank);
    targetBody<MiniTank>(w, o, "MiniTank", {2.2f, 1.5f, 3.5f}, t.miniTank).jeep = &o;
    return o;
  });
  world.defineTemplate(kStarJeep, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kStarJeep);
    targetBody<JeepShot2>(w, o, "StarJeep", {2.0f, 1.6f, 4.0f}, t.starJeep).jeep = &o;
    return o;
  });
}

}  // namespace content
