/*
 * Builds a practice range and polls it from three behaviours. The builder loads the props file and
 * the map, defines the templates, then instantiates the player copy and the targets, and throws
 * std::runtime_error when a file, a template or a looked-up rig path is missing. RangeStations and
 * RangeGunner turn touch buttons into teleports, shots and throws. RangeProbe shares no calls with
 * them: it holds handles to the same objects, compares their state with the previous update and
 * logs the differences. Handles are used because targets can be destroyed during play.
 */
#include "content/scenes/FiringRangeScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/templates/GamePlayTemplate.h"
#include "content/templates/PoolTemplates.h"
#include "content/templates/RangeProps.h"
#include "content/templates/RangeTemplates.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/Map.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/player/weapons/AmmoPickup.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/GrenadeObject.h"
#include "game/player/weapons/HitResolver.h"
#include "game/player/props/MineExplosion.h"
#include "game/player/npc/NPCRegistry.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponEffects.h"
#include "game/player/weapons/WeaponShotEffects.h"
#include "game/player/weapons/WeaponViewMotion.h"

namespace content {
namespace {

constexpr int kUiLayer = 5;
// Taken out of the shot mask in RangeGunner::fire, so the player's own receiver does not stop the
// camera ray.
constexpr int kBlastReceiverLayer = 12;

// Puts the player at a station when its "Station NAME" control is tapped.
class RangeStations : public eng::Behaviour {
 public:
  // Copied from the map, which is gone once the builder returns. Each name completes a control
  // name, so a point called "Barrel" answers to "Station Barrel".
  std::vector<eng::MapPoint> stations;
  eng::Handle<FPSRigidBodyWalker> walker;

  void update() override {
    const eng::TouchControls& touch = eng::TouchControls::current();
    for (const eng::MapPoint& station : stations)
      if (touch.buttonDown("Station " + station.name)) moveTo(station);
  }

 private:
  void moveTo(const eng::MapPoint& station) {
    FPSRigidBodyWalker* w = walker.get();
    if (!w) return;
    // The station point is raised by half the capsule's height, so a capsule 1.8 high is placed
    // 0.9 above it. Without a capsule the lift is 1.0.
    const float half = w->capsule ? w->capsule->height() * 0.5f : 1.0f;
    w->transform().setPositionAndRotation(station.position + eng::kUp * half, eng::math::euler(0.0f, station.yaw, 0.0f));
    // Speed gathered before the jump would otherwise carry on at the new station.
    w->velocity = eng::Vec3(0);
    eng::Log::info("range: at station " + station.name);
  }
};

// The range's own trigger: the shot ray of the camera, resolved by the
// weapons' hit resolution with the current weapon, and an unpulled grenade
// throw from the pool. It takes no ammunition and knows no fire clock.
class RangeGunner : public eng::Behaviour {
 public:
  eng::Handle<PlayerWeapons> inventory;
  // Default only: the builder overwrites this and throwSpeed from the props file. A fuse of 2.0
  // gives the thrown grenade 2.2 seconds.
  float fuseTime = 2.0f;
  float throwSpeed = 9.0f;

  void update() override {
    const eng::TouchControls& touch = eng::TouchControls::current();
    if (touch.buttonDown("Range Fire")) fire();
    if (touch.buttonDown("Range Throw")) throwGrenade();
  }

 private:
  // Casts one ray from the main camera and resolves its hit at once. Without a current weapon or a
  // main camera the tap does nothing and logs nothing.
  void fire() {
    const PlayerWeapons* weapons = inventory.get();
    WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    const eng::Camera* cam = eng::Camera::main();
    if (!weapon || !cam) return;
    const eng::Transform& view = cam->transform();
    // The player's own layers (body, blast receiver, lean collider) stop no shot.
    eng::LayerMask mask = weapon->bulletMask ? weapon->bulletMask : eng::kDefaultRaycastLayers;
    // The layers are removed after the mask is chosen, so they are left out even when the weapon's
    // own bulletMask contains them.
    mask = mask.without(11).without(kBlastReceiverLayer).without(20);
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(view.position(), view.forward(), hit, weapon->range, mask)) {
      eng::Log::info("range: shot hits nothing");
      return;
    }
    // Logged before the hit is resolved, so this line comes ahead of anything the hit itself
    // causes to be logged.
    eng::Log::info("range: shot hits " + hit.collider->gameObject().name);
    // Reset once per shot and not inside the loop, so the count is not cleared between the pellets
    // of one shot.
    weapon->hitCount = 0;
    // The pellets share the single ray, with no spread: a projectileCount of 8 resolves the same
    // hit eight times.
    for (int pellet = 0; pellet < weapon->projectileCount; ++pellet)
      HitResolver::HitObject(*weapon, hit, view.forward(), false);
  }

