/*
 * Switches lists of scene objects on and off to suit the device. start() publishes the instance
 * and runs setLevel, which turns `objects` off on every device. It then either hides the black
 * marks and shows their covers, or drops the details and, in a hub level outside mode 3, cheapens
 * the camera. enableDetails reverses the detail and camera part, and the small switches flip one
 * list each.
 */
#include "game/core/DisableTheseObjects.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kSniperMode = 3;

// Entries whose handle gives null are skipped, so a list may hold gaps.
void setAll(const DisableTheseObjects::ObjectList& list, bool on) {
  for (const auto& entry : list)
    if (eng::GameObject* o = entry.get()) o->setActive(on);
}

}  // namespace

void DisableTheseObjects::start() {
  Instance = this;
  setLevel();
}

void DisableTheseObjects::setLevel() {
  setAll(objects, false);
  // This branch leaves `details`, the camera and the fog untouched; enableDetails is what brings
  // those back.
  if (deviceinfo::environmentDetailsOn()) {
    setAll(blackMarkObjects, false);
    setAll(blackMarkCoverObjects, true);
    return;
  }
  setAll(details, false);
  // Only in a level (a hub exists), and not in the sniper mode, whose long
  // shots need the full view.
  if (!world().findObjectOfType<AccessibleObjectsHandler>() || LevelSelectionHandlerV2::modeSelected == kSniperMode)
    return;
  eng::Camera* camera = eng::Camera::main();
  if (camera) camera->clearFlags = eng::CameraClear::SolidColor;
  // Far clip and fog change as a pair: 71 with fog here, 150 without it in enableDetails. Fog is a
  // render setting rather than a camera field, so it changes even when there is no main camera.
  if (setCameraFar) {
    if (camera) camera->farClipPlane = kNearFarClip;
    eng::RenderSettings::current().fog = true;
  }
}

void DisableTheseObjects::enableDetails() {
  setAll(details, true);
  // Outside a hub level setLevel leaves the camera alone, so there is nothing to restore.
  if (!world().findObjectOfType<AccessibleObjectsHandler>()) return;
  eng::Camera* camera = eng::Camera::main();
  if (camera) camera->clearFlags = eng::CameraClear::Skybox;
  if (setCameraFar) {
    if (camera) camera->farClipPlane = kFullFarClip;
    eng::RenderSettings::current().fog = false;
  }
}

void DisableTheseObjects::disableDetails() { setAll(details, false); }
void DisableTheseObjects::enbleObjects() { setAll(objects, true); }
void DisableTheseObjects::enableBlackMarkObjects() { setAll(blackMarkObjects, true); }
void DisableTheseObjects::disableBlackMarkObjects() { setAll(blackMarkObjects, false); }
void DisableTheseObjects::enableBlackMarksCover() { setAll(blackMarkCoverObjects, true); }
void DisableTheseObjects::disableBlackMarksCover() { setAll(blackMarkCoverObjects, false); }

void DisableTheseObjects::resetWholeEnvironment() {
  enbleObjects();
  enableDetails();
  disableBlackMarksCover();
  enableBlackMarkObjects();
}

void DisableTheseObjects::setParentOfDisabledObjects() {
  eng::GameObject* parent = location2DisabledObjects.get();
  if (!parent) return;
  for (const auto& entry : objects)
    if (eng::GameObject* o = entry.get()) o->transform().setParent(&parent->transform(), true);
}

void DisableTheseObjects::printIndexOfObject() {
  for (const auto& searched : objectsToSearch) {
    eng::GameObject* o = searched.get();
    if (!o) continue;
    // Stops at the first match: an object held at 2 and 5 is logged with index 2 only.
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i].get() == o) {
        eng::Log::info(fmt::format("{} index: {}", o->name, i));
        break;
      }
  }
}

void DisableTheseObjects::printListofIndicesOfNullObjects() {
  for (size_t i = 0; i < objects.size(); ++i)
    if (!objects[i]) eng::Log::info(fmt::format(" index: {} is Null", i));
}
