/*
 * Outlines a soldier with a child head and checks the materials added to both renderers, then that
 * switching off takes them away again. The outline works on its own copies of the mask and fill,
 * so colour and width changes stay with this soldier.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(Outline, adds_its_mask_and_fill_to_every_renderer_while_enabled) {
  SimHarness h;
  World& w = h.world();
  GameObject& soldier = w.create("Soldier");
  MeshRenderer& body = soldier.addComponent<MeshRenderer>();
  body.setSharedMaterial(Material::make("Body"));
  // The head has no material of its own, so it ends up with 2 where the body has 3.
  SkinnedMeshRenderer& head = w.create("Head", &soldier.transform()).addComponent<SkinnedMeshRenderer>();

  auto fill = Material::make("OutlineFillTDMEnemy", "Outline/Fill");
  Outline* outline = nullptr;
  {
    // The outline's materials are assigned inside this scope, and the renderers are checked only
    // after it closes.
    World::BuildScope scope(w);
    outline = &soldier.addComponent<Outline>();
    outline->fillMaterial = fill;
    outline->maskMaterial = Material::make("OutlineMask", "Outline/Mask");
  }
  ASSERT_EQ(body.sharedMaterials.size(), 3u);
  // The order matters to the indices used below: own materials first, then the mask, then the
  // fill.
  EXPECT_EQ(body.sharedMaterials[1]->name, "OutlineMask (Instance)");
  EXPECT_EQ(body.sharedMaterials[2]->name, "OutlineFillTDMEnemy (Instance)");
  EXPECT_EQ(head.sharedMaterials.size(), 2u);
  EXPECT_EQ(outline->outlined().size(), 2u);

  outline->setColor({1, 0, 0, 1});
  outline->setWidth(4.0f);
  EXPECT_EQ(body.sharedMaterials[2]->getColor("_OutlineColor"), Vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(head.sharedMaterials[1]->getFloat("_OutlineWidth"), 4.0f);
  EXPECT_FALSE(fill->hasProperty("_OutlineColor"));  // the loaded material stays as it was

  outline->setEnabled(false);
  ASSERT_EQ(body.sharedMaterials.size(), 1u);
  EXPECT_EQ(body.sharedMaterials[0]->name, "Body");
  EXPECT_TRUE(head.sharedMaterials.empty());
  outline->setEnabled(true);
  EXPECT_EQ(body.sharedMaterials.size(), 3u);
}

}  // namespace
}  // namespace eng::test