  void throwGrenade() {
    BrelObjectPool* pool = BrelObjectPool::instance.get();
    const eng::Camera* cam = eng::Camera::main();
    if (!pool || !cam) return;
    const eng::Transform& view = cam->transform();
    // Spawned half a unit ahead of the camera, along the view.
    eng::GameObject* grenade =
        pool->SpawnPooledObj(pool::kGrenadeSlot, view.position() + view.forward() * 0.5f, view.rotation());
    // The pool can return null, in which case the throw is dropped and only logged.
    if (!grenade) {
      eng::Log::info("range: no grenade to throw");
      return;
    }
    if (eng::Rigidbody* body = grenade->getComponent<eng::Rigidbody>()) {
      // Pooled copies are reused, so motion left from an earlier flight is cleared before the new
      // push is added.
      body->setVelocity(eng::Vec3(0));
      body->setAngularVelocity(eng::Vec3(0));
      // VelocityChange ignores mass, so throwSpeed is a real speed. At 9 with a level view the
      // grenade leaves at 9 forward and 2.25 up.
      body->addForce((view.forward() + eng::kUp * 0.25f) * throwSpeed, eng::ForceMode::VelocityChange);
    }
    // An unpulled throw: the whole fuse and the 0.2 s of the release.
    if (GrenadeObject* fuse = grenade->getComponent<GrenadeObject>()) fuse->fuseTimeAmt = fuseTime + 0.2f;
    eng::Log::info("range: grenade thrown");
  }
};

// Logs what changes on the range, each change once, for scenarios to expect.
class RangeProbe : public eng::Behaviour {
 public:
  struct Breakable {
    std::string name;
    eng::Handle<BreakableObject> prop;
    // Selects the log text: a witness reports the damage it took, other props report the hit
    // points they have left.
    bool witness = false;
  };
  // The index of an entry is part of its key in values_ and seen_, so entries must not be
  // reordered or removed while the probe runs.
  std::vector<Breakable> breakables;
  eng::Handle<ExplosiveObject> barrel;
  eng::Handle<MineExplosion> mine;
  eng::Handle<AppleFall> apple;
  eng::Handle<CharacterDamage> character;
  eng::Handle<Marlowen::HealthScript> soldier;
  eng::Handle<FPSPlayer> player;
  eng::Handle<PlayerWeapons> inventory;
  eng::Handle<WeaponEffects> effects;
  eng::Handle<BrelObjectPool> pool;
  /// The impact effects, each logged when it bursts.
  std::vector<eng::Handle<eng::ParticleSystem>> impacts;

