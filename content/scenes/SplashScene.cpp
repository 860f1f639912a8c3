/*
 * Builds the splash screen's object tree in one pass and wires it to one controller. The
 * persistent objects and the camera come first, then the controller, then a canvas with the
 * background, logo, loading bar, play button and privacy panel. The controller exists before the
 * widgets because the buttons and the slider bind to its methods by name, and it receives pointers
 * to the objects it has to drive. The start sequence itself does not run here.
 */
#include <memory>
#include <string>

#include "content/scenes/StartupScenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMixers.h"
#include "game/core/LoadingAnimation.h"
#include "game/core/SplashSceneController.h"
#include "game/core/destroyMe.h"
#include "game/core/deviceinfo.h"

namespace content {
namespace {

// The splash animations: the logo settles in, then breathes.
std::shared_ptr<const eng::AnimatorController> logoAnimation() {
  // The transition carries no condition, so Intro leaves on its exit time alone and blends over
  // 0.2 into Idle. Idle loops and has no way back, so the intro plays once.
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "SplashLogo";
  c->layers = {{.states = {{.name = "Intro", .length = 1.2f}, {.name = "Idle", .length = 2.0f, .loop = true}},
                .transitions = {{.from = "Intro", .to = "Idle", .hasExitTime = true, .duration = 0.2f}}}};
  return c;
}

eng::GameObject& child(eng::World& w, const char* name, eng::GameObject& parent) {
  return w.create(name, &parent.transform());
}

eng::Text& label(eng::World& w, const char* name, eng::GameObject& parent, std::string text) {
  eng::Text& t = child(w, name, parent).addComponent<eng::Text>();
  t.text = std::move(text);
  return t;
}

// The name serves as both object name and sprite name. The method is passed as text, so renaming a
// handler on the controller means changing the strings passed here too.
eng::Button& button(eng::World& w, const char* name, eng::GameObject& parent, SplashSceneController& target,
                    const char* method) {
  eng::GameObject& o = child(w, name, parent);
  o.addComponent<eng::Image>().sprite = name;
  eng::Button& b = o.addComponent<eng::Button>();
  b.onClick.bind(target, method);
  return b;
}

}  // namespace

void buildSplashScene(eng::World& world, const eng::kits::Settings& settings) {
  addPersistentObjects(world);
  addMainCamera(world);
  // Measured again here, so a run that starts at the splash has its tier.
  world.create("Device Info").addComponent<deviceinfo>().setTargetFps = true;

  SplashSceneController& controller = world.create("SplashSceneController").addComponent<SplashSceneController>();
  controller.privacyUrl = settings.privacyUrl;
  controller.soundsMixer = world.system<eng::AudioSystem>().mixer(kSoundsMixer);

  eng::GameObject& canvas = world.create("Splash Canvas");
  canvas.addComponent<eng::Canvas>();
  child(world, "Background", canvas).addComponent<eng::Image>().sprite = "SplashBackground";
  eng::GameObject& logo = child(world, "Logo", canvas);
  logo.addComponent<eng::Image>().sprite = "QuillmarshLogo";
  controller.allAnimators.push_back(&logo.addComponent<eng::Animator>(logoAnimation()));

  // The loading bar and its label.
  eng::GameObject& loading = child(world, "Loading Canvas", canvas);
  // A canvas of its own lets the loading bar sort apart from the splash canvas it sits under.
  loading.addComponent<eng::Canvas>().sortingOrder = 1;
  loading.addComponent<LoadingAnimation>();
  loading.addComponent<destroyMe>().forSplash = true;
  eng::Slider& slider = child(world, "Loading Slider", loading).addComponent<eng::Slider>();
  // The player cannot drag the bar; it only displays progress.
  slider.interactable = false;
  eng::Text& percentage = label(world, "Loading Percentage", loading, "0%");
  slider.onValueChanged.bind(controller, "OnChangeValueSlider");
  controller.LoadingCanvas = &loading;
  controller.loadingSlider = &slider;
  controller.loadingPercentageText = &percentage;

  // A string_view need not end in a null character, so a temporary string supplies one. It lives
  // until the end of this statement, which covers the call.
  button(world, std::string(kDirectPlayButton).c_str(), canvas, controller, "directGamePlay");

  // The privacy panel, hidden until the start sequence shows it.
  eng::GameObject& panel = world.create(std::string(kPrivacyPanel), &canvas.transform());
  panel.addComponent<eng::Image>().sprite = "PrivacyPanel";
  label(world, "Privacy Text", panel,
        "We use your data to show you adverts and to improve the game. Tap Accept to agree to our privacy policy.");
  button(world, "PrivacyPolicyButton", panel, controller, "OpenPrivacy");
  button(world, std::string(kAcceptButton).c_str(), panel, controller, "AcceptButton");
  // Switched off only once its text and buttons are in place, so showing it later takes a single
  // activation.
  panel.setActive(false);
  controller.privacyPanel = &panel;
}

}  // namespace content
