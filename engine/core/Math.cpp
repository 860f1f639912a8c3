/*
 * Scalar, vector and rotation arithmetic as free functions without stored state; smoothDamp
 * carries its speed between calls in the caller's velocity. The angle helpers reduce to repeat
 * through deltaAngle, and the vector and quaternion functions build on clamp, clamp01 and
 * normalized. Degrees are converted to radians only around the glm and std calls. Several
 * functions test for tiny lengths before dividing and return a fixed fallback.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng::math {

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

float moveTowards(float current, float target, float maxDelta) {
  // The last step lands exactly on target. This also covers current == target, where sign gives 1
  // and would push the value away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x: x = 1 gives 1 / 2.715, about 0.368. For x >= 0 it stays within (0, 1], so a
  // long frame damps the spring instead of blowing it up.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance to maxSpeed * smoothTime limits the speed. The target moves to match,
  // which is why originalTo keeps the real one for the overshoot test.
  float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float repeat(float t, float length) {
  // Floor, unlike truncation, brings negative t into range: -30 with length 360 gives -30 + 360 =
  // 330. The clamp absorbs rounding just outside the range. length must be positive.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  // A full cycle is twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, and t = 7 wraps
  // to 1 and gives 1.
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // The upper half becomes the shorter negative turn: 10 to 350 is 340, hence -20. Exactly 180
  // stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  // Within reach the target comes back as given. Otherwise the step follows the short way and may
  // leave [0, 360): 350 towards 10 by 15 gives 365.
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

bool approximately(float a, float b) {
  // The tolerance is relative to the larger magnitude; the 1e-7 floor lets values around zero
  // compare equal.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}

float round(float v) { return std::nearbyint(v); }  // default rounding mode: half to even
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// A bare cast truncates towards zero; -0.5 must become -1 for perlinNoise to find the right cell
// at negative coordinates.
int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

namespace {
// Ken Perlin's reference permutation, repeated to avoid wrapping.
const unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// The slope is zero at 0 and 1, so neighbouring noise cells join smoothly.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three hash bits pick one of eight gradients: one swaps the coordinates, two set the
// signs. Hash 5 gives -y + 2x.
float grad(int hash, float x, float y) {
  const int h = hash & 7;
  const float u = h < 4 ? x : y;
  const float v = h < 4 ? y : x;
  return ((h & 1) ? -u : u) + ((h & 2) ? -2.0f * v : 2.0f * v);
}
// The mask also wraps negative indices (-1 becomes 255), so the noise repeats every 256 units
// along each axis.
int perm(int i) { return kPerm[i & 255]; }
}  // namespace

float perlinNoise(float x, float y) {
  const int xi = floorToInt(x), yi = floorToInt(y);
  const float xf = x - std::floor(x), yf = y - std::floor(y);
  const float u = fade(xf), v = fade(yf);
  // Adjacent cells hash a shared corner to the same value, which keeps the noise continuous across
  // the border.
  const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
  const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
  const float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
  const float x2 = lerpUnclamped(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
  // The raw value lies in about [-2, 2]; map it to [0, 1].
  return clamp01((lerpUnclamped(x1, x2, v) + 2.0f) * 0.25f);
}

float linearToDecibel(float linear) {
  // The floor meets the curve without a jump, as 20 * log10(0.0001) = -80, and keeps zero away
  // from the logarithm.
  return linear > 0.0001f ? 20.0f * std::log10(linear) : -80.0f;
}

float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
float magnitude(Vec3 v) { return glm::length(v); }
float sqrMagnitude(Vec3 v) { return glm::dot(v, v); }
Vec3 normalized(Vec3 v) {
  const float m = glm::length(v);
  return m > 1e-5f ? v / m : Vec3(0);
}
Vec3 clampMagnitude(Vec3 v, float maxLength) {
  const float m = glm::length(v);
  return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}
float angle(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  return std::acos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  const float a = angle(from, to);
  // Forward to right about up is +90, since the cross product of +z and +x is +y.
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}
Vec3 project(Vec3 v, Vec3 onNormal) {
  const float d = glm::dot(onNormal, onNormal);
  // Dividing by the squared length means onNormal need not be unit length; reflect does need a
  // unit normal.
  return d < 1e-12f ? Vec3(0) : onNormal * (glm::dot(v, onNormal) / d);
}
Vec3 projectOnPlane(Vec3 v, Vec3 normal) { return v - project(v, normal); }
Vec3 reflect(Vec3 dir, Vec3 normal) { return dir - 2.0f * glm::dot(dir, normal) * normal; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float m = glm::length(d);
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
Vec3 slerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  const float dot = clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(dot) * t;
  Vec3 rel = nb - na * dot;
  // Parallel or opposite directions leave no perpendicular part, hence no plane to turn in, so
  // blend straight.
  if (glm::length(rel) < 1e-6f) return lerp(a, b, t);
  rel = glm::normalize(rel);
  return (na * std::cos(theta) + rel * std::sin(theta)) * lerpUnclamped(la, lb, t);
}
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  Vec3 out;
  // Each axis is damped alone, so maxSpeed limits each component rather than the vector's length.
  for (int i = 0; i < 3; ++i)
    out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  return out;
}

Quat euler(float xDeg, float yDeg, float zDeg) {
  const Quat qx = glm::angleAxis(xDeg * kDeg2Rad, kRight);
  const Quat qy = glm::angleAxis(yDeg * kDeg2Rad, kUp);
  const Quat qz = glm::angleAxis(zDeg * kDeg2Rad, kForward);
  // eulerAngles inverts exactly this product; change the order in both or neither.
  return qy * qx * qz;
}
Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

Vec3 eulerAngles(Quat q) {
  // Inverse of y * x * z: read the rotated basis.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  const float sx = clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis and the usual
  // terms vanish. The other branch gives the whole turn to yaw.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which the half-open range
    // excludes.
    return deg >= 360.0f ? 0.0f : deg;
  };
  return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat angleAxis(float deg, Vec3 axis) { return glm::angleAxis(deg * kDeg2Rad, normalized(axis)); }

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = normalized(forward);
  // normalized returns length 1 or 0, so 0.5 tells the two apart.
  if (glm::length(f) < 0.5f) return kIdentity;
  Vec3 r = glm::cross(up, f);
  // An up parallel to forward gives no right vector; try world up, then kRight when forward is
  // itself vertical.
  if (glm::length(r) < 1e-5f) r = glm::cross(kUp, f);
  if (glm::length(r) < 1e-5f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from), b = normalized(to);
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return kIdentity;
  // For opposite directions the cross product vanishes, but a half turn about any perpendicular
  // axis works. The second choice serves when a lies along x.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::normalize(glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b))));
}

Quat slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, clamp01(t)); }
Quat lerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                             a.z + (b.z - a.z) * t));
}
float angle(Quat a, Quat b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Near-equal rotations give exactly 0, which rotateTowards tests before dividing by the angle.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quat rotateTowards(Quat from, Quat to, float maxDeg) {
  const float a = angle(from, to);
  if (a == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDeg / a));
}
Quat inverse(Quat q) { return glm::inverse(q); }

}  // namespace eng::math
