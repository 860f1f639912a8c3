#include "content/Content.h"

#include <memory>
#include <string>

#include "content/scenes/StartupScenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"

namespace content {
namespace {

// Announces that the kernel ran a scene to its first frame of play. It loads
// nothing: the run stays in this scene until the program stops it.
class KernelProbe : public eng::Behaviour {
 public:
  void start() override { eng::Log::info("Kernel Test started"); }
};

// A small scene that exercises the kernel; reached by name only.
void buildKernelTest(eng::World& world) {
  eng::GameObject& camera = world.create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({0.0f, 1.6f, -5.0f});

  eng::GameObject& probe = world.create("Kernel Probe");
  probe.addComponent<KernelProbe>();
  world.create("Marker", &probe.transform()).transform().setLocalPosition({0.0f, 0.0f, 1.0f});
}

}  // namespace

void registerAll(eng::World& world) {
  // A bad settings file stops the load here, naming the file and the field.
  const auto settings =
      std::make_shared<const eng::kits::Settings>(eng::kits::loadSettings(std::string(QM_CONTENT_DIR) + "/settings.json"));
  defineMixers(world);

  eng::BuildList& scenes = world.buildList();
  scenes.add("Consent", [settings](eng::World& w) { buildConsentScene(w, *settings); });
  scenes.add("Splash", [settings](eng::World& w) { buildSplashScene(w, *settings); });
  const int menu = scenes.add("Main Menu", buildMenuScene);
  scenes.alias("NewGameplay_ORG", menu);
  scenes.add("Kernel Test", buildKernelTest);
}

}  // namespace content
