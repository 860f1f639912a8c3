#pragma once
// The weapon camera's per-gun records. The guns are drawn by their own
// camera; each gun carries the pose of that camera zoomed in and out, the
// orthographic size of its scope view and its gun type. The list sits on the
// weapon root and is indexed by gun index; it has no behaviour of its own.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Renderer;
class Transform;
}  // namespace eng

/// The four gun types: they choose the scope or iron-sight zoom, the
/// shotgun's spread fire and the kill camera's bullet model.
namespace GunTypes {
inline constexpr const char* Pistol = "Pistol_Gun";
inline constexpr const char* Rifle = "Rifle_Gun";
inline constexpr const char* Shot = "Shot_Gun";
inline constexpr const char* Sniper = "Sniper_Gun";
/// True for one of the four names above.
bool isKnown(const std::string& gunType);
}  // namespace GunTypes

struct weaponCameraSetting {
  /// Weapon camera pose while zoomed (local angles in degrees, local position).
  eng::Vec3 cameraZoomInEulerAngles{0};
  eng::Vec3 cameraZoomInPosition{0};
  /// Weapon camera pose unzoomed.
  eng::Vec3 cameraZoomOutEulerAngles{0};
  eng::Vec3 cameraZoomOutPosition{0};
  /// Half height of the scope's orthographic view.
  float orthoCamSize = 0.0f;
  /// Copied to the hub's selected gun type when the gun is selected.
  std::string gunType = GunTypes::Pistol;
  eng::Handle<eng::GameObject> gunModel;
};

class WeaponCustomScript : public eng::Behaviour {
 public:
  /// One record per gun index.
  std::vector<weaponCameraSetting> weaponCameraSettings;
};

/// Model parts of a weapon template (first and third person, the back
/// holster copy, muzzle and shell points). Carried for the templates; no
/// step of the game reads it.
struct MultiDimensionalWeapons {
  eng::Handle<eng::GameObject> weaponObject;
  eng::Handle<eng::GameObject> weaponObject2;
  eng::Handle<eng::GameObject> weaponObjectBack;
  eng::Handle<eng::Renderer> muzzleFlashRenderer;
  eng::Handle<eng::Transform> muzzleSmokePos;
  eng::Handle<eng::Transform> shellEjectPos;
};
