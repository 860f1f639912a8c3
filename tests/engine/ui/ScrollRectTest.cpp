/*
 * Checks that a scroll view, its content and its scrollbar stay in step whichever of them moves.
 * The position is derived from where the content lies, so moving the content by its transform
 * counts as scrolling.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A level list 3000 wide seen through a 1000-wide view: 2000 can scroll.
struct ScrollView : ::testing::Test {
  test::SimHarness h;
  World& w = h.world();
  GameObject& view = w.create("levelsScrollRect");
  RectTransform& viewRect = view.addComponent<RectTransform>();
  GameObject& contentObj = w.create("Content", &view.transform());
  RectTransform& content = contentObj.addComponent<RectTransform>();
  Scrollbar& bar = w.create("levelScrollBar").addComponent<Scrollbar>();
  // A pointer, because the component is added in SetUp, after the sizes and positions it works
  // from are set.
  ScrollRect* scroll = nullptr;

  void SetUp() override {
    viewRect.setSizeDelta({1000, 500});
    content.setPivot({0, 0.5f});
    content.setSizeDelta({3000, 500});
    content.setAnchoredPosition({-500, 0});  // left edges together
    // The scope lasts to the end of SetUp, so the content and the bar are assigned before it
    // closes.
    World::BuildScope build(w);              // fields first, as a scene sets them
    scroll = &view.addComponent<ScrollRect>();
    scroll->content = &content;
    scroll->horizontalScrollbar = &bar;
  }
};

TEST_F(ScrollView, position_is_read_from_the_content_and_moves_it) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  // Half of the 2000 that can scroll is 1000, so the content goes from -500 to -1500.
  scroll->setHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, -1500);
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  contentObj.transform().setLocalPosition({-2500, 0, 0});  // a tween of the content's local x
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollView, the_bar_drives_the_view_only_while_it_is_enabled) {
  bar.setValue(0.25f);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, -1000);
  scroll->setEnabled(false);
  // If the view still listened, this would put the content at -2500.
  bar.setValue(1.0f);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, -1000);
  scroll->setEnabled(true);
  // Enabling the view connects the bar again, and 0 brings the content back to its start.
  bar.setValue(0.0f);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, -500);
}

}  // namespace
}  // namespace eng
