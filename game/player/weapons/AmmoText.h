#pragma once
// The HUD ammunition text "magazine/reserve", and the grenade counter (a
// copy without `showMags`, whose texts show the reserve).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class AmmoText : public eng::Behaviour {
 public:
  /// The grenade texts were filled from the stored count; the hub clears it
  /// when it grants grenades.
  static inline bool grenadeTextInitialized = false;

  int ammoGui = 0;   ///< magazine (written by the weapon)
  int ammoGui2 = 0;  ///< reserve
  int oldAmmo = -512;
  int oldAmmo2 = -512;
  bool showMags = true;
  eng::Handle<eng::Text> uiTextComponent;
  eng::Handle<eng::Text> uiTextComponentForGrenade;
  eng::Handle<eng::Text> uiTextComponentForGrenade2;

  void onEnable() override;
  void update() override;
};
