#pragma once
// The weapon system's object pool: projectiles, muzzle flashes, shells,
// impact effects and debris are reused instead of made anew. Every poolable
// template carries an ObjectPool1 tag; the scene's weapon-system object holds
// the ObjectPoolManager1 that tracks them.
//
// A pooled object is free (inactive, back at its spawn pose) or in use; it
// enters use only through OnSpawn and leaves it only through its return.
// The pool never destroys its objects and never shrinks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class LineRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace eng

namespace OstrevaneWeaponSystemTank {

class ObjectPool1 : public eng::Behaviour {
 public:
  /// The object is in use.
  bool Active = false;
  /// Name of the template this object was made from: the reuse key.
  std::string Prefab;
  /// Seconds until the automatic return; 0 or less: none.
  float LifeTime = 0.0f;
  eng::Vec3 positionTemp{0};
  eng::Quat rotationTemp = eng::kIdentity;
  eng::Vec3 scaleTemp{1};
  eng::Handle<eng::Rigidbody> rigidBody;
  eng::Handle<eng::LineRenderer> lineRenderer;
  eng::Handle<eng::TrailRenderer> trailRenderer;
  float trailTemp = 0.0f;

  ObjectPool1();

  void awake() override;
  void onEnable() override;

  /// Takes the object into use at that pose; a lifetime of -1 keeps the
  /// current LifeTime.
  virtual void OnSpawn(eng::Vec3 position, eng::Vec3 scale, eng::Quat rotation, std::string prefab,
                       float lifetime);
  /// Returns the object to the pool now.
  virtual void OnDestroyed();

  /// The timed return after `time` seconds of game time.
  void SetDestroy(float time);
  void Destroying(float time);
  void Destroying();

 private:
  eng::Routine timedReturn(float time);
  eng::Routine trailReset();
};

class ObjectPoolManager1 : public eng::Behaviour {
 public:
  /// The pool tags of every object the pool has made; no list until the
  /// pool has started.
  std::optional<std::vector<eng::Handle<ObjectPool1>>> usedObject;

  void start() override;

  /// A ready object made from the template `obj`, keeping its lifetime
  /// setting; null before the pool has started or for an unknown template.
  eng::GameObject* Instantiate(std::string_view obj, eng::Vec3 position, eng::Quat rotation);
  /// The same with LifeTime = `lifeTime`.
  eng::GameObject* Instantiate(std::string_view obj, eng::Vec3 position, eng::Quat rotation, float lifeTime);
  /// Forgets every tracked object; the objects themselves stay.
  void ClearPool();

 private:
  struct TemplateScale {
    std::string prefab;
    eng::Vec3 scale;
  };
  /// The local scale each template's objects were made with.
  std::vector<TemplateScale> templateScales_;
};

}  // namespace OstrevaneWeaponSystemTank
