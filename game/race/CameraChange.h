#pragma once
// The view button: each press steps normal → far → first-person → normal.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

class CameraChange : public eng::Behaviour {
 public:
  eng::Handle<eng::Camera> NormalCam, FarCam, FPCam;
  /// The touch control that changes the view.
  std::string ButtonName = "View";
  /// 0 normal, 1 far, 2 first-person.
  int CamMode = 0;

  void update() override;

 private:
  eng::Routine modeChange();
};
