#pragma once
// Switches the weapon camera between its orthographic gun view and a
// perspective view by blending the two projections (MatrixBlender on the
// same object). Zooming a scoped gun narrows the orthographic view to the
// gun's scope size; zooming out returns to perspective.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MatrixBlender;

class PerspectiveSwitcher : public eng::Behaviour {
 public:
  /// A shared orthographic size value for other components.
  static inline float orthoSizeMoreAccessable = 0.1f;

  /// Seconds of one projection blend (game time).
  float timeToSwitch = 0.5f;
  eng::Mat4 ortho{1.0f};
  eng::Mat4 perspective{1.0f};
  /// Perspective field of view (degrees) and the clip planes of both views.
  float fov = 60.0f;
  float near = 0.3f;
  float far = 1000.0f;
  /// Half height of the starting orthographic view.
  float orthographicSize = 0.28f;
  /// Screen width / height, taken at start.
  float aspect = 1.0f;
  eng::Handle<MatrixBlender> blender;
  /// The orthographic projection is the target.
  bool orthoOn = false;

  void start() override;
  /// `onOff` blends to perspective; otherwise to an orthographic view of
  /// half height `orthoSize`.
  void perspectiveOn(bool onOff, float orthoSize);

 private:
  eng::Mat4 orthoOfSize(float size) const;
};
