#include "content/scenes/StartupScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "game/core/GDPRScript.h"

namespace content {

void buildConsentScene(eng::World& world, const eng::kits::Settings& settings) {
  addMainCamera(world);
  GDPRScript& gdpr = world.create("GDPR").addComponent<GDPRScript>();
  gdpr.testDeviceIds = settings.consentTestDeviceIds;
}

}  // namespace content