  // Polls the handles in turn. An empty handle is skipped, except where a seen flag shows that the
  // object existed before, which is logged once as its removal.
  void update() override {
    // True during the first update only. That pass records starting values without logging, so the
    // state the scene begins with is not reported as a change.
    quiet_ = first_;
    first_ = false;
    for (size_t i = 0; i < breakables.size(); ++i) watchBreakable(i);
    if (const ExplosiveObject* b = barrel.get()) {
      // Overkill is clamped, so hit points of -15 are logged as 0, and further hits below zero
      // cause no more lines.
      noteValue("barrel hit points", std::lround(std::max(0.0f, b->hitPoints)), "range: Barrel hit points {}");
      note("barrel", b->detonated ? 1 : 0, "range: Barrel detonated");
      barrelSeen_ = true;
    } else if (barrelSeen_) {
      barrelSeen_ = false;
      eng::Log::info("range: Barrel cleared away");
    }
    if (const MineExplosion* m = mine.get()) note("mine", m->detonated ? 1 : 0, "range: Mine went off");
    if (const AppleFall* a = apple.get())
      if (const eng::Rigidbody* body = a->getComponent<eng::Rigidbody>())
        note("apple", body->useGravity() ? 1 : 0, "range: Apple falls");
    if (const CharacterDamage* c = character.get()) {
      noteValue("character", std::lround(std::max(0.0f, c->hitPoints)), "range: Package Character health {}");
      characterSeen_ = true;
    } else if (characterSeen_) {
      characterSeen_ = false;
      eng::Log::info("range: Package Character died");
    }
    if (const Marlowen::HealthScript* s = soldier.get()) {
      noteValue("soldier", std::lround(std::max(0.0f, s->health)), "range: Soldier health {}");
      note("soldier dead", s->isdead ? 1 : 0, "range: Soldier died");
    }
    if (const FPSPlayer* p = player.get()) noteValue("player", std::lround(p->hitPoints), "range: player health {}");
    if (const PlayerWeapons* w = inventory.get())
      if (const WeaponBehavior* gun = w->CurrentWeaponBehaviorComponent.get()) {
        if (gun->gameObject().name != holding_ && !quiet_) eng::Log::info("range: holding " + gun->gameObject().name);
        holding_ = gun->gameObject().name;
        // The key carries the gun's name, so swapping guns does not count as a change of reserve.
        // The doubled braces survive this format call as a single pair, which noteValue fills with
        // the number.
        noteValue("reserve " + gun->gameObject().name, gun->ammo,
                  fmt::format("range: {} reserve {{}}", gun->gameObject().name));
      }
    watchGrenades();
    for (const eng::Handle<eng::ParticleSystem>& impact : impacts) {
      const eng::ParticleSystem* ps = impact.get();
      if (!ps) continue;
      // A new effect starts at 0 here, so its first burst counts as a rise.
      int& last = impactParticles_[ps];
      if (ps->particleCount() > last && !quiet_) eng::Log::info("range: impact " + ps->gameObject().name);
      // Stored on a fall as well. With counts of 0, 12, 5 and 17 the rises to 12 and to 17 are
      // logged; without storing the 5, a later burst smaller than 12 would be missed.
      last = ps->particleCount();
    }
    if (const WeaponEffects* fx = effects.get()) {
      const eng::GameObject* mark = fx->refToSelectedBulletMark.get();
      if (mark && mark != lastMark_ && mark->transform().parent() && !quiet_)
        eng::Log::info("range: bullet mark on " + mark->transform().parent()->gameObject().name);
      // Updated even when nothing was logged, so a mark already selected at the first update is
      // not reported later.
      lastMark_ = mark;
    }
  }

 private:
  // Tracks one prop through seen_: absent or 0 means not met yet, 1 means present, 2 means its
  // removal has been logged. The last step keeps the message from repeating each frame.
  void watchBreakable(size_t i) {
    Breakable& b = breakables[i];
    const std::string key = "breakable " + std::to_string(i);
    if (const BreakableObject* prop = b.prop.get()) {
      if (b.witness) {
        // Counted down from 1000: a witness at 940 hit points logs "took 60".
        noteValue(key, std::lround(1000.0f - prop->hitPoints), "range: " + b.name + " took {}");
      } else {
        noteValue(key, std::lround(std::max(0.0f, prop->hitPoints)), "range: " + b.name + " hit points {}");
      }
      note(key + " broken", prop->broken ? 1 : 0, "range: " + b.name + " broke");
      seen_[key] = 1;
    } else if (seen_[key] == 1) {
      seen_[key] = 2;
      eng::Log::info("range: " + b.name + " cleared away");
    }
  }

  // Counts the pool's grenades whose detonated flag is set and logs when the count rises. Two
  // going off between polls give one line.
  void watchGrenades() {
    const BrelObjectPool* p = pool.get();
    // The registry may not reach the grenade slot yet, and indexing it then would be out of range.
    if (!p || p->objRegistry.size() <= static_cast<size_t>(pool::kGrenadeSlot)) return;
    int detonated = 0;
    for (const auto& copy : p->objRegistry[static_cast<size_t>(pool::kGrenadeSlot)].pooledObjs)
      if (const eng::GameObject* g = copy.get())
        if (const ExplosiveObject* e = g->getComponent<ExplosiveObject>(); e && e->detonated) ++detonated;
    if (detonated > grenadesGoneOff_ && !quiet_) eng::Log::info("range: grenade went off");
    // The count is also stored when it drops, so going from 1 to 0 is silent and the next rise to
    // 1 is logged again.
    grenadesGoneOff_ = detonated;
  }

