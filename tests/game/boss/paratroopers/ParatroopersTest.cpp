// The drop aircraft and the paratroopers' parachute rigs: the drop of six,
// the path events that answer to the aircraft's name, the canopy that slows
// the world's gravity, and the canopy's single drop at the landing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"
#include "game/boss/paratroopers/Character.h"
#include "game/boss/paratroopers/DemoController.h"
#include "game/boss/paratroopers/ParachuteController.h"
#include "game/boss/paratroopers/parashot_Enemy_Aircraft.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/ScriptableObj.h"
#include "tests/game/boss/BossFixture.h"
#include "tests/support/SimHarness.h"

namespace {

// Covers a jump from the aircraft's door to the dropped canopy, with two separate fixtures. Drop
// registers a bare paratrooper template and sets up aircraft that create copies of it, so those
// tests count objects by this name and note when they appear. Rig builds one parachutist with its
// canopy by hand, and those tests step through the opening, the change of gravity, the drop and
// the removal by running the clock. Timed events are checked on either side of the moment they are
// due.
constexpr const char* kTrooper = "Test Paratrooper";

// The members are initialised in the order they are declared, and each object is created through
// the world reference, so the harness and the world have to stay first.
struct Drop {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& crosshair = w.create("Crosshair");
  eng::Transform& aim = w.create("Aim").transform();
  eng::Transform& door = w.create("Door").transform();

  Drop() {
    eng::Log::clear();
    w.defineTemplate(kTrooper, [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create(kTrooper);
      // The template comes out hidden, so a paratrooper found active in the world was switched on
      // by the aircraft that dropped it.
      o.setActive(false);
      o.tag = "Enemy";
      o.addComponent<AiControllor>();
      return o;
    });
    door.setPosition({3, 20, 5});
  }
  std::shared_ptr<const ScriptableObj> table() const {
    auto t = std::make_shared<ScriptableObj>();
    // The table is indexed by kind, so it needs a slot for each kind even though only the
    // paratrooper's is filled.
    t->aiVehicles.assign(ScriptableObj::kKinds, std::string());
    t->aiVehicles[ScriptableObj::Paratrooper] = kTrooper;
    return t;
  }
  parashot_Enemy_Aircraft& aircraft(const char* name) {
    eng::GameObject& plane = w.create(name);
    parashot_Enemy_Aircraft& a = plane.addComponent<parashot_Enemy_Aircraft>();
    a.ParashotEnemySpawnpoint = &door;
    a.ScriptableObj = table();
    a.player = &aim;
    a.redcrosshair = &crosshair;
    return a;
  }
  int troopers() { return boss_test::countNamed(w, kTrooper); }
};

TEST(parashot_Enemy_Aircraft, one_drop_yields_six_paratroopers_a_fifth_of_a_second_apart_the_first_after_a_fifth) {
  Drop d;
  parashot_Enemy_Aircraft& plane = d.aircraft("Aircraft_1");
  d.h.frames(1);
  plane.EnableAiVehical();
  const float start = eng::Time::unscaledTime();
  std::vector<float> appeared;
  // The loop runs one frame at a time to catch the moment each paratrooper appears. The last is
  // due at 1.2 s, and the frames after that would reveal a seventh.
  for (int frame = 0; frame < 180; ++frame) {
    const int before = d.troopers();
    d.h.frames(1);
    // If several appeared in one frame, each would get its own entry with the same time, so the
    // size of the list is still the number of paratroopers.
    for (int i = before; i < d.troopers(); ++i) appeared.push_back(eng::Time::unscaledTime() - start);
  }
  ASSERT_EQ(appeared.size(), 6u);
  for (size_t i = 0; i < appeared.size(); ++i)
    EXPECT_NEAR(appeared[i], 0.2f * static_cast<float>(i + 1), 1.5f / 60.0f) << "paratrooper " << i + 1;
  // Each comes out of the door, shown, with the aircraft's aim point and marker.
  for (const eng::Transform* t : d.w.findObjectsOfType<eng::Transform>()) {
    if (t->gameObject().name != kTrooper) continue;
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_NEAR(t->position().y, 20.0f, 1e-3f);
    const AiControllor* soldier = t->gameObject().getComponent<AiControllor>();
    EXPECT_EQ(soldier->Player.get(), &d.aim);
    EXPECT_EQ(soldier->crosshair.get(), &d.crosshair);
  }
  // A second drop started while another runs drops six more beside it.
  plane.EnableAiVehical();
  // Half a second in, the second drop is still under way. The total must reach 6 + 6 + 6 = 18, so
  // the new call neither cancels nor is swallowed by the running one.
  d.h.seconds(0.5);
  plane.EnableAiVehical();
  d.h.seconds(2.0);
  EXPECT_EQ(d.troopers(), 18);
}

TEST(parashot_Enemy_Aircraft, its_path_events_drop_only_from_the_aircraft_of_their_name) {
  struct Case {
    const char* name;
    int fromFirst;   // EnableAiVehical
    int fromSecond;  // EnableAiVehical1
  };
  // Each of the two events answers to one aircraft name, and Aircraft_2 answers to neither. A
  // fresh scene for each pair of name and method keeps the counts apart.
  for (const Case& c : {Case{"Aircraft_1", 6, 0}, Case{"Aircraft", 0, 6}, Case{"Aircraft_2", 0, 0}}) {
    for (const char* method : {"EnableAiVehical", "EnableAiVehical1"}) {
      Drop d;
      parashot_Enemy_Aircraft& plane = d.aircraft(c.name);
      eng::SplinePath& path = d.w.create("Path").addComponent<eng::SplinePath>();
      path.waypoints = {{-20, 20, 0}, {0, 20, 0}, {20, 20, 0}};
      eng::SplineMover& mover = plane.gameObject().addComponent<eng::SplineMover>();
      mover.speed = 20.0f;
      mover.events(1).bind(plane, method);
      mover.setPath(&path);
      // The path is 40 units long and takes 2 s at a speed of 20. A drop needs another 1.2 s, so
      // it is complete within 4 s wherever on the path the event fires.
      d.h.seconds(4.0);
      const int expected = std::string(method) == "EnableAiVehical" ? c.fromFirst : c.fromSecond;
      EXPECT_EQ(d.troopers(), expected) << c.name << " " << method;
    }
  }
}

TEST(parashot_Enemy_Aircraft, an_aircraft_without_a_paratrooper_in_its_table_logs_each_drop_it_cannot_make) {
  Drop d;
  parashot_Enemy_Aircraft& plane = d.aircraft("Aircraft_1");
  plane.ScriptableObj = nullptr;
  d.h.frames(1);
  plane.EnableAiVehical();
  d.h.seconds(2.0);
  EXPECT_EQ(d.troopers(), 0);
  // One line for each of the six paratroopers, so the drop goes through all its steps instead of
  // giving up at the first failure.
  EXPECT_EQ(boss_test::logCount("has no paratrooper or no drop point"), 6);
}

// A rig as the paratrooper template builds it: the body (physics body,
// Character, DemoController) and its canopy child with both stages.
struct Rig {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& body = w.create("Paratrooper");
  eng::Rigidbody* fall = nullptr;
  Character* character = nullptr;
  DemoController* rig = nullptr;
  ParachuteController* canopy = nullptr;
  eng::Cloth* cloth = nullptr;
  eng::SkinnedMeshRenderer* stage1 = nullptr;
  eng::SkinnedMeshRenderer* stage2 = nullptr;

