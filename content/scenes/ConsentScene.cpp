#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "game/core/GDPRScript.h"
#include "game/core/deviceinfo.h"

namespace content {

void buildConsentScene(eng::World& world, const eng::kits::Settings& settings) {
  addMainCamera(world);
  // The device tier is known from the first scene on: it gates the adverts
  // and analytics the splash starts.
  world.create("Device Info").addComponent<deviceinfo>().setTargetFps = true;
  GDPRScript& gdpr = world.create("GDPR").addComponent<GDPRScript>();
  gdpr.testDeviceIds = settings.consentTestDeviceIds;
}

}  // namespace content
