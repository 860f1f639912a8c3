/*
 * Drives particle systems through simulated time and checks what they hold and report. Each test
 * makes a SimHarness, sets up a system in its world, then mixes calls on the system with
 * h.seconds(), which ages the particles and moves the cycle on. Playing outlasts emitting: a
 * system whose emission has ended still counts as playing until its last particle dies, and its
 * stop action waits for that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// A system that does not play by itself: emission only when asked.
ParticleSystem& idleSystem(World& w) {
  // Holds back the component's awakening until the scope closes, so playOnAwake is already false
  // when it is read. Without a scope addComponent() starts the system at once, as the "Fire" test
  // below shows.
  World::BuildScope scope(w);
  ParticleSystem& ps = w.create("Sparks").addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.startLifetime = 1.0f;
  return ps;
}

TEST(ParticleSystem, emitted_particles_die_after_their_lifetime) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  ps.emit(12);
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_FALSE(ps.isPlaying());
  h.seconds(0.9);
  EXPECT_EQ(ps.particleCount(), 12);
  h.seconds(0.2);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, particles_fly_at_start_speed_along_the_forward_axis) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  // With no spread the particle flies exactly along forward, so x = 1 + 6 * 0.5 = 4 after half a
  // second. World space makes the stored position include the system's own offset of 1.
  ps.shapeAngle = 0.0f;
  ps.startSpeed = 6.0f;
  ps.simulationSpace = ParticleSpace::World;
  ps.transform().setPosition({1, 0, 0});
  ps.transform().setEulerAngles({0, 90, 0});  // forward is +x
  ps.emit(1);
  h.seconds(0.5);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_NEAR(ps.particles()[0].position.x, 4.0f, 0.05f);
  ps.translateParticles({-1, 0, 0});
  EXPECT_NEAR(ps.particles()[0].position.x, 3.0f, 0.05f);
}

TEST(ParticleSystem, a_cycle_emits_its_rate_and_bursts_then_stops_and_runs_its_stop_action) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  ps.loop = false;
  ps.duration = 1.0f;
  ps.rateOverTime = 10.0f;
  ps.bursts = {{0.5f, 5}};
  // Longer than the emitting phase, so no particle dies while the counts are taken.
  ps.startLifetime = 10.0f;
  int stops = 0;
  ps.stopAction = ParticleStopAction::Callback;
  ps.onStopped = [&] { ++stops; };
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  // 10 per second for 0.75 s gives 7.5, and only whole particles appear.
  h.seconds(0.75);
  EXPECT_EQ(ps.particleCount(), 7 + 5);  // the rate so far, and the burst at 0.5 s
  h.seconds(0.5);
  EXPECT_EQ(ps.particleCount(), 10 + 5);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // its particles still live
  EXPECT_EQ(stops, 0);
  // The clock reaches 11.25 s. The last particle, born by 1 s, is dead by 11 s, which lets the
  // callback run.
  h.seconds(10.0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(stops, 1);
}

TEST(ParticleSystem, a_looping_system_fires_its_burst_each_cycle) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  ps.rateOverTime = 0.0f;
  ps.duration = 1.0f;
  ps.startLifetime = 10.0f;
  ps.bursts = {{0.0f, 3}};
  ps.play();
  h.seconds(2.5);
  EXPECT_EQ(ps.particleCount(), 9);  // at 0, 1 and 2 s
  // Clearing empties the system within the call, so it is stopped without another frame.
  ps.stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleSystem, pause_freezes_the_particles_and_play_resumes) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  ps.rateOverTime = 0.0f;
  ps.play();
  ps.emit(4);
  ps.pause();
  // Two seconds exceed the one-second lifetime, so the four survivors prove that ageing stops as
  // well as movement.
  h.seconds(2.0);
  EXPECT_EQ(ps.particleCount(), 4);
  EXPECT_TRUE(ps.isPaused());
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  h.seconds(1.1);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, stop_action_disable_hides_the_object_once_the_last_particle_dies) {
  SimHarness h;
  ParticleSystem& ps = idleSystem(h.world());
  ps.stopAction = ParticleStopAction::Disable;
  ps.rateOverTime = 0.0f;
  ps.play();
  ps.emit(2);
  // Plain stop() ends emission but spares live particles, so the disable action has to wait for
  // them.
  ps.stop();
  EXPECT_TRUE(ps.isPlaying());
  h.seconds(1.1);
  EXPECT_FALSE(ps.gameObject().activeSelf());
}

TEST(ParticleSystem, showing_a_play_on_awake_system_again_restarts_it) {
  SimHarness h;
  ParticleSystem& ps = h.world().create("Fire").addComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  h.seconds(1.0);
  EXPECT_GT(ps.particleCount(), 0);
  ps.gameObject().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.gameObject().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0.0f);
}

TEST(ParticleSystem, unscaled_systems_run_while_the_game_is_paused) {
  SimHarness h;
  ParticleSystem& scaled = idleSystem(h.world());
  ParticleSystem& unscaled = idleSystem(h.world());
  unscaled.useUnscaledTime = true;
  scaled.emit(3);
  unscaled.emit(3);
  h.world().setTimeScale(0.0f);
  h.seconds(1.5);
  EXPECT_EQ(scaled.particleCount(), 3);
  EXPECT_EQ(unscaled.particleCount(), 0);
}

}  // namespace
}  // namespace eng::test
