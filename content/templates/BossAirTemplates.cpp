// The helicopters of boss mode.
#include "content/templates/BossTemplateParts.h"
#include "content/templates/BossTemplates.h"
#include "game/boss/enemies/HeliTargets.h"

namespace content {

using eng::GameObject;
using eng::World;
using boss_parts::root;
using boss_parts::targetBody;

void defineBossAirTemplates(World& world, const BossTuning& t) {
  // The helicopters hover where they come in, over the field before the posts.
  world.defineTemplate(kDropHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kDropHelicopter, {12.0f, 9.0f, 26.0f});
    Helli_Parashot_Enemy& heli = targetBody<Helli_Parashot_Enemy>(w, o, "ParashotHeli", {3.0f, 2.5f, 8.0f}, t.dropHelicopter);
    heli.jeep = &o;
    heli.setEnabled(false);  // the director switches it on
    return o;
  });
  world.defineTemplate(kFireHelicopter, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kFireHelicopter, {-12.0f, 11.0f, 30.0f});
    Helli_Fire& heli = targetBody<Helli_Fire>(w, o, "Heli5", {3.0f, 2.5f, 8.0f}, t.fireHelicopter);
    heli.jeep = &w.create("Rotor", &o.transform());
    return o;
  });
  world.defineTemplate(kHeliWithSoldiers, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kHeliWithSoldiers, {0.0f, 10.0f, 32.0f});
    targetBody<Helli_With_Enemies>(w, o, "HeliEnemy", {3.0f, 2.5f, 8.0f}, t.heliWithSoldiers).jeep = &o;
    return o;
  });
  // The surprise helicopter rises before the post it is made at.
  world.defineTemplate(kSurpriseHelicopterTemplate, [t](World& w) -> GameObject& {
    GameObject& o = root(w, kSurpriseHelicopterTemplate);
    GameObject& heli = w.create("Helicopter", &o.transform());
    heli.transform().setLocalPosition({0.0f, 7.0f, 24.0f});
    targetBody<Helli_With_Enemies>(w, heli, "HeliEnemy", {3.0f, 2.5f, 8.0f}, t.surpriseHelicopter).jeep = &heli;
    return o;
  });
}

}  // namespace content
