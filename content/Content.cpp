#include "content/Content.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content {
namespace {

// Announces that the kernel ran a scene to its first frame of play. It loads
// nothing: the run stays in this scene until the program stops it.
class KernelProbe : public eng::Behaviour {
 public:
  void start() override { eng::Log::info("Kernel Test started"); }
};

// A small scene that exercises the kernel until the start-up scenes exist.
void buildKernelTest(eng::World& world) {
  eng::GameObject& camera = world.create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({0.0f, 1.6f, -5.0f});

  eng::GameObject& probe = world.create("Kernel Probe");
  probe.addComponent<KernelProbe>();
  world.create("Marker", &probe.transform()).transform().setLocalPosition({0.0f, 0.0f, 1.0f});
}

}  // namespace

void registerAll(eng::World& world) { world.buildList().add("Kernel Test", buildKernelTest); }

}  // namespace content
