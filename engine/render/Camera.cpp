/*
 * Keeps enabled cameras listed in the render system and converts points between world, camera,
 * viewport and screen space. Camera space looks along +z, viewport coordinates run from 0 to 1
 * across the camera's rect, and screen coordinates are pixels. Viewport and screen points carry
 * the camera-space depth in z, which lets the conversions run backwards. Projections, picking rays
 * and the visibility test all start from projectionMatrix().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";

// Dividing by w undoes the perspective scaling; a w near zero returns the point undivided instead
// of infinities.
Vec4 unproject(const Mat4& inverse, float x, float y, float z) {
  Vec4 p = inverse * Vec4(x, y, z, 1.0f);
  return std::abs(p.w) > 1e-12f ? p / p.w : p;
}
}  // namespace

Camera* Camera::main() {
  RenderSystem& rs = RenderSystem::get();
  Camera* cached = rs.mainCamera.get();
  // The cached camera is checked again on each call, since it may have been disabled or retagged
  // since.
  if (cached && cached->isActiveAndEnabled() && cached->compareTag(kMainCameraTag)) return cached;
  for (Camera* c : rs.cameras.live())
    if (c->isActiveAndEnabled() && c->compareTag(kMainCameraTag)) {
      rs.mainCamera.reset(c);
      return c;
    }
  rs.mainCamera.reset();
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : RenderSystem::get().cameras.live())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void Camera::onEnable() { world().system<RenderSystem>().cameras.add(this); }
void Camera::onDisable() { world().system<RenderSystem>().cameras.remove(this); }

int Camera::pixelWidth() const {
  // At least one pixel, so aspect() and screenToViewportPoint() never divide by zero.
  return std::max(1, static_cast<int>(std::lround(rect.width * static_cast<float>(RenderSystem::get().screen.width))));
}

int Camera::pixelHeight() const {
  return std::max(1,
                  static_cast<int>(std::lround(rect.height * static_cast<float>(RenderSystem::get().screen.height))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Maps depth n to -1 and f to 1 after the divide by w: with n = 1 and f = 3, depth 3 gives (2 * 3
// - 3) / 3 = 1. The field of view is vertical; aspect only narrows x.
Mat4 Camera::perspective(float fovDeg, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovDeg * 0.5f * math::kDeg2Rad);
  Mat4 m(0.0f);  // column-major: m[column][row]
  m[0][0] = t / aspect;
  m[1][1] = t;
  m[2][2] = (f + n) / (f - n);
  m[3][2] = -2.0f * f * n / (f - n);
  m[2][3] = 1.0f;  // w = depth along +z
  return m;
}

Mat4 Camera::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 m(1.0f);
  m[0][0] = 2.0f / (r - l);
  m[1][1] = 2.0f / (t - b);
  m[2][2] = 2.0f / (f - n);
  m[3][0] = -(r + l) / (r - l);
  m[3][1] = -(t + b) / (t - b);
  m[3][2] = -(f + n) / (f - n);
  return m;
}

Mat4 Camera::projectionMatrix() const {
  // A custom matrix replaces the camera's own lens settings entirely.
  if (customProjection_) return *customProjection_;
  const float a = aspect();
  // orthographicSize is half the view height: size 5 at aspect 2 shows 20 by 10 units.
  if (orthographic)
    return ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                 farClipPlane);
  return perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

// Only position and rotation count, so the transform's scale does not affect the view.
Vec3 Camera::toCamera(Vec3 world) const {
  const Transform& t = transform();
  return glm::inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::toWorld(Vec3 camera) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * camera;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 c = toCamera(world);
  Vec4 clip = projectionMatrix() * Vec4(c, 1.0f);
  // A point level with the camera has w = 0 in perspective; the tiny substitute avoids dividing by
  // zero.
  if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
  // z is the camera depth, not the projected one. In perspective, a point behind the camera has
  // negative z and mirrored x and y, so check z before using them.
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, c.z};
}

// With a rect starting at 0.5 and 400 pixels wide on an 800-pixel screen, viewport x 0.25 becomes
// 400 + 100 = 500.
Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  const ScreenState& s = RenderSystem::get().screen;
  return {rect.x * static_cast<float>(s.width) + v.x * static_cast<float>(pixelWidth()),
          rect.y * static_cast<float>(s.height) + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
  const ScreenState& s = RenderSystem::get().screen;
  return {(p.x - rect.x * static_cast<float>(s.width)) / static_cast<float>(pixelWidth()),
          (p.y - rect.y * static_cast<float>(s.height)) / static_cast<float>(pixelHeight()), p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

// Finds the points under v on the near and far planes, then slides along the line between them to
// depth v.z. This serves both projections; depths outside the planes extrapolate.
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  const Mat4 inv = glm::inverse(projectionMatrix());
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  const Vec3 a = unproject(inv, nx, ny, -1.0f), b = unproject(inv, nx, ny, 1.0f);
  const float span = b.z - a.z;
  // With planes at 1 and 3, depth 2 gives t = 0.5.
  const float t = std::abs(span) > 1e-12f ? (v.z - a.z) / span : 0.0f;
  return toWorld(a + (b - a) * t);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec3 v) const {
  const Mat4 inv = glm::inverse(projectionMatrix());
  const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  const Vec3 a = unproject(inv, nx, ny, -1.0f), b = unproject(inv, nx, ny, 1.0f);
  // The ray starts on the near plane, not at the camera, and v.z is ignored. The direction is a
  // difference of points, so it needs rotation but no translation.
  return {toWorld(a), math::normalized(transform().rotation() * (b - a))};
}

Ray Camera::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

// Conservative: a box outside the view near a frustum corner may still count as seen, because no
// single plane excludes it.
bool Camera::sees(const Bounds& box) const {
  const Mat4 p = projectionMatrix();
  const Vec3 lo = box.min(), hi = box.max();
  std::array<Vec4, 8> clip;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks one axis: i = 5 takes hi.x, lo.y, hi.z.
    const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    clip[static_cast<size_t>(i)] = p * Vec4(toCamera(corner), 1.0f);
  }
  // The box is hidden when all its corners lie outside one frustum plane.
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      bool allOutside = true;
      for (const Vec4& c : clip)
        if (side * c[axis] <= c.w) {
          allOutside = false;
          break;
        }
      if (allOutside) return false;
    }
  return true;
}

}  // namespace eng
