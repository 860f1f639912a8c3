#pragma once
// The legacy animation player: named clips played, cross-faded and stopped
// by name, without a state graph.
//
// play(name) stops the other clips and plays this one; a clip that is
// already playing goes on without rewinding. A clip that plays once stops
// and rewinds at its end; a looping or ping-pong clip goes on; a
// clamp-forever clip holds its last frame and counts as playing until
// stopped. crossFade(name, fade) fades the clip in over `fade` seconds while
// the others fade out; each stops once it has faded out. Clips advance in the
// anim system's update on game time (or real time with `useUnscaledTime`).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEvent.h"
#include "engine/core/Behaviour.h"

namespace eng {

/// Default: the player's `wrapMode`, which by default plays once.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationClip {
  std::string name{};
  float length = 1.0f;  ///< seconds
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimEvent> events{};  ///< in time order
};

/// One clip's playback in a player.
class AnimationState {
 public:
  const std::string& name() const { return clip_.name; }
  const AnimationClip& clip() const { return clip_; }
  float length() const { return clip_.length; }
  float speed = 1.0f;
  /// Default: the clip's own, then the player's.
  WrapMode wrapMode = WrapMode::Default;

  bool enabled() const { return enabled_; }
  /// Seconds played; past the length for looping clips.
  float time() const { return static_cast<float>(time_); }
  void setTime(float seconds);
  float normalizedTime() const;
  void setNormalizedTime(float t);
  float weight() const { return weight_; }

 private:
  friend class Animation;
  explicit AnimationState(AnimationClip clip) : clip_(std::move(clip)) {}

  AnimationClip clip_;
  double time_ = 0;
  float weight_ = 0;
  float fadeTarget_ = 1;
  float fadeSpeed_ = 0;  // weight per second; 0: no fade
  bool enabled_ = false;
  bool fresh_ = true;  // events at its start time fire on the next step
};

class Animation : public Behaviour {
 public:
  /// The clip play() and playAutomatically use.
  std::string clip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;
  bool useUnscaledTime = false;

  /// Adds a clip, or replaces the one of the same name.
  void addClip(AnimationClip clip);
  void removeClip(std::string_view name);
  int clipCount() const { return static_cast<int>(states_.size()); }
  /// The playback of a clip; null (and a warning) when there is none.
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;

  /// Plays the default clip; false when there is none.
  bool play();
  /// False (and a warning) for an unknown clip.
  bool play(std::string_view name);
  void crossFade(std::string_view name, float fadeLength = 0.3f);
  /// Stops and rewinds every clip / that clip.
  void stop();
  void stop(std::string_view name);
  void rewind(std::string_view name);

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;

  /// Advances the playing clips by `deltaTime` seconds and sends the events
  /// passed. The anim system calls it each frame; tests may too.
  void advance(float deltaTime);

  void onEnable() override;
  void onDisable() override;

 private:
  AnimationState* find(std::string_view name) const;
  WrapMode wrapOf(const AnimationState& s) const;
  void start(AnimationState& s);
  void halt(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<anim::PendingEvent> pending_;
};

}  // namespace eng
