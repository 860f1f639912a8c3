#pragma once
// Scene-bound engage and disengage of a soldier: the brain and the
// animation's "Engaging" together.
//
// Named methods: "engage", "disengage".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Marlowen {

class AnimationScript;
class BaseScript;
class GunScript;

class CustomSearchingVisuals : public eng::Behaviour {
 public:
  eng::Handle<AnimationScript> animationScript;
  eng::Handle<GunScript> gunScript;
  eng::Handle<BaseScript> baseScript;

  CustomSearchingVisuals();
  void engage();
  void disengage();
};

}  // namespace Marlowen
