/*
 * Writes a fresh interpolated projection to the camera each frame until the time is up; the
 * running routine is kept in blend_.
 */
#include "game/player/weapons/MatrixBlender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace eng;

void MatrixBlender::BlendToMatrix(const Mat4& targetMatrix, float duration) {
  Camera* cam = getComponent<Camera>();
  if (!cam) return;
  // Stopped first, or two routines would write the camera by turns; the new blend starts from
  // wherever the old one had got to.
  stopRoutine(blend_);
  blend_ = startRoutine(LerpFromTo(cam->projectionMatrix(), targetMatrix, duration));
}

Routine MatrixBlender::LerpFromTo(Mat4 src, Mat4 dest, float duration) {
  const float startTime = Time::time();
  while (Time::time() - startTime < duration) {
    if (Camera* cam = getComponent<Camera>())
      cam->setProjectionMatrix(MatrixLerp(src, dest, (Time::time() - startTime) / duration));
    co_await nextFrame();
  }
  // The only write when duration is zero or less.
  if (Camera* cam = getComponent<Camera>()) cam->setProjectionMatrix(dest);
}

Mat4 MatrixBlender::MatrixLerp(const Mat4& from, const Mat4& to, float time) {
  const float t = math::clamp01(time);
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) out[c][r] = math::lerpUnclamped(from[c][r], to[c][r], t);
  return out;
}
