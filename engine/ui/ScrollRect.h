#pragma once
// A scroll view and its scroll bars.
//
// The view shows part of its content through a viewport (its own rectangle
// unless one is set). The normalised position is where the content stands:
// 0 at the left or bottom end, 1 at the right or top end; it is read from the
// content's place, so moving the content moves it. A scroll bar drives the
// view it is linked to while the view is enabled (the bars set when it is
// enabled), and follows the view.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Scrollbar final : public Selectable {
 public:
  UiEvent<float> onValueChanged;
  /// Size of the handle as a fraction of the bar.
  float size = 0.2f;
  /// 0 or 1: any value; more: the value snaps to that many steps.
  int numberOfSteps = 0;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }

 private:
  void set(float v, bool notify);
  float value_ = 0.0f;
};

class ScrollRect final : public Behaviour {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return position(0); }
  void setHorizontalNormalizedPosition(float p) { setPosition(0, p); }
  float verticalNormalizedPosition() const { return position(1); }
  void setVerticalNormalizedPosition(float p) { setPosition(1, p); }

  void onEnable() override;
  void onDisable() override;

 private:
  float position(int axis) const;
  void setPosition(int axis, float p);
  UiRect viewBounds() const;
  UiRect contentBounds() const;
  void syncBars();

  Vec2 stored_{0, 1};  // without content: the last position set
  Handle<Scrollbar> linked_[2];
  int listener_[2] = {0, 0};
};

}  // namespace eng
