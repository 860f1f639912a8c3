#pragma once
// A camera: projection settings, where it sits on the screen, and the
// conversions between world, viewport and screen space.
//
// Camera space: +x right, +y up, +z forward (the camera's transform without
// its scale). Viewport space runs 0..1 from the bottom-left of the camera's
// rect; screen space is in pixels from the bottom-left of the screen. The z
// of a viewport or screen point is the distance along the camera's forward
// axis, so a point behind the camera has a negative z.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Bounds.h"

namespace eng {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

/// A camera's rect on the screen, in viewport units (0..1).
struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera final : public Behaviour {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< half the view height, world units
  CameraClear clearFlags = CameraClear::Skybox;
  Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  float depth = 0.0f;  ///< higher draws over lower
  unsigned cullingMask = ~0u;  ///< bit n: layer n is drawn
  ViewRect rect;

  /// The first enabled camera on an active object tagged "MainCamera", in the
  /// order cameras were enabled; null when there is none.
  static Camera* main();
  /// Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// The projection in use: the one set by setProjectionMatrix, else built
  /// from the fields. Maps camera space to clip space (w = depth for a
  /// perspective view).
  Mat4 projectionMatrix() const;
  /// Replaces the projection (blends between views); fields no longer apply.
  void setProjectionMatrix(const Mat4& m) { customProjection_ = m; }
  void resetProjectionMatrix() { customProjection_.reset(); }
  bool hasCustomProjection() const { return customProjection_.has_value(); }
  static Mat4 perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
  static Mat4 ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// z is the distance in front of the camera.
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  /// A ray from the near plane through the point (z ignored).
  Ray viewportPointToRay(Vec3 viewport) const;
  Ray screenPointToRay(Vec3 screen) const;

  /// True when some part of the box lies inside the view frustum.
  bool sees(const Bounds& worldBox) const;
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 toCamera(Vec3 world) const;
  Vec3 toWorld(Vec3 camera) const;
  std::optional<Mat4> customProjection_;
};

}  // namespace eng
