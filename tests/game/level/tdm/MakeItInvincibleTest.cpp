/*
 * Follows the protection through the layers it sets: protected objects move to the ignore-raycast
 * layer and return when their time is up. A soldier carries the component on its root and its hit
 * boxes change layer, while the player's body changes its own. The fixture's countdown object
 * holds a soldier's time back.
 */
#include "game/level/tdm/MakeItInvincible.h"

#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "game/level/soldiers/HitBox.h"
#include "tests/game/level/tdm/TdmFixture.h"

namespace {

using tdm_test::TdmFixture;
constexpr int kIgnore = eng::Layers::kIgnoreRaycast;

struct Soldier {
  eng::GameObject* root;
  eng::GameObject* head;
  eng::GameObject* chest;
};

Soldier soldier(TdmFixture& f, bool isEnemy) {
  eng::World& w = f.h.world();
  eng::World::BuildScope scope(w);
  eng::GameObject& root = w.create("Soldier");
  eng::GameObject& head = w.create("Head", &root.transform());
  head.addComponent<Marlowen::HitBox>();
  eng::GameObject& chest = w.create("Chest", &root.transform());
  chest.addComponent<Marlowen::HitBox>();
  // The chest starts on 9 and the root on 0, so a chest that ends on 0 shows that the root's layer
  // was used and not its own.
  chest.setLayer(9);
  root.addComponent<MakeItInvincible>().isEnemy = isEnemy;
  return {&root, &head, &chest};
}

TEST(MakeItInvincible, protection_counts_only_after_the_countdown_then_restores_the_root_s_layer) {
  struct Case {
    bool isEnemy;
    double protectedFor;
  };
  for (const Case c : {Case{true, 4.0}, Case{false, 5.5}}) {
    TdmFixture f;
    f.start();
    f.countDown->setActive(true);
    const Soldier s = soldier(f, c.isEnemy);
    f.h.frames(1);
    EXPECT_EQ(s.head->layer(), kIgnore);
    EXPECT_EQ(s.chest->layer(), kIgnore);
    f.h.seconds(2.0);
    // The time runs from here. An enemy's 4 s are still on at 3.85 s and over at 4.15 s; had the 2
    // s of countdown counted, it would be free well before the first check.
    f.countDown->setActive(false);
    f.h.seconds(c.protectedFor - 0.15);
    EXPECT_EQ(s.head->layer(), kIgnore) << c.isEnemy;
    f.h.seconds(0.3);
    // Both boxes come back on the root's layer 0, where the shots look.
    EXPECT_EQ(s.head->layer(), 0) << c.isEnemy;
    EXPECT_EQ(s.chest->layer(), 0) << c.isEnemy;
  }
}

TEST(MakeItInvincible, the_player_is_protected_whole_and_a_new_start_restarts_from_its_own_layer) {
  TdmFixture f;
  f.start();
  eng::GameObject& body = f.h.world().create("Player Body");
  body.setLayer(11);
  MakeItInvincible& protection = body.addComponent<MakeItInvincible>();
  protection.isPlayer = true;
  protection.startProtection();
  EXPECT_EQ(body.layer(), kIgnore);
  EXPECT_FLOAT_EQ(MakeItInvincible::playerUndessolveTime, 5.0f);
  f.h.seconds(3.0);
  // The body is on the ignore layer at this moment, so the start must not take that as the layer
  // to restore. The time begins again too: still protected 5.3 s later, back on 11 at 5.7 s.
  protection.startProtection();  // a respawn while still protected
  f.h.seconds(5.3);
  EXPECT_EQ(body.layer(), kIgnore);
  f.h.seconds(0.4);
  EXPECT_EQ(body.layer(), 11);
  EXPECT_FLOAT_EQ(MakeItInvincible::playerUndessolveTime, 0.0f);
}

TEST(MakeItInvincible, outside_team_deathmatch_nothing_changes) {
  TdmFixture f;
  // The fixture's constructor selects mode 2, so the mode has to be changed after it and before
  // the soldier is made.
  LevelSelectionHandlerV2::modeSelected = 1;
  const Soldier s = soldier(f, false);
  f.h.frames(2);
  EXPECT_EQ(s.head->layer(), 0);
  EXPECT_EQ(s.chest->layer(), 9);
}

}  // namespace
