/*
 * Keeps the local pose as the source of truth and derives the world pose from it on demand.
 * Setters write local values and call markDirty, which flags the whole subtree; world getters call
 * refresh, which pulls the parent's world values and so recurses up as far as the chain is dirty.
 * World-space setters first convert into the parent's space, then take the same path. Tree links
 * are raw pointers, which setParent and the destructor keep in step at both ends.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace eng {

Transform::~Transform() {
  // A transform that goes leaves no trace in the tree: its parent stops
  // listing it, and its children (which go in the same pass) stop pointing
  // at it.
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::markDirty() {
  ++poseEpoch_;
  dirty_ = true;
  ++changeCount_;
  // The walk does not stop at a child that is already dirty: its changeCount_ must still rise with
  // each move.
  for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  if (parent_) {
    const Vec3 ps = parent_->lossyScale();
    const Quat pr = parent_->rotation();
    // Scale, then rotate, then shift: a parent at x = 10 with scale 2 and no rotation puts a child
    // at local x = 3 at 10 + 2 * 3 = 16.
    worldPos_ = parent_->position() + pr * (ps * localPos_);
    worldRot_ = glm::normalize(pr * localRot_);
    worldScale_ = ps * localScale_;
  } else {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
  localPos_ = p;
  markDirty();
}
void Transform::setLocalRotation(Quat q) {
  localRot_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::position() const {
  refresh();
  return worldPos_;
}
Quat Transform::rotation() const {
  refresh();
  return worldRot_;
}
Vec3 Transform::lossyScale() const {
  refresh();
  return worldScale_;
}

void Transform::setPosition(Vec3 p) {
  if (parent_) {
    localPos_ = parent_->inverseTransformPoint(p);
  } else {
    localPos_ = p;
  }
  markDirty();
}

void Transform::setRotation(Quat q) {
  q = glm::normalize(q);
  localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  markDirty();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
  // An axis of zero scale has no inverse; it yields 0 instead of an infinity that would spread
  // through the pose.
  auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
  return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
  if (space == Space::Self) delta = transformDirection(delta);
  setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
  const Quat r = math::euler(eulerDeg);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    setLocalRotation(localRot_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
  const Quat r = math::angleAxis(deg, axis);
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  // A target within about 1e-6 gives no usable direction, so the rotation stays as it is.
  if (math::sqrMagnitude(dir) > 1e-12f) setRotation(math::lookRotation(dir, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a loop
  // The world pose is read before the link changes; a dirty cache would otherwise be computed
  // against the new parent.
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 s = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPos_ = parent_->inverseTransformPoint(p);
      localRot_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent of scale 2 becomes local 3; under a zero axis the world value
      // is kept as it is.
      localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                     ps.z != 0 ? s.z / ps.z : s.z};
    } else {
      localPos_ = p;
      localRot_ = r;
      localScale_ = s;
    }
  }
  markDirty();
  gameObject().parentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Each path part looks only at direct children and takes the first match, without trying a
    // later sibling of the same name if the rest fails.
    for (const Transform* c : cur->children_)
      if (c->name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the last of three siblings has index 2 even when 3 is asked for.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace eng
