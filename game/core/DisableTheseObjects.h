#pragma once
// The per-level environment switch: objects this level always turns off,
// and the detail objects, black marks and their covers chosen by device
// tier. On weak devices the level also drops its sky, draws less far and
// turns fog on.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DisableTheseObjects : public eng::Behaviour {
 public:
  using ObjectList = std::vector<eng::Handle<eng::GameObject>>;

  static inline eng::Handle<DisableTheseObjects> Instance;

  /// Always turned off in this level.
  ObjectList objects;
  /// Detail objects, kept above tier 2.
  ObjectList details;
  ObjectList blackMarkObjects;
  ObjectList blackMarkCoverObjects;
  /// Searched by printIndexOfObject.
  ObjectList objectsToSearch;
  /// Parent for the turned-off objects (setParentOfDisabledObjects).
  eng::Handle<eng::GameObject> location2DisabledObjects;
  /// Also change the camera's far clip and the fog with the details.
  bool setCameraFar = false;

  /// Far clip of the main camera while the details are off.
  static constexpr float kNearFarClip = 71.0f;
  static constexpr float kFullFarClip = 150.0f;

  void start() override;
  /// Applies the tier to the environment again.
  void setLevel();

  void enableDetails();
  void disableDetails();
  void enbleObjects();
  void enableBlackMarkObjects();
  void disableBlackMarkObjects();
  void enableBlackMarksCover();
  void disableBlackMarksCover();
  /// Objects and details on, covers off, black marks on.
  void resetWholeEnvironment();
  void setParentOfDisabledObjects();
  /// Logs name + " index: " + index in `objects` for each object of
  /// `objectsToSearch` that `objects` holds.
  void printIndexOfObject();
  /// Logs " index: " + i + " is Null" for each missing entry of `objects`.
  void printListofIndicesOfNullObjects();
};
