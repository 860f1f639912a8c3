#pragma once
// Shows the model and name of the gift gun the player is earning, by the
// gift-gun counter of the level-complete screen: counters 1-2, 3-5, 6-7 and
// 8-10 show gift guns 0 to 3; any other counter changes nothing.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class SwapGun : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> gunName;
  /// The four gift-gun models in gift order.
  std::vector<eng::Handle<eng::GameObject>> guns;
  /// No behaviour.
  std::vector<eng::Handle<eng::GameObject>> gunNames;

  void onEnable() override;

  /// The model shown for a counter: 0 to 3, or -1 for none.
  static int modelFor(int counter);
};
