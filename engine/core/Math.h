#pragma once
// Vectors, quaternions and the scalar helpers game code uses.
//
// Axes: +x right, +y up, +z forward. Angles in the game's interface are
// degrees; Euler angles apply z, then x, then y (roll, pitch, yaw), so a
// positive yaw turns forward towards +x and a positive pitch looks down.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline const Quat kIdentity{1, 0, 0, 0};

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);  ///< t clamped to [0,1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float smoothStep(float from, float to, float t);
/// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
bool approximately(float a, float b);
/// Rounds halves to the even neighbour, as the game's rounding does.
int roundToInt(float v);
float round(float v);
int floorToInt(float v);
int ceilToInt(float v);
float sign(float v);  ///< 1 for v >= 0, else -1
/// Smooth 2D gradient noise in [0,1], repeatable for the same inputs.
float perlinNoise(float x, float y);
float linearToDecibel(float linear);

// Vectors
float distance(Vec3 a, Vec3 b);
float magnitude(Vec3 v);
float sqrMagnitude(Vec3 v);
Vec3 normalized(Vec3 v);  ///< zero vector for tiny inputs
Vec3 clampMagnitude(Vec3 v, float maxLength);
/// Unsigned angle between two directions in degrees.
float angle(Vec3 from, Vec3 to);
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 reflect(Vec3 dir, Vec3 normal);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);

// Rotations
Quat euler(float xDeg, float yDeg, float zDeg);
Quat euler(Vec3 deg);
/// Euler angles in degrees, each in [0, 360).
Vec3 eulerAngles(Quat q);
Quat angleAxis(float deg, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
Quat fromToRotation(Vec3 from, Vec3 to);
Quat slerp(Quat a, Quat b, float t);
Quat lerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDeg);
float angle(Quat a, Quat b);
Quat inverse(Quat q);

}  // namespace math
}  // namespace eng
