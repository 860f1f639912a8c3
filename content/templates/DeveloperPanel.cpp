/*
 * Builds a hidden test panel of ten buttons on its own 1920 by 1080 canvas in developer builds,
 * and compiles to an empty function otherwise. A toggle on the canvas points at the panel, and
 * each button calls an operation by name on the one Key component the panel carries.
 */
#include "content/templates/DeveloperPanel.h"

#include "engine/core/DeveloperBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#if QM_DEVELOPER_BUILD
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/Key.h"
#endif

namespace content {

void addDeveloperPanel([[maybe_unused]] eng::World& world, [[maybe_unused]] eng::GameObject& root) {
#if QM_DEVELOPER_BUILD
  constexpr int kUiLayer = 5;
  eng::GameObject& canvas = world.create("Developer Canvas", &root.transform());
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 30;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  eng::GameObject& panel = world.create("Developer Panel", &canvas.transform());
  panel.setLayer(kUiLayer);
  panel.addComponent<eng::RectTransform>().setSizeDelta({600, 900});
  panel.setActive(false);
  Key& key = panel.addComponent<Key>();
  // The toggle sits on the canvas, which stays active, because the panel it has to bring up starts
  // inactive.
  canvas.addComponent<KeyPanelToggle>().panel = &panel;
  const std::pair<const char*, const char*> buttons[] = {
      {"Dev Complete", "complete"},          {"Dev Failed", "failed"},
      {"Dev Give All Weapons", "giveAllWeaponAndAmmo"}, {"Dev Health Kit", "healthKit"},
      {"Dev Respawn", "respawn"},            {"Dev Slow Motion", "activateSlowmoBackstab"},
      {"Dev Swap Gun", "swapGunGamePlay"},   {"Dev Zoom", "zoomToggle"},
      {"Dev Pain Fade", "painFade"},         {"Dev Double Reward", "doubleReward"},
  };
  // Rows step down by 85, leaving 15 between buttons 70 high. The tenth lands at 400 - 9 * 85 =
  // -365, within the panel's half height of 450.
  float y = 400.0f;
  for (auto [name, op] : buttons) {
    eng::GameObject& b = world.create(name, &panel.transform());
    b.setLayer(kUiLayer);
    eng::RectTransform& r = b.addComponent<eng::RectTransform>();
    r.setAnchoredPosition({0, y});
    r.setSizeDelta({500, 70});
    y -= 85.0f;
    b.addComponent<eng::Image>().sprite = name;
    b.addComponent<eng::Button>().onClick.bind(key, op);
  }
#endif
}

}  // namespace content
