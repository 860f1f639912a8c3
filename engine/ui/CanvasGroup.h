#pragma once
// A canvas group: one alpha and one interaction switch for a whole subtree of
// UI. Groups nest: a control takes taps only when every enabled group above it
// (up to one that ignores its parents) is interactable.

#include "engine/core/Behaviour.h"

namespace eng {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  bool interactable = true;
  /// False lets taps pass through the subtree to what lies behind it.
  bool blocksRaycasts = true;
  /// Groups above this one have no say over its subtree.
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void setAlpha(float a);

  /// Every enabled group above `object` (itself included) allows interaction.
  static bool allowsInteraction(const GameObject& object);
  /// No enabled group above `object` lets taps pass through.
  static bool blocksTaps(const GameObject& object);
  /// The product of the alphas of the enabled groups above `object`.
  static float effectiveAlpha(const GameObject& object);

 private:
  float alpha_ = 1.0f;
};

}  // namespace eng