  // For flags: logs fixed text when a value changes to non-zero. A flag already set when first
  // seen is only recorded, and a return to 0 is stored silently.
  void note(const std::string& key, long value, const std::string& text) {
    // try_emplace leaves an existing entry alone, so the old value is still there to compare with.
    auto [it, fresh] = values_.try_emplace(key, value);
    if (fresh || it->second == value) return;
    it->second = value;
    if (value && !quiet_) eng::Log::info(text);
  }
  // For numbers: logs changes in either direction. The format is assembled at run time and needs
  // one pair of braces for the value, so "Soldier health {}" going from 1000 to 975 prints 975.
  void noteValue(const std::string& key, long value, const std::string& format) {
    auto [it, fresh] = values_.try_emplace(key, value);
    if (fresh || it->second == value) return;
    it->second = value;
    if (!quiet_) eng::Log::info(fmt::format(fmt::runtime(format), value));
  }

  bool first_ = true;
  bool quiet_ = true;
  bool barrelSeen_ = false;
  bool characterSeen_ = false;
  int grenadesGoneOff_ = 0;
  std::string holding_;
  std::map<std::string, long> values_;
  std::map<std::string, int> seen_;
  std::map<const eng::ParticleSystem*, int> impactParticles_;
  // Used for comparison only and not dereferenced, like the pointer keys of impactParticles_.
  const eng::GameObject* lastMark_ = nullptr;
};

// Instantiates without rotation and throws if the template is unknown, so callers can use the
// reference directly. A null name keeps the one the instance came with.
eng::GameObject& place(eng::World& world, const char* templ, eng::Vec3 at, const char* name = nullptr) {
  eng::GameObject* o = world.instantiate(templ, at, eng::kIdentity);
  if (!o) throw std::runtime_error(fmt::format("firing range: no template \"{}\"", templ));
  if (name) o->name = name;
  return *o;
}

eng::GameObject& findIn(eng::GameObject& root, const char* path) {
  eng::Transform* t = root.transform().find(path);
  if (!t) throw std::runtime_error(fmt::format("firing range: the player rig has no \"{}\"", path));
  return t->gameObject();
}

}  // namespace