  // Everything is put together before the first frame runs, so the components find their children
  // and links in place when they start. Without a Character the rig's link to it stays null.
  explicit Rig(bool withCharacter = true) {
    eng::Log::clear();
    body.transform().setPosition({0, 200, 0});
    body.addComponent<eng::CapsuleCollider>();
    fall = &body.addComponent<eng::Rigidbody>();
    fall->setConstraints(eng::RigidbodyConstraints::FreezeRotation);
    if (withCharacter) character = &body.addComponent<Character>();
    eng::GameObject& c = w.create("Parachute", &body.transform());
    c.transform().setLocalPosition({0, 2.5f, 0});
    // While attached, the canopy's body is kinematic and not moved by forces; the drop is what
    // releases it.
    c.addComponent<eng::Rigidbody>().setKinematic(true);
    eng::GameObject& mesh = w.create("mesh", &c.transform());
    stage1 = &w.create("mesh_Stage1", &mesh.transform()).addComponent<eng::SkinnedMeshRenderer>();
    eng::GameObject& open = w.create("mesh_Stage2", &mesh.transform());
    stage2 = &open.addComponent<eng::SkinnedMeshRenderer>();
    cloth = &open.addComponent<eng::Cloth>();
    eng::SphereCollider& zone = w.create("collider", &c.transform()).addComponent<eng::SphereCollider>();
    zone.setTrigger(true);
    canopy = &c.addComponent<ParachuteController>();
    rig = &body.addComponent<DemoController>();
    rig->character = character;
    rig->parachute = canopy;
  }
};

/// Measures the fall of a free body over one second: its acceleration, m/s².
float fallAcceleration(eng::test::SimHarness& h, eng::Rigidbody& free) {
  // The change in speed over one second equals the average acceleration, and any speed gained
  // earlier cancels out. This holds only while the body touches nothing, so it needs plenty of
  // height.
  h.frames(1);
  const float v0 = free.velocity().y;
  h.seconds(1.0);
  return free.velocity().y - v0;
}

TEST(ParachuteController, once_the_first_canopy_opens_a_free_body_falls_at_three_and_a_half_also_after_the_landing) {
  Rig r;
  eng::GameObject& crate = r.w.create("Crate");
  // Far to the side and high up, so the crate meets neither the rig nor anything below during both
  // measurements.
  crate.transform().setPosition({30, 500, 0});
  crate.addComponent<eng::BoxCollider>();
  eng::Rigidbody& free = crate.addComponent<eng::Rigidbody>();
  r.h.frames(1);
  EXPECT_FALSE(r.stage1->enabled());
  EXPECT_FALSE(r.stage2->enabled());
  EXPECT_FLOAT_EQ(r.cloth->damping, 0.7f);
  EXPECT_EQ(r.cloth->externalAcceleration, eng::Vec3(0, 70, 0));
  r.h.seconds(0.5);  // opened at 0.2 s: the first stage shows
  EXPECT_TRUE(r.canopy->opened);
  EXPECT_TRUE(r.stage1->enabled());
  // The first stage shows, but gravity is still the default: the slowdown belongs to the full
  // opening at about 1.2 s, not to the first sign of the canopy.
  EXPECT_EQ(eng::Physics::gravity(), eng::Physics::kDefaultGravity);
  r.h.seconds(0.8);  // a second after opening: the open canopy and the slow world
  EXPECT_FALSE(r.stage1->enabled());
  EXPECT_TRUE(r.stage2->enabled());
  EXPECT_EQ(eng::Physics::gravity(), eng::Vec3(0, -3.5f, 0));
  // Gravity is shared by the whole world, so a crate that has nothing to do with the parachute
  // slows down as well.
  EXPECT_NEAR(fallAcceleration(r.h, free), -3.5f, 0.05f);
  EXPECT_FLOAT_EQ(r.cloth->damping, 0.4f);
  r.rig->DropParachute();
  EXPECT_FALSE(r.character->_isParachutePlugged);
  EXPECT_NEAR(fallAcceleration(r.h, free), -3.5f, 0.05f) << "nothing sets the gravity back while the scene lasts";
}

TEST(ParachuteController, a_second_drop_changes_nothing) {
  Rig r;
  // Long enough for the canopy to be fully open, which takes about 1.2 s, before it is dropped.
  r.h.seconds(2.5);
  r.rig->DropParachute();
  EXPECT_TRUE(r.canopy->dropped);
  EXPECT_EQ(r.canopy->transform().parent(), nullptr);
  eng::Rigidbody* canopyBody = r.canopy->rBody.get();
  ASSERT_NE(canopyBody, nullptr);
  EXPECT_FALSE(canopyBody->isKinematic());
  EXPECT_EQ(r.cloth->externalAcceleration, eng::Vec3(0, -10, 0));
  EXPECT_EQ(boss_test::logCount("Drop Parashoot"), 1);
  // Put the canopy back as if it had never dropped; a second drop must leave it so.
  r.canopy->transform().setParent(&r.body.transform(), true);
  canopyBody->setKinematic(true);
  // Neither the closed canopy's 0.7 nor the open one's 0.4, so a second drop that set the damping
  // again would be noticed.
  r.cloth->damping = 0.9f;
  r.h.frames(1);
  // Called on the canopy itself and not through the rig, so it is the canopy's own once-only check
  // that has to hold.
  r.canopy->Drop();
  EXPECT_EQ(r.canopy->transform().parent(), &r.body.transform());
  EXPECT_TRUE(canopyBody->isKinematic());
  EXPECT_FLOAT_EQ(r.cloth->damping, 0.9f);
  EXPECT_EQ(boss_test::logCount("Drop Parashoot"), 1);
  // The first drop's removal still comes, 3 s after it.
  const eng::Handle<eng::GameObject> gone(&r.canopy->gameObject());
  r.h.seconds(3.1);
  EXPECT_FALSE(gone);
}

TEST(DemoController, the_rig_drifts_to_one_side_a_third_of_a_second_after_the_jump_unless_told_not_to) {
  for (bool drift : {true, false}) {
    Rig r;
    // Set before the first frame, so the choice is in place when the rig starts.
    r.rig->randomInitPosition = drift;
    r.h.frames(1);
    EXPECT_EQ(r.canopy->transform().parent(), &r.body.transform());
    // With the frame already run this is about 0.27 s, just short of the push at 0.3 s. The next
    // step goes on to about 0.42 s.
    r.h.seconds(0.25);
    EXPECT_NEAR(r.fall->velocity().x, 0.0f, 1e-3f) << "not before 0.3 s";
    r.h.seconds(0.15);
    // One physics step of the push, whatever the body's mass.
    const float push = DemoController::kDriftAcceleration * eng::Time::fixedDeltaTime();
    EXPECT_NEAR(std::abs(r.fall->velocity().x), drift ? push : 0.0f, 0.05f) << (drift ? "drifting" : "told not to");
  }
}

TEST(ParachuteController, a_canopy_whose_root_has_no_body_does_not_open) {
  // This rig still has its Rigidbody; what it lacks is the Character. That is the body the canopy
  // looks for before it opens.
  Rig r(false);
  r.h.seconds(2.5);
  EXPECT_FALSE(r.canopy->opened);
  EXPECT_FALSE(r.stage1->enabled());
  EXPECT_EQ(eng::Physics::gravity(), eng::Physics::kDefaultGravity);
  EXPECT_EQ(boss_test::logCount("has no body on its root: it cannot open"), 1);
}

TEST(ParachuteController, the_cloth_takes_the_capsules_of_exactly_its_layer_that_touch_the_canopy) {
  Rig r;
  r.canopy->colliderLayerMask = eng::LayerMask::layer(8);
  r.h.frames(1);
  struct Case {
    int layer;
    bool capsule;
    bool taken;
  };
  std::vector<eng::Handle<eng::Collider>> made;
  // One row meets both conditions, and each of the others breaks just one: the wrong layer, or a
  // box in place of a capsule.
  for (const Case& c : {Case{8, true, true}, Case{0, true, false}, Case{8, false, false}}) {
    eng::GameObject& o = r.w.create("Toucher");
    o.setLayer(c.layer);
    eng::Collider* collider = c.capsule ? static_cast<eng::Collider*>(&o.addComponent<eng::CapsuleCollider>())
                                        : static_cast<eng::Collider*>(&o.addComponent<eng::BoxCollider>());
    // The trigger events are called directly, so the objects need not really touch the canopy and
    // no physics step is involved.
    r.canopy->onTriggerEnter(*collider);
    made.emplace_back(collider);
    const bool taken = !r.canopy->colliderList.empty() && r.canopy->colliderList.back().get() == collider;
    EXPECT_EQ(taken, c.taken) << "layer " << c.layer << (c.capsule ? " capsule" : " box");
  }
  ASSERT_EQ(r.canopy->colliderList.size(), 1u);
  // A mask of two layers matches nothing.
  r.canopy->colliderLayerMask = eng::LayerMask((1u << 8) | (1u << 0));
  // The mask has to equal the object's single layer bit, not merely contain it: bits 8 and 0
  // together are 0x101, while layer 8 alone is 0x100, so the capsule is turned away.
  eng::GameObject& other = r.w.create("Another");
  other.setLayer(8);
  r.canopy->onTriggerEnter(other.addComponent<eng::CapsuleCollider>());
  EXPECT_EQ(r.canopy->colliderList.size(), 1u);
  // A capsule that leaves goes off the list; the drop hands the list to the cloth.
  r.canopy->onTriggerExit(*made[0].get());
  EXPECT_TRUE(r.canopy->colliderList.empty());
  // The single-layer mask is put back first, or the capsule would be refused a second time and the
  // drop would have nothing to hand over.
  r.canopy->colliderLayerMask = eng::LayerMask::layer(8);
  r.canopy->onTriggerEnter(*made[0].get());
  r.rig->DropParachute();
  ASSERT_EQ(r.cloth->capsuleColliders.size(), 1u);
  EXPECT_EQ(r.cloth->capsuleColliders[0].get(), made[0].get());
}

TEST(Character, clamp_angle_wraps_one_turn_then_clamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // One turn is added below -360 or taken off above 360, and then the limits apply: -400 becomes
  // -40 and 400 becomes 40. 200 is within a turn, so it is clamped to 90; wrapping it to -160
  // would have given -90.
  for (const Case& c : {Case{-400, -90, 90, -40}, Case{400, -90, 90, 40}, Case{200, -90, 90, 90},
                        Case{-200, -90, 90, -90}, Case{30, -90, 90, 30}})
    EXPECT_FLOAT_EQ(Character::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

}  // namespace
