#pragma once
// Camera shake: noise-driven offsets of a transform's local position and
// rotation that fade in, hold or fade out, and end.
//
// Each frame the shake first puts the transform back at its rest pose (at the
// start of the frame, so game code moves and aims the unshaken camera), then,
// after every late update, takes that pose as the new rest and adds the sum
// of its running shakes. When the last shake has faded out the transform is
// left exactly at rest.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/EffectRandom.h"

namespace eng {

class Transform;

/// How hard, how fast and how long a shake is.
struct ShakePreset {
  float magnitude = 1.0f;  ///< strength of the noise before the influences
  float roughness = 1.0f;  ///< how fast the noise changes
  float fadeIn = 0.1f;     ///< seconds from nothing to full strength
  float fadeOut = 1.0f;    ///< seconds from full strength to nothing
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};  ///< metres per unit of noise
  Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};     ///< degrees per unit of noise

  /// A short knock, as from a landing or a hit.
  static ShakePreset bump();
  /// A strong blast that dies away over a second and a half.
  static ShakePreset explosion();
  /// A slow sway, as of a camera held by hand (meant for startShake).
  static ShakePreset handheld();
  /// A long rumble.
  static ShakePreset earthquake();
  /// A fine fast tremble.
  static ShakePreset vibration();
};

class CameraShake final : public Behaviour {
 public:
  /// The transform that shakes; its own when not set.
  Handle<Transform> target;
  bool useUnscaledTime = false;
  /// 0: a seed drawn from the world's effect counter when it wakes.
  uint32_t randomSeed = 0;

  /// The first enabled shaker on an active object; null when none.
  static CameraShake* instance();
  /// Starts one shake on the instance; false when there is none.
  static bool once(const ShakePreset& preset);

  /// A shake that fades in and then at once fades out. Returns its id.
  int shakeOnce(const ShakePreset& preset);
  int shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
  /// A shake that fades in and holds until stopped.
  int startShake(const ShakePreset& preset);
  /// Fades a shake out over `fadeOut` seconds (its own fade when negative).
  void stopShake(int id, float fadeOut = -1.0f);
  void stopAll(float fadeOut = -1.0f);

  int activeShakes() const { return static_cast<int>(shakes_.size()); }
  bool isShaking() const { return !shakes_.empty(); }
  /// The offsets applied this frame (local position, Euler degrees).
  Vec3 positionOffset() const { return posOffset_; }
  Vec3 rotationOffset() const { return rotOffset_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  struct Shake {
    int id;
    ShakePreset preset;
    bool sustain;
    float fade;        // 0..1
    int direction;     // +1 fading in, 0 holding, -1 fading out
    float fadeOutTime;
    float tick;        // position in the noise field
  };
  Transform& shaken() const;
  int add(const ShakePreset& preset, bool sustain);
  /// Start of the frame: the transform back at rest.
  void restore();
  /// After the late updates: advance the shakes and apply their sum.
  void apply(float dt);

  std::vector<Shake> shakes_;
  int nextId_ = 1;
  EffectRandom random_;
  bool applied_ = false;  // an offset is on the transform now
  Handle<Transform> appliedTo_;
  Vec3 restPos_{0};
  Quat restRot_{1, 0, 0, 0};
  Vec3 posOffset_{0};
  Vec3 rotOffset_{0};
};

}  // namespace eng
