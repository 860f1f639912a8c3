#pragma once
// Where a boss-mode death sends its kills: a list of wave directors by
// name, each kill going to every listed director the scene holds, in the
// order listed. A director the scene does not hold is skipped.

#include <initializer_list>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

/// A wave director of a boss scene: the live director or a fixed wave
/// script. Every director counts kills through RemovedEnemy.
class WaveDirector : public eng::Behaviour {
 public:
  /// The class name the enemies list it by ("WavesSystem", "WavesSystem3").
  virtual std::string_view directorName() const = 0;
  virtual void RemovedEnemy() = 0;
  /// A tank's death hands its hit marker to the directors it reports to.
  virtual void takeRedcrosshair(eng::GameObject* /*marker*/) {}
  /// The aim point and the hit marker a director hands to the soldiers a
  /// vehicle or helicopter drops, and to the helicopters it meets (null when
  /// it holds none).
  virtual eng::Transform* playerAim() const { return nullptr; }
  virtual eng::GameObject* hitMarker() const { return nullptr; }
};

namespace kill_reports {

/// The live director's name.
inline constexpr std::string_view kLive = "WavesSystem";

/// Reports `kills` kills to the listed directors present in `world`.
void report(eng::World& world, std::initializer_list<std::string_view> directors, int kills);
/// The director of that name in the scene, or null.
WaveDirector* find(eng::World& world, std::string_view name);

}  // namespace kill_reports
