#pragma once
// Position, rotation and scale in a parent/child tree. World values are
// composed from the parents on demand and cached until something above moves.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  ~Transform() override;

  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::eulerAngles(localRot_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(math::euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 deg) { setRotation(math::euler(deg)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void setForward(Vec3 dir) { setRotation(math::lookRotation(dir)); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Vec3 transformVector(Vec3 local) const { return rotation() * (lossyScale() * local); }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float deg);
  void lookAt(Vec3 target, Vec3 up = kUp);

  Transform* parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  bool isChildOf(const Transform& other) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  /// Bumped whenever this transform's world pose changes; modules that mirror
  /// poses (physics) compare it to notice moves.
  uint64_t changeCount() const { return changeCount_; }
  /// Bumped whenever any transform's pose changes: a module can skip its
  /// per-transform scan while this stands still.
  static uint64_t poseEpoch() { return poseEpoch_; }

 private:
  friend class GameObject;
  void markDirty();
  void refresh() const;

  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Vec3 worldPos_{0};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  uint64_t changeCount_ = 0;
  static inline uint64_t poseEpoch_ = 0;
};

}  // namespace eng
