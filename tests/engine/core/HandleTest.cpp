/*
 * Handles to objects and components are followed through the destruction of their targets, which
 * takes effect when a frame is run; after that they must read as empty instead of dangling. One of
 * them is a static field that a behaviour fills with itself on waking.
 */
#include <gtest/gtest.h>

#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

class Manager : public Behaviour {
 public:
  static inline Handle<Manager> instance;
  void awake() override { instance = this; }
};

TEST(Handle, reads_empty_once_target_is_destroyed_and_slot_reuse_does_not_revive_it) {
  SimHarness h;
  GameObject& a = h.world().create("A");
  Handle<GameObject> ha(&a);
  Handle<Transform> ht(&a.transform());
  h.world().destroy(&a);
  h.frames(1);
  EXPECT_FALSE(ha);
  // Destroying the object also empties a handle to one of its components.
  EXPECT_FALSE(ht);
  EXPECT_EQ(ha.get(), nullptr);
  // A new object may take the freed slot; the old handle must stay empty.
  for (int i = 0; i < 4; ++i) h.world().create("B");
  EXPECT_FALSE(ha);
}

TEST(Handle, static_instance_field_empties_with_its_object) {
  SimHarness h;
  GameObject& o = h.world().create("Manager");
  o.addComponent<Manager>();
  // Already set, because addComponent runs awake before it returns.
  ASSERT_TRUE(Manager::instance);
  EXPECT_EQ(Manager::instance->name(), "Manager");
  h.world().destroy(&o);
  h.frames(1);
  EXPECT_FALSE(Manager::instance);
  EXPECT_TRUE(Manager::instance == nullptr);
}

TEST(Handle, converts_from_derived_to_base) {
  SimHarness h;
  Manager& m = h.world().create("M").addComponent<Manager>();
  Handle<Manager> hm(&m);
  Handle<Behaviour> hb = hm;
  EXPECT_EQ(hb.get(), &m);
}

}  // namespace
}  // namespace eng::test
