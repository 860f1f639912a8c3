#pragma once
// The boss-mode player's health: 1500 points worn down by enemy bullets,
// rockets and tank shells, a blood overlay that darkens in steps as the
// health falls, and one death that hands the level to the loss sequence.
//
// A hit that brings the health from above 10 to 10 or less leaves the
// player alive; the next hit kills.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Slider;
class Text;
}  // namespace eng

class Health : public eng::Behaviour {
 public:
  float PlayerHealth = 1500.0f;
  /// Not read.
  eng::Handle<eng::GameObject> gameOverPanel;
  /// Shows PlayerHealth every frame.
  eng::Handle<eng::Slider> HealthBar;
  bool isDied = false;
  /// The blood overlay; hits set its alpha.
  eng::Handle<eng::CanvasGroup> Blood;
  /// The health as a whole number followed by "/1500".
  eng::Handle<eng::Text> HealthText;
  /// Shown at every hit.
  eng::Handle<eng::GameObject> HitEffect;

  Health();

  void start() override;
  void update() override;

  /// A hit of `damage` points (enemy bullets and projectiles, through the
  /// organiser).
  void Applydamage(float damage);
  /// An enemy rocket's contact.
  void Applydamage();
  /// A tank shell: half a point, never below 5.
  void Tankdamage();

 private:
  /// The overlay step for a hit that finds the health at `health`; the
  /// sound steps play their effect when `withSound` is set.
  void bloodStep(float health, bool withSound, bool with700Sound);
  void showHealth();
  void die();
};
