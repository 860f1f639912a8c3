#pragma once
// The scope zoom: while the scope is on, the camera's field of view follows
// the zoom slider's last value.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

class ZoomIn_out : public eng::Behaviour {
 public:
  /// Its own camera, taken when it starts.
  eng::Handle<eng::Camera> mainCamera;
  float zoomAMT = 50.0f;

  ZoomIn_out();

  void start() override;
  void update() override;

  void sliderZoom(float zoom);
};
