#pragma once
// A particle system keeps its live particles (position, velocity, age) and
// the emission that makes them; nothing is drawn.
//
// Playing runs a cycle of `duration` seconds (repeating with `loop`) during
// which `rateOverTime` particles a second and the bursts are emitted. Each
// particle lives `startLifetime` seconds. After the cycle ends or stop() is
// called, the system counts as playing until its last particle has died;
// then the stop action runs. emit(n) works whether or not it plays.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/EffectRandom.h"

namespace eng {

enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vec3 position{0};  ///< in the simulation space
  Vec3 velocity{0};
  float startLifetime = 5.0f;
  float remainingLifetime = 5.0f;
  float startSize = 1.0f;
  Vec4 startColor{1, 1, 1, 1};
};

struct ParticleBurst {
  float time = 0.0f;  ///< seconds into the cycle
  int count = 30;
};

class ParticleSystem final : public Behaviour {
 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Vec4 startColor{1, 1, 1, 1};
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  ParticleStopAction stopAction = ParticleStopAction::None;
  bool useUnscaledTime = false;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;  ///< particles per second while the cycle runs
  std::vector<ParticleBurst> bursts;
  /// Half-angle of the cone new particles fly out in, around the forward axis.
  float shapeAngle = 25.0f;
  /// 0: a seed drawn from the world's effect counter when the system wakes.
  uint32_t randomSeed = 0;
  /// Called when the system stops with stopAction Callback.
  std::function<void()> onStopped;

  void play();
  void stop(ParticleStopBehavior how = ParticleStopBehavior::StopEmitting);
  void pause();
  void clear() { particles_.clear(); }
  /// Emits `count` particles at once (up to maxParticles alive).
  void emit(int count);
  /// Emits one particle with the given position (simulation space) and velocity.
  void emit(Vec3 position, Vec3 velocity);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  /// Playing and inside an emitting cycle.
  bool isEmitting() const { return isPlaying() && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return cycleTime_; }

  const std::vector<Particle>& particles() const { return particles_; }
  void setParticles(std::vector<Particle> particles);
  /// Moves every live particle (used when the world is re-centred).
  void translateParticles(Vec3 delta);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  enum class State { Stopped, Playing, Paused };
  void step(float dt);
  void spawn(int count);
  void finish();

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  State beforePause_ = State::Stopped;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  size_t nextBurst_ = 0;
  EffectRandom random_;
};

}  // namespace eng
