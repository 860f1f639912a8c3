/*
 * Checks when a renderer counts as visible, what bounds it reports, and how materials are shared,
 * copied and looked up by name. Visibility combines the renderer's own switch, its layer, the
 * camera's mask and the frustum, so the tests change one of these at a time. Materials are shared
 * between renderers until one asks for its own copy.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// The text names both the object created for the case and the failure message.
struct VisibilityCase {
  const char* what;
  Vec3 position;
  bool visible;
};

TEST(Renderer, is_visible_only_inside_the_camera_frustum) {
  SimHarness h;
  Camera& cam = h.world().create("Cam").addComponent<Camera>();
  cam.farClipPlane = 100.0f;
  cam.transform().setPosition({0, 1, 0});
  // The box is one unit wide, so it reaches 0.5 from its centre. At depth 10 the half width of the
  // view is 10 * tan(30°) * 16 / 9, about 10.26. The left-edge case puts the centre 0.3 outside
  // that, which leaves 0.2 of the box in view. The near-plane case reaches only to z = 0.1, still
  // short of the plane.
  const VisibilityCase cases[] = {
      {"ahead", {0, 1, 10}, true},
      {"behind the camera", {0, 1, -10}, false},
      {"just behind the near plane", {0, 1, -0.4f}, false},
      {"far off to the side", {50, 1, 10}, false},
      {"partly inside the left edge", {-10.0f * std::tan(30.0f * math::kDeg2Rad) * 16.0f / 9.0f - 0.3f, 1, 10}, true},
      {"beyond the far plane", {0, 1, 150}, false},
  };
  for (const VisibilityCase& c : cases) {
    MeshRenderer& r = h.world().create(c.what).addComponent<MeshRenderer>();
    r.transform().setPosition(c.position);
    EXPECT_EQ(r.isVisible(), c.visible) << c.what;
    EXPECT_EQ(r.isVisibleFrom(cam), c.visible) << c.what;
  }
}

TEST(Renderer, hidden_by_its_own_switch_the_culling_mask_or_no_camera) {
  SimHarness h;
  MeshRenderer& r = h.world().create("Box").addComponent<MeshRenderer>();
  r.transform().setPosition({0, 0, 5});
  EXPECT_FALSE(r.isVisible());  // no camera yet
  Camera& cam = h.world().create("Cam").addComponent<Camera>();
  EXPECT_TRUE(r.isVisible());
  r.gameObject().setLayer(9);
  cam.cullingMask = ~(1u << 9);
  EXPECT_FALSE(r.isVisible());
  // Each cause is undone before the next is tried, so a hidden result has a single explanation.
  cam.cullingMask = ~0u;
  r.setEnabled(false);
  EXPECT_FALSE(r.isVisible());
  r.setEnabled(true);
  cam.setEnabled(false);
  EXPECT_FALSE(r.isVisible());
}

TEST(Renderer, bounds_follow_scale_and_line_points) {
  SimHarness h;
  MeshRenderer& r = h.world().create("Box").addComponent<MeshRenderer>();
  r.transform().setPosition({1, 2, 3});
  r.transform().setLocalScale({2, 4, 6});
  // Extents are half sizes: a unit box scaled by 2, 4, 6 gives 1, 2, 3. That they equal the centre
  // is a coincidence of the numbers.
  EXPECT_EQ(r.bounds().extents, Vec3(1, 2, 3));
  EXPECT_EQ(r.bounds().center, Vec3(1, 2, 3));

  LineRenderer& line = h.world().create("Line").addComponent<LineRenderer>();
  // Half the width pads the bounds on each side, hence -0.1 to 10.1 for points at 0 and 10.
  line.startWidth = line.endWidth = 0.2f;
  line.setPositionCount(2);
  line.setPosition(0, {0, 0, 0});
  line.setPosition(1, {10, 0, 0});
  // Had this point been stored, the upper bound would be near 99 instead of 10.1.
  line.setPosition(5, {99, 0, 0});  // outside the line: ignored
  EXPECT_TRUE(h.logged("point 5 is outside 0..1"));
  EXPECT_NEAR(line.bounds().min().x, -0.1f, 1e-5f);
  EXPECT_NEAR(line.bounds().max().x, 10.1f, 1e-5f);
}

TEST(Renderer, own_material_copy_leaves_other_renderers_alone) {
  SimHarness h;
  auto shared = Material::make("Soldier", "Custom/Dissolve");
  MeshRenderer& a = h.world().create("A").addComponent<MeshRenderer>();
  MeshRenderer& b = h.world().create("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);

  // The first call makes the private copy and later calls return the same one, so edits through it
  // reach neither the shared material nor b.
  Material* own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(a.material(), own);  // made once
  EXPECT_EQ(own->name, "Soldier (Instance)");
  EXPECT_EQ(own->shader, "Custom/Dissolve");
  own->setColor("_Color", {1, 0, 0, 1});
  own->mainTextureOffset = {0.5f, 0};
  EXPECT_EQ(shared->color, Vec4(1, 1, 1, 1));
  EXPECT_EQ(b.sharedMaterial(), shared);

  // Through the shared material both change... except the one with its own copy.
  shared->setFloat("_Glow", 2.0f);
  EXPECT_FLOAT_EQ(b.sharedMaterial()->getFloat("_Glow"), 2.0f);
  // The copy was taken before _Glow was set on the shared material, so the lookup falls back to
  // the given default of -1.
  EXPECT_FLOAT_EQ(a.material()->getFloat("_Glow", -1.0f), -1.0f);
  EXPECT_EQ(own->getColor("_Color"), own->color);
  EXPECT_EQ(own->getTextureOffset("_MainTex"), Vec2(0.5f, 0));

  // A new shared material assigned later gets a fresh copy.
  a.setSharedMaterial(Material::make("Gold"));
  EXPECT_EQ(a.material()->name, "Gold (Instance)");
  // Only the first slot was assigned, and a slot without a material yields null.
  EXPECT_EQ(a.material(1), nullptr);
}

TEST(Materials, load_finds_what_content_defined_and_reports_the_rest) {
  SimHarness h;
  Materials::define("Materials/OutlineMask", Material::make("OutlineMask", "Outline/Mask"));
  // Asserted rather than expected, because the next line dereferences the result.
  ASSERT_NE(Materials::load("Materials/OutlineMask"), nullptr);
  EXPECT_EQ(Materials::load("Materials/OutlineMask")->shader, "Outline/Mask");
  EXPECT_EQ(Materials::load("Materials/Nope"), nullptr);
  EXPECT_TRUE(h.logged("Material 'Materials/Nope' is not defined"));
}

}  // namespace
}  // namespace eng::test
