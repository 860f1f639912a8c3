#pragma once
// One per layout editor panel or live HUD: each time it is enabled it
// applies the stored layout to its controls, or, the first time a panel of
// its mode that takes the snapshot is enabled, records their first layout
// (the reset target) one control per frame and marks the mode as done
// ("InitPositionAndScaleSaved" + the mode's name). Its buttons reset the
// layout and open or close the editor.
//
// Named methods (scene bindings): "resetUI", "openCustomUIPanel",
// "closeCustomUIPanel".

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class UIDraggable;

class ResetUI : public eng::Behaviour {
 public:
  enum class currentMod { Classic_Mod, tdm_Mod, Snipermod_Mod, Boss_Mod };
  /// "Classic_Mod", "tdm_Mod", "Snipermod_Mod", "Boss_Mod".
  static std::string_view modName(currentMod mod);
  /// "InitPositionAndScaleSaved" + the mode's name.
  static std::string flagKey(currentMod mod);

  /// This panel takes the first-layout snapshot when its mode has none.
  bool initFromThisPanel = false;
  eng::Handle<eng::RectTransform> _rectTransform;
  currentMod selectedMod = currentMod::Classic_Mod;
  /// The controls it handles, in a fixed order.
  std::vector<eng::Handle<UIDraggable>> uiDraggables;

  ResetUI();
  void onEnable() override;

  eng::RectTransform* RectTransform() const { return _rectTransform.get(); }
  void setRectTransform(eng::RectTransform* r) { _rectTransform = r; }

  void setUI();
  void resetUI();
  void openCustomUIPanel();
  void closeCustomUIPanel();

 private:
  eng::Routine loadSavedPositionsAndScale();
  eng::Routine saveInitPositionsAndScale();
};
