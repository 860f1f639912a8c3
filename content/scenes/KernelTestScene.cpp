/*
 * Builds a small scene that exercises the kernel: a camera, a probe with a child marker, and a
 * canvas with one button. The probe logs its start and the "Fire" edges, and a click on the button
 * runs its registered method, which asks for a test interstitial. The answer comes back through a
 * callback and is only logged; the advert is not shown here.
 */
#include "content/scenes/KernelTestScene.h"

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/kits/Kits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

// Announces that the kernel ran the scene to its first frame of play, echoes
// the "Fire" virtual button's edges, and asks the advertising kit for an
// interstitial when its button is clicked. It loads no other scene.
class KernelProbe : public eng::Behaviour {
 public:
  // Registers the name that the button's binding uses, so the two strings must stay the same.
  void awake() override { method("RequestAdvert", [this] { requestAdvert(); }); }
  void start() override { eng::Log::info("Kernel Test started"); }
  void update() override {
    const eng::TouchControls& touch = eng::TouchControls::current();
    if (touch.buttonDown("Fire")) eng::Log::info("Kernel Fire pressed");
    if (touch.buttonUp("Fire")) eng::Log::info("Kernel Fire released");
  }

 private:
  void requestAdvert() {
    auto& ads = eng::kits::advertising();
    // The answer may arrive after the probe is destroyed. The handle then tests false and the
    // callback returns, where a raw pointer would dangle.
    eng::Handle<KernelProbe> self(this);
    advert_ = ads.load(eng::kits::AdFormat::Interstitial, ads.testUnitId(eng::kits::AdFormat::Interstitial),
                       [self](std::shared_ptr<eng::kits::Ad>, std::optional<eng::kits::AdError> error) {
                         if (!self) return;
                         // The outcome is read from the error alone: empty means loaded.
                         if (error) {
                           eng::Log::info("Kernel advert failed: " + error->message);
                         } else {
                           eng::Log::info("Kernel advert loaded");
                         }
                       });
  }

  // Keeps a shared reference to the requested advert after requestAdvert returns; another click
  // replaces it.
  std::shared_ptr<eng::kits::Ad> advert_;
};

}  // namespace

void buildKernelTest(eng::World& world) {
  eng::GameObject& camera = world.create("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({0.0f, 1.6f, -5.0f});

  eng::GameObject& probe = world.create("Kernel Probe");
  auto& kernel = probe.addComponent<KernelProbe>();
  world.create("Marker", &probe.transform()).transform().setLocalPosition({0.0f, 0.0f, 1.0f});

  eng::GameObject& canvas = world.create("Kernel Canvas");
  canvas.addComponent<eng::Canvas>();
  eng::GameObject& button = world.create("RequestAdvertButton", &canvas.transform());
  button.addComponent<eng::Button>().onClick.bind(kernel, "RequestAdvert");
}

}  // namespace content