void buildFiringRange(eng::World& world) {
  const std::string propsFile = std::string(QM_CONTENT_DIR) + "/data/range_props.json";
  RangePropsLoad props = RangeProps::load(propsFile);
  if (!props.props) throw std::runtime_error(props.error);
  // The templates must be defined before the place calls below, which look them up by name.
  defineRangeTemplates(world, *props.props);
  defineSoldierTemplates(world);

  const std::string mapFile = std::string(QM_CONTENT_DIR) + "/maps/firing_range.json";
  eng::MapLoad load = eng::Map::load(mapFile);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  map.build(world);

  // The gameplay template, as a level builds it: the player with every gun
  // and full reserves, the weapons' effects, pool and masks, and the hub the
  // weapons read (the range has no level of its own: no kill counts, no
  // slow-motion kills).
  const std::vector<eng::MapPoint>& stations = map.points("stations");
  // The player starts at the first station in the map, or at the origin if it lists none.
  const eng::Vec3 start = stations.empty() ? eng::Vec3(0) : stations.front().position;
  eng::GameObject* copy = world.instantiate(kGamePlayTemplate, start, eng::kIdentity);
  if (!copy) throw std::runtime_error("firing range: no gameplay template");
  eng::GameObject& body = findIn(*copy, "Player Rig/FPS Player");
  eng::GameObject& weapons = findIn(*copy, "Player Rig/Weapons");
  // Every effect shows, as on the strongest phones.
  if (deviceinfo* tier = copy->getComponentInChildren<deviceinfo>(true)) {
    // Set before the copy is activated below, so components that wake then already find the
    // simulated tier.
    tier->simulateAndTest = true;
    tier->deviceLevelSimulation = 9;
  }
  AccessibleObjectsHandler& hub = *copy->getComponentInChildren<AccessibleObjectsHandler>(true);
  hub.thereShouldBeSlomo = false;
  BrelObjectPool& pool = *copy->getComponentInChildren<BrelObjectPool>(true);
  copy->setActive(true);
  hub.enableHud(true);
  if (PlayerWeapons* inventory = weapons.getComponent<PlayerWeapons>()) inventory->GiveAllWeaponsAndAmmo();
  // Every gun is owned, so the swap control cycles through all of them.
  hub.unlockedGuns.clear();
  // Holds gun indices counted from 0, so three keys would give 0, 1 and 2.
  for (size_t gun = 0; gun < PrefKeys::gunKeys.size(); ++gun) hub.unlockedGuns.push_back(static_cast<int>(gun));

  // The lanes.
  RangeProbe& probe = world.create("Range Probe").addComponent<RangeProbe>();
  // Places a prop and registers it with the probe under the same name that its log lines use.
  auto breakable = [&](const char* templ, eng::Vec3 at, const char* name, bool witness) {
    eng::GameObject& o = place(world, templ, at, name);
    probe.breakables.push_back({name, o.getComponent<BreakableObject>(), witness});
  };
  breakable(range::kCrate, {0, 1.2f, 8}, "Crate", false);
  probe.barrel = place(world, range::kBarrel, {12, 1.2f, 6}).getComponent<ExplosiveObject>();
  // The two witnesses stand 3.5 to either side of the barrel at x 12, so they compare its blast at
  // equal distances.
  breakable(range::kWitness, {8.5f, 1.2f, 6}, "Witness West", true);
  breakable(range::kWitness, {15.5f, 1.2f, 6}, "Witness East", true);
  probe.apple = place(world, range::kApple, {12, 3.4f, 8}).getComponent<AppleFall>();
  breakable(range::kWitness, {26, 1.2f, 9}, "Grenade Target", true);
  probe.mine = place(world, range::kMine, {27.5f, 0.3f, 6}).getComponent<MineExplosion>();
  // Kept as a reference because the pick-up button below binds to this box.
  eng::GameObject& ammo = place(world, range::kAmmoBox, {38.6f, 0.3f, 1.5f});
  probe.character = place(world, range::kCharacter, {48, 0, 10}).getComponent<CharacterDamage>();
  // A soldier standing still with its brain and gun asleep, and the health
  // of ten, so a shot shows what it takes off and the shotgun's instant kill
  // shows as a kill.
  eng::GameObject& soldier = place(world, kSoldierTemplate, {70, 1.0f, 4}, "Range Soldier");
  soldier.transform().setRotation(eng::math::euler(0.0f, 180.0f, 0.0f));
  // With the agent, brain and gun disabled, the soldier neither walks nor fires, and its health is
  // the thing to watch.
  if (eng::NavMeshAgent* agent = soldier.getComponent<eng::NavMeshAgent>()) agent->setEnabled(false);
  if (Marlowen::BaseScript* brain = soldier.getComponent<Marlowen::BaseScript>()) brain->setEnabled(false);
  if (Marlowen::GunScript* gun = soldier.getComponent<Marlowen::GunScript>()) gun->setEnabled(false);
  Marlowen::HealthScript& soldierHealth = *soldier.getComponent<Marlowen::HealthScript>();
  soldierHealth.health = 1000.0f;
  probe.soldier = &soldierHealth;

  // The ammunition box's pick-up binding: a HUD button.
  eng::GameObject& canvas = world.create("Range Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  eng::GameObject& pickUp = world.create("Pick Up Ammo", &canvas.transform());
  pickUp.setLayer(kUiLayer);
  eng::RectTransform& rect = pickUp.addComponent<eng::RectTransform>();
  rect.setSizeDelta({220, 90});
  rect.setAnchoredPosition({0, -300});
  pickUp.addComponent<eng::Image>().sprite = "pickup_button";
  // Bound by method name, so the string has to match the name AmmoPickup registers.
  pickUp.addComponent<eng::Button>().onClick.bind(*ammo.getComponent<AmmoPickup>(), "PickUpItem");

  eng::GameObject& officer = world.create("Range Officer");
  RangeStations& teleport = officer.addComponent<RangeStations>();
  teleport.stations = stations;
  teleport.walker = body.getComponent<FPSRigidBodyWalker>();
  RangeGunner& gunner = officer.addComponent<RangeGunner>();
  gunner.inventory = weapons.getComponent<PlayerWeapons>();
  gunner.fuseTime = props.props->fuseTime;
  gunner.throwSpeed = props.props->throwSpeed;

  probe.player = body.getComponent<FPSPlayer>();
  probe.inventory = gunner.inventory;
  probe.effects = weapons.getComponent<WeaponEffects>();
  // Gathers the particle system of each impact effect; the probe logs them under their objects'
  // names.
  for (eng::GameObject* impact : {probe.effects->stoneImpact.get(), probe.effects->dirtImpact.get(),
                                  probe.effects->metalImpact.get(), probe.effects->woodImpact.get(),
                                  probe.effects->waterImpact.get(), probe.effects->fleshImpact.get(),
                                  probe.effects->glassImpact.get(), probe.effects->characterImpact.get()})
    probe.impacts.emplace_back(impact->getComponent<eng::ParticleSystem>());
  probe.pool = &pool;
}

}  // namespace content
