/*
 * Simulates particles on the CPU and runs the play, pause and stop states around them. play()
 * resets the cycle, and step() then ages the live particles, emits new ones through spawn() and
 * calls finish() once emission has ended and the last particle is gone. Emitting and playing are
 * separate: after stop() the state remains Playing, with emitting_ false, while particles are
 * left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
}

void ParticleSystem::awake() {
  random_.reseed(randomSeed ? randomSeed : world().system<RenderSystem>().nextSeed());
}

void ParticleSystem::onEnable() {
  world().system<RenderSystem>().particles.add(this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  world().system<RenderSystem>().particles.remove(this);
  // A hidden system starts over when it is shown again.
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
}

void ParticleSystem::play() {
  // A system paused while playing picks up its cycle where it was; one paused while stopped falls
  // through and starts a new cycle.
  if (state_ == State::Paused) {
    state_ = beforePause_;
    if (state_ == State::Playing) return;
  }
  if (state_ == State::Playing) return;
  state_ = State::Playing;
  emitting_ = true;
  cycleTime_ = 0.0f;
  delayLeft_ = std::max(0.0f, startDelay);
  emitCarry_ = 0.0f;
  nextBurst_ = 0;
  // step() walks the bursts with a single forward index and halts at the first one not yet due, so
  // a late burst placed early would hold back the others.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(ParticleStopBehavior how) {
  if (state_ == State::Stopped) {
    if (how == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    return;
  }
  emitting_ = false;
  // Left paused, the remaining particles would stay frozen and step() would never reach finish().
  if (state_ == State::Paused) state_ = State::Playing;
  if (how == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  if (particles_.empty()) finish();
}

void ParticleSystem::pause() {
  if (state_ == State::Paused) return;
  beforePause_ = state_;
  state_ = State::Paused;
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::emit(Vec3 position, Vec3 velocity) {
  if (particleCount() >= maxParticles) return;
  particles_.push_back({position, velocity, startLifetime, startLifetime, startSize, startColor});
}

void ParticleSystem::setParticles(std::vector<Particle> particles) {
  particles_ = std::move(particles);
  // Particles beyond the limit are dropped from the end of the list.
  if (particleCount() > maxParticles) particles_.resize(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::translateParticles(Vec3 delta) {
  for (Particle& p : particles_) p.position += delta;
}

void ParticleSystem::spawn(int count) {
  const Transform& t = transform();
  const bool worldSpace = simulationSpace == ParticleSpace::World;
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    const Vec3 dir = random_.inCone(shapeAngle);
    // In world space the direction and start point come from the transform now, so particles
    // already emitted do not follow the object; in local space they start at its origin.
    const Vec3 velocity = (worldSpace ? t.rotation() * dir : dir) * startSpeed;
    emit(worldSpace ? t.position() : Vec3(0), velocity);
  }
}

void ParticleSystem::finish() {
  // The state is settled before the action runs, so an onStopped callback can call play() and have
  // the new cycle last.
  state_ = State::Stopped;
  emitting_ = false;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().setActive(false);
      break;
    case ParticleStopAction::Destroy:
      world().destroy(&gameObject());
      break;
    case ParticleStopAction::Callback:
      if (onStopped) onStopped();
      break;
  }
}

void ParticleSystem::step(float dt) {
  if (state_ == State::Paused) return;

  // Live particles age and fly, whether or not the system emits.
  const Vec3 gravity = (simulationSpace == ParticleSpace::World ? kGravity
                                                                : glm::inverse(transform().rotation()) * kGravity) *
                       gravityModifier;
  // Velocity changes before position, so gravity counts within the same step: from rest at -9.81
  // with dt 0.1, velocity becomes -0.981 and the particle moves -0.0981.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  // Particles emitted by hand on a stopped system have aged above, but they go no further and
  // trigger no stop action here.
  if (state_ != State::Playing) return;
  if (emitting_) {
    float left = dt;
    if (delayLeft_ > 0.0f) {
      const float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    while (left > 0.0f && emitting_) {
      // A step is split at the cycle's end: with duration 5, cycleTime_ 4.9 and 0.3 left, this
      // pass runs 0.1 and, when looping, the next runs 0.2.
      const float run = std::min(left, std::max(0.0f, duration - cycleTime_));
      left -= run;
      cycleTime_ += run;
      if (emissionEnabled) {
        // Fractions carry over between steps: at rate 10 and steps of 0.016, each adds 0.16, so
        // the seventh reaches 1.12, emits one particle and keeps 0.12.
        emitCarry_ += rateOverTime * run;
        // A hair of slack so that rounding in the frame times never loses a particle.
        const int n = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
        emitCarry_ -= static_cast<float>(n);
        spawn(n);
        // Bursts (sorted by time when play began) fire once the cycle reaches them.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_)
          spawn(bursts[nextBurst_].count);
      }
      if (cycleTime_ >= duration) {
        // A duration of zero uses up no time, so looping on it would never leave the while loop;
        // emission ends after one pass instead.
        if (loop && duration > 0.0f) {
          cycleTime_ = 0.0f;
          nextBurst_ = 0;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty()) finish();
}

}  // namespace eng
