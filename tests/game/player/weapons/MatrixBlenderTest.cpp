/*
 * Checks the blend arithmetic on its own, then a timed blend of a camera's projection matrix. The
 * second test uses MatrixLerp as its reference for the halfway view, so it leans on what the first
 * one proves.
 */
#include "game/player/weapons/MatrixBlender.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/support/SimHarness.h"

using eng::Mat4;

namespace {

float maxDifference(const Mat4& a, const Mat4& b) {
  float d = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
  return d;
}

}  // namespace

TEST(MatrixBlender, lerp_blends_every_element_with_the_factor_clamped) {
  const Mat4 from(1.0f);
  Mat4 to(3.0f);
  // An off-diagonal entry shows that the translation column blends too: halfway from 0 to -5 is
  // -2.5.
  to[3][0] = -5.0f;
  const Mat4 half = MatrixBlender::MatrixLerp(from, to, 0.5f);
  EXPECT_FLOAT_EQ(half[0][0], 2.0f);
  EXPECT_FLOAT_EQ(half[1][0], 0.0f);
  EXPECT_FLOAT_EQ(half[3][0], -2.5f);
  EXPECT_EQ(MatrixBlender::MatrixLerp(from, to, 2.0f), to);
  EXPECT_EQ(MatrixBlender::MatrixLerp(from, to, -1.0f), from);
}

TEST(MatrixBlender, a_blend_runs_on_game_time_and_ends_exactly_on_its_target) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Weapon Camera");
  eng::Camera& cam = o.addComponent<eng::Camera>();
  MatrixBlender& blender = o.addComponent<MatrixBlender>();
  // Copied before the blend starts, because the blend overwrites the camera's matrix.
  const Mat4 start = cam.projectionMatrix();
  const Mat4 target = eng::Camera::ortho(-1, 1, -1, 1, 0.3f, 1000);
  h.world().setTimeScale(0.5f);
  blender.BlendToMatrix(target, 0.5f);
  h.seconds(0.5);  // half the blend: 0.25 s of game time
  const Mat4 half = MatrixBlender::MatrixLerp(start, target, 0.5f);
  EXPECT_LT(maxDifference(cam.projectionMatrix(), half), maxDifference(start, target) * 0.05f);
  // Now 0.95 s of real time, or 0.475 s of game time, just short of the 0.5 s blend. The next 0.1
  // s takes it to 0.525 s.
  h.seconds(0.45);
  EXPECT_GT(maxDifference(cam.projectionMatrix(), target), 0.0f) << "still blending";
  h.seconds(0.1);
  EXPECT_EQ(cam.projectionMatrix(), target);
}
