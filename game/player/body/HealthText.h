#pragma once
// The HUD health text: "Health : " and the value the player writes.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class HealthText : public eng::Behaviour {
 public:
  /// The value to show (written by the player).
  float healthGui = 0.0f;
  /// The value shown last.
  float oldHealthGui = -512.0f;
  eng::Vec4 textColor{1, 1, 1, 1};
  /// Negative values are shown as they are; without it they show as 0.
  bool showNegativeHP = true;
  eng::Handle<eng::Text> guiTextComponent;
  eng::Handle<eng::Image> healthBar;
  eng::Handle<eng::Image> healthBarBG;

  /// Sets both fill images to healthGui / 2000 (a scene may bind it).
  void UpdateHealthBar();

  void start() override;
  void update() override;
};
