// The placement keys: Insert puts the player at the mark with its heading,
// Delete hands the camera to the cinema camera, End does both; nothing in
// the level's first 0.2 s.

#include "game/player/body/MovePlayerAndCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/DeviceInput.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::Rig;

// Adds a mark, a cinema camera and the mover to the player rig. The mark is about 7 m from the
// player's start, so a placement cannot be mistaken for ordinary movement.
struct Placement : Rig {
  MovePlayerAndCamera* mover = nullptr;
  eng::GameObject* mark = nullptr;
  eng::GameObject* cinema = nullptr;
  Placement() {
    eng::World::BuildScope scope(world);
    mark = &world.create("Move Pos");
    mark->transform().setPosition({6, 1, 4});
    // A negative pitch looks up. The look stores the pitch with the opposite sign, so -20 here
    // becomes a rotationY of 20.
    mark->transform().setRotation(eng::math::euler(-20.0f, 90.0f, 0.0f));
    cinema = &world.create("Cinema Camera");
    cinema->transform().setPosition({0, 10, -10});
    mover = &world.create("Placement").addComponent<MovePlayerAndCamera>();
    mover->movePos = &mark->transform();
    mover->cinemaCamera = cinema;
  }
  // Taps the key and runs two frames, so the results can be read as soon as it returns.
  void key(const char* name) {
    eng::DeviceInput::current().tapKey(name);
    h.frames(2);
  }
};

TEST(MovePlayerAndCamera, insert_places_the_player_at_the_mark_with_its_heading_and_stops_it) {
  Placement p;
  // Gets past the first 0.2 s, in which the keys are ignored. The walk that follows gives the
  // player a speed for the placement to stop.
  p.run(0.3);
  p.touch().setAxis("Joystick Move Y", 1.0f);
  p.run(0.2);
  p.touch().setAxis("Joystick Move Y", 0.0f);
  p.key("insert");
  EXPECT_NEAR(p.walker->transform().position().x, 6.0f, 0.05f);
  EXPECT_NEAR(p.walker->transform().position().z, 4.0f, 0.05f);
  EXPECT_NEAR(p.look->rotationX, 90.0f, 1e-3f);
  EXPECT_NEAR(p.look->rotationY, 20.0f, 1e-3f) << "pitched up 20 degrees";
  // The key comes at about 0.5 s, so a time above 0.4 must have been stamped by the placement.
  EXPECT_GT(p.look->playerMovedTime, 0.4f);
  EXPECT_GT(p.camera->getComponent<CameraControl>()->movingTime, 0.4f);
  // Leaves out the vertical speed, because the player may still be dropping onto the floor.
  EXPECT_LT(eng::math::magnitude(eng::Vec3(p.walker->velocity.x, 0, p.walker->velocity.z)), 0.5f);
  EXPECT_EQ(p.camera->transform().parent(), &p.look->transform()) << "Insert keeps the camera on the rig";
}

TEST(MovePlayerAndCamera, keys_in_the_first_fifth_of_a_second_do_nothing_and_end_does_both) {
  Placement p;
  // Pressed at time zero, and its two frames end at about 0.03 s, well inside the ignored span.
  p.key("end");
  EXPECT_GT(eng::math::distance(p.walker->transform().position(), {6, 1, 4}), 3.0f);
  EXPECT_EQ(p.camera->transform().parent(), &p.look->transform());
  p.run(0.3);
  p.key("end");
  EXPECT_NEAR(p.walker->transform().position().x, 6.0f, 0.05f);
  EXPECT_EQ(p.camera->transform().parent(), &p.cinema->transform());
  EXPECT_NEAR(eng::math::distance(p.camera->transform().position(), {0, 10, -10}), 0.0f, 1e-3f);
}

}  // namespace
