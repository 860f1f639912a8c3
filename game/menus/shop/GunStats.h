#pragma once
// One gun's stats as the shop screens show them in seven bars, and the bars
// themselves. The gun screen and the main menu fill the same bars from the
// same records (the guns table's shop section).

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

struct GunSpecs {
  std::string gunName;
  /// Carried with the record; nothing reads it.
  std::vector<float> gunSpecs;
  float damage = 0;
  float fireRate = 0;
  float accuracy = 0;
  float reloadTime = 0;
  float range = 0;
  int magSize = 0;
  float weight = 0;
};

/// The bar maxima: a bar fills to value / maximum and its text reads the
/// value followed by "/" and the maximum.
struct GunSpecMaxima {
  static constexpr float damage = 53;
  static constexpr float fireRate = 1000;
  static constexpr float accuracy = 85;
  static constexpr float reloadTime = 6;
  static constexpr float range = 110;
  static constexpr int magSize = 100;
  static constexpr float weight = 20;
};

/// The seven filled bars and their texts.
struct GunSpecBars {
  eng::Handle<eng::Image> damageBar, fireRateBar, accuracyBar, reloadTimeBar, rangeBar, magSizeBar, weightBar;
  eng::Handle<eng::Text> damageText, fireRateText, accuracyText, reloadTimeText, rangeText, magSizeText, weightText;

  /// Fills every bar that is set from `specs`.
  void show(const GunSpecs& specs) const;

  /// Calls `visit(label, bar, text)` for each of the seven, top to bottom:
  /// "Damage", "Fire Rate", "Accuracy", "Reload Time", "Range", "Mag Size",
  /// "Weight".
  template <class Visit>
  void eachBar(Visit&& visit) {
    visit("Damage", damageBar, damageText);
    visit("Fire Rate", fireRateBar, fireRateText);
    visit("Accuracy", accuracyBar, accuracyText);
    visit("Reload Time", reloadTimeBar, reloadTimeText);
    visit("Range", rangeBar, rangeText);
    visit("Mag Size", magSizeBar, magSizeText);
    visit("Weight", weightBar, weightText);
  }
};

/// A value in the default number format: whole numbers without a point,
/// others with the digits they need ("25", "0.45").
std::string specNumber(float value);
