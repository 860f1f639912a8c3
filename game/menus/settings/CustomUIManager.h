#pragma once
// The layout editor's manager: the selected control and its scale slider,
// and the test that keeps controls off the area the banner advert occupies.
// Every candidate position or scale of the selected control is first tried
// on an invisible dummy rectangle; a candidate whose dummy overlaps the
// banner rectangle (touching edges count) is refused.
//
// When it is enabled it lays the banner rectangle over the area the
// advertising kit gives for the game's banner (format and position below).
//
// Named methods (scene bindings): "setCurrentElementScale" (the slider's
// value), "sliderPointerUp".

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/kits/Advertising.h"

namespace eng {
class RectTransform;
class Slider;
class Text;
}  // namespace eng

class CustomUIManager : public eng::Behaviour {
 public:
  /// The editor's manager, set when it wakes.
  static inline eng::Handle<CustomUIManager> Instance;

  eng::Handle<eng::Slider> scalingSlider;
  /// Shows "Scale of <<" + display name + ">>".
  eng::Handle<eng::Text> selectedButtonNameText;
  eng::Handle<eng::Text> scalePercentText;
  eng::Handle<eng::RectTransform> currentSelectElement;
  /// The area the banner advert occupies.
  eng::Handle<eng::RectTransform> bannerRect;
  eng::Handle<eng::RectTransform> dummyRectTransform;
  /// The banner the game shows over play (the advertising manager's).
  eng::kits::AdFormat bannerFormat = eng::kits::AdFormat::Banner;
  eng::kits::AdPosition bannerPosition = eng::kits::AdPosition::Top;

  CustomUIManager();
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

  /// The dummy overlaps the banner rectangle.
  bool dummyBoundsOverlap() const;
  /// The selected control itself overlaps it; false when none is selected.
  bool BoundsOverlap() const;
  /// The slider's change: the selected control takes (value, value, 1)
  /// unless the dummy overlaps the banner.
  void setCurrentElementScale(float value);
  /// The slider's release: the dummy mirrors the control, which is stored.
  void sliderPointerUp();
  /// The dummy takes `control`'s size, anchors, pivot and scale, at
  /// `position` (local x, y in the parent the dummy shares with the
  /// controls; its own z kept).
  void mirrorOnDummy(const eng::RectTransform* control, eng::Vec2 position);
  /// The banner rectangle over the kit's banner area.
  void placeBannerRect();

 private:
  bool overlaps(const eng::RectTransform& rect) const;
};
