/*
 * Declares behaviours that consist of public fields with defaults and add no methods, plus one
 * plain struct that Dialouger embeds. Scene objects are referred to through eng::Handle, while
 * assets, keys and styles are plain strings. Nearly all numbers start at zero and flags at false,
 * so a component whose settings were not filled in holds neutral values. The classes do not refer
 * to one another apart from Dialouger and its struct.
 */
#pragma once
// Components a scene may still carry from earlier versions of the game: they
// hold their settings and do nothing (no code reads them). They are kept so
// such scenes load with every component they name.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
// These types appear only inside handles, so declarations suffice; code that uses their members
// has to include the engine headers itself.
class Camera;
class Image;
class Text;
class Transform;
}  // namespace eng

class PingPong : public eng::Behaviour {
 public:
  // Equal until set, so the range starts out empty.
  float min = 0.0f, max = 0.0f;
  bool nearToRight = false;
};
class RemoveMissingComponents : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> target;
};
// Has no settings: the type itself is all a scene needs from it.
class AnimatorCustom : public eng::Behaviour {};
class Customization : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> claimButtons;
};
class DragTransform : public eng::Behaviour {
 public:
  bool isPlayer = false;
  eng::Handle<eng::Transform> target;
};
class CutoffModifier : public eng::Behaviour {
 public:
  float cutoff = 0.0f;
};
class demo_GUI : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> targetCamSystem;
};
class demo_scene_control : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> c_point, c_point1, f_point;
  std::string style1, style2, style3, style4;
};
/// A data asset: lines of dialogue with their speakers' pictures.
struct DialougeHolder {
  // Nothing ties the lengths of the two lists together, so code pairing a line with its picture by
  // index has to check both sizes.
  std::vector<std::string> dialouges;
  std::vector<std::string> personImages;
  float delayTime = 0.0f;
};
class Dialouger : public eng::Behaviour {
 public:
  // Held by value: each Dialouger has its own copy of the lines, and changing one leaves the
  // others alone.
  DialougeHolder dialougeHolder;
  eng::Handle<eng::GameObject> dialougePanel;
  eng::Handle<eng::Image> displayImage;
  eng::Handle<eng::Text> dialougeTextView;
};
class DialPadHandler : public eng::Behaviour {};
class FanRotate : public eng::Behaviour {
 public:
  float speed = 0.0f;
  bool isRearPropler = false;
};
class FilmViewHandler : public eng::Behaviour {
 public:
  // The three positions coincide at the origin until a scene sets them.
  eng::Vec3 openPosition{0}, closePosition{0}, showPosition{0};
  // Independent flags; nothing here keeps two of them from being true at once.
  bool hideFilmView = false, closeFilmView = false, showFileView = false;
  float animationTime = 0.0f;
};
class FilmViewHandlerV2 : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> topBar, bottomBar;
  // Three positions for each bar, where FilmViewHandler has one set for a single view.
  eng::Vec3 topBarShow{0}, topBarHide{0}, topBarClose{0}, bottomBarShow{0}, bottomBarHide{0}, bottomBarClose{0};
};
class FilmViewSystem : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> top, bottom;
};
class GameControllerExample : public eng::Behaviour {
 public:
  std::string first, second;
};
class InteractablePopup : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> holder, orginal_Gun, painted_Gun, smoke;
};
// This and the seven classes that follow have no fields either. They look removable, but a scene
// naming one would lose its type.
class LightDotMover : public eng::Behaviour {};
class MapObject : public eng::Behaviour {};
class NewBehaviourScript : public eng::Behaviour {};
class Random_movement : public eng::Behaviour {};
class ReloadScene : public eng::Behaviour {};
class rottt : public eng::Behaviour {};
class Scaler : public eng::Behaviour {};
class sdasdas : public eng::Behaviour {};
class MiniMapComponent : public eng::Behaviour {
 public:
  std::string icon;
  eng::Vec2 size{0};
  bool rotateWithObject = false;
  // Starts as the unit y axis instead of zero, since a zero vector would give no direction.
  eng::Vec3 upAxis{0, 1, 0};
  float initialIconRotation = 0.0f;
  bool clampIconInBorder = false;
  // Separate from the flag above: switching that on leaves this at 0 until it is set too.
  float clampDistance = 0.0f;
};
class MiniMapController : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> shapeColliderGO;
  // Plain strings, unlike the camera and target below, which are handles to scene objects.
  std::string renderTex, mapMaterial, iconPref;
  eng::Handle<eng::Camera> mapCamera;
  eng::Handle<eng::Transform> target;
  int minimapLayers = 0;
  bool showBackground = false;
  std::string miniMapMask, miniMapBorder;
  // Opacity and scale start at 1, because 0 would make the map invisible or give it no size.
  float miniMapOpacity = 1.0f;
  eng::Vec2 miniMapScale{1, 1};
  eng::Vec3 cameraOffset{0};
  float camSize = 0.0f, camFarClip = 0.0f;
  eng::Vec3 rotationOfCam{0};
  bool rotateWithTarget = false;
};
class Player : public eng::Behaviour {
 public:
  float moveSpeed = 0.0f, rotationSpeed = 0.0f;
};
class PlayerCamera : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  float distance = 0.0f, height = 0.0f, heightDamping = 0.0f, rotationDamping = 0.0f;
};
class ProgressbarExample : public eng::Behaviour {
 public:
  float progressPercent = 0.0f;
};
class RotationHelper : public eng::Behaviour {
 public:
  float duration = 0.0f;
  eng::Vec3 rotation{0};
};
class showValues : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> CameraSystem, speed, smoothing, orbitSpeed, orbit;
};
class SmoothFollow : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  // The same four settings as in PlayerCamera, but with the two dampings in the opposite order, so
  // copy them by name and not by position.
  float distance = 0.0f, height = 0.0f, rotationDamping = 0.0f, heightDamping = 0.0f;
  bool stopMovement = false;
};
class SmoothOrbitCam : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  std::string orbitKey, panKey;
  // The minimum and maximum both start at 0, so the allowed range is the single value 0 until they
  // are set.
  float orbitSpeed = 0.0f, panSpeed = 0.0f, distance = 0.0f, minDistance = 0.0f, maxDistance = 0.0f;
  eng::Vec2 xLimits{0}, yLimits{0};
  float smoothing = 0.0f, zoomSpeed = 0.0f;
  eng::Vec3 panLimits{0}, panOffset{0};
  bool autoOrbit = false, hoverGround = false, blockOnUi = false;
  std::string inputSource;
};
class SmoothOrbitViewchanger : public eng::Behaviour {
 public:
  eng::Vec2 CamRotation{0};
  float CamDistance = 0.0f;
  eng::Vec3 CamPanValues{0};
  float CamMovingSpeed = 0.0f;
};
class testanimation : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> glow;
};
class TextureScroller : public eng::Behaviour {
 public:
  eng::Vec2 scrollSpeed{0};
};
class TopCameraViewValues : public eng::Behaviour {
 public:
  // The entries have no names, only positions, so inserting one shifts all that follow.
  std::vector<float> values;
};
class TutorialController : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> aIPlayer, secondAI, blackBG, pause_tn, healthReviveButton;
  // A list where the handles above are named fields, so the number of steps is free and their
  // order is the order of the entries.
  std::vector<eng::Handle<eng::GameObject>> tutorialSequence;
};
class UIAnimationTestScript : public eng::Behaviour {
 public:
  eng::Handle<eng::Image> sampleImage;
};
class UICanvasManager : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> first, second, third;
};
