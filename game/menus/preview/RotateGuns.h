#pragma once
// The gun screen's model: it turns on its own about the world's up axis and
// the player turns it by dragging it. Pressing it zooms the model and slides
// the shop's panels away; releasing it brings them back and starts the gun
// screen's 0.3 s input guard, during which a new press is ignored.
//
// The press, the drag and the release are the engine's pointer events on
// the model's touch area (this object's graphic). Each drag step turns the
// model by the step's horizontal movement as the pointer axis "Mouse X"
// reads it (pixels times the device's mouse sensitivity), and the direction
// of the drag becomes the idle spin's direction.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

class GunSelectionManager;

class RotateGuns : public eng::Behaviour,
                   public eng::PointerPressHandler,
                   public eng::PointerReleaseHandler,
                   public eng::DragHandler {
 public:
  /// Degrees a second of the idle spin.
  static constexpr float kSpinSpeed = 35.0f;
  static constexpr float kZoomedScale = 0.045f;
  static constexpr float kZoomedY = 0.01f;
  static constexpr float kRestScale = 0.03906361f;
  static constexpr float kZoomSeconds = 0.5f;

  eng::Handle<GunSelectionManager> gsm;
  /// Holds the models; the shop's slide-out hides it, the zoom shows it again.
  eng::Handle<eng::GameObject> gunsParent;
  /// Direction of the idle spin: positive about the up axis when set.
  bool rotateleft = true;
  /// The model is held.
  bool dragIt = false;
  bool shouldStopAutoRotateWhileDrag = false;

  RotateGuns();
  void update() override;

  /// Press (true) and release (false) of the model.
  void dragItMethod(bool trueFalse);
  void zoomGun(bool zoom);
  /// One drag step of `mouseX` on the pointer axis.
  void OnDrag(float mouseX);

  void onPointerPress(const eng::PointerEvent& e) override;
  void onPointerRelease(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
};
