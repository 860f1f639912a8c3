/*
 * Builds a world in which a hub is wired to the objects it reads and changes, so a test can call
 * one hub operation and look at the fields directly. The constructor first clears statics that
 * would carry over from an earlier test, then runs build() unless told not to. build() makes the
 * sleeping rig first, then the hub, then the HUD and panels hung on its fields. One gun index
 * serves kGunNames, guns, weaponOrder and own() alike.
 */
#pragma once
// A level hub with the HUD parts, panels and sleeping player rig its in-level
// operations act on: the controls under the HUD switch, the offer and
// save-life panels, the health bar, kits and gun images, and an inventory
// holding a weapon at every gun index (their components never run; only
// their fields count).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/EnableIT.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace hub_test {

/// The weapon names of the gun index, 0 to 19 (15 has no name).
inline const char* const kGunNames[] = {"Pistol", "FN Scar", "AK47",     "Armsel", "Kriss Vector",
                                        "SRS A2", "M64",     "MP6",      "Slugger", "PDR",
                                        "M416",   "Blaster", "CQ16",     "HMG",    "AM Rifle",
                                        "Slot 15", "Unarmed", "Sword",   "Knife",  "Pan"};

// h is declared first, so it is built before the other members and destroyed after them. The raw
// pointers refer to objects of its world and must not be used once it is gone.
struct HubFixture {
  eng::test::SimHarness h;
  AccessibleObjectsHandler* hub = nullptr;
  FPSPlayer* player = nullptr;
  InputControl* input = nullptr;
  PainFade* pain = nullptr;
  PlayerWeapons* weapons = nullptr;
  std::vector<WeaponBehavior*> guns;
  eng::GameObject* controls = nullptr;
  eng::GameObject* saveLifePanel = nullptr;
  eng::GameObject* healthKitPanel = nullptr;
  eng::GameObject* grenadePanel = nullptr;
  eng::Image* healthBar = nullptr;
  eng::Text* kits = nullptr;
  eng::Text* total = nullptr;
  std::shared_ptr<eng::AudioMixer> music;
  std::shared_ptr<eng::AudioMixer> sounds;

  /// `buildNow` false: the test loads its scene first and then calls build().
  explicit HubFixture(bool buildNow = true) {
    level_test::resetLevelStatics();
    // These flags are static, so a reward or advert state left by one test would otherwise steer
    // the next.
    AccessibleObjectsHandler::healthKitReward = AccessibleObjectsHandler::grenadeReward = false;
    AccessibleObjectsHandler::lifeSavedBool = AccessibleObjectsHandler::skipLevelRewardBool = false;
    AccessibleObjectsHandler::doubleRewardBool = false;
    SniperModeManager::zoomSliderTutorialDone = SniperModeManager::fireButtonTutorialDone = false;
    AdsAdopter::adDisplaying = AdsAdopter::revivingPlayer = AdsAdopter::gamePaused = false;
    UIHandlerV2::rewardIndex = 0;
    // Tests start online; one that needs the offline case must switch this off after construction.
    eng::Platform::setNetworkReachable(true);
    // Without this call the pointers stay null and guns stays empty until the test runs build()
    // itself.
    if (buildNow) build();
  }
  ~HubFixture() { level_test::resetLevelStatics(); }

  void build() {
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    eng::AudioSystem& audio = w.system<eng::AudioSystem>();
    // Both mixers expose a parameter of the same name and default, so a check on MusicVol must ask
    // the right mixer.
    music = audio.defineMixer("Music", {{.name = "MusicVol", .defaultValue = 0.0f, .group = "Master"}});
    sounds = audio.defineMixer("Sounds", {{.name = "MusicVol", .defaultValue = 0.0f, .group = "Master"}});

    eng::GameObject& rig = w.create("Rig");
    // Switched off before the player and weapons are added beneath it, so they stay asleep and
    // their links have to be set by hand below.
    rig.setActive(false);
    eng::GameObject& body = w.create("FPS Player", &rig.transform());
    player = &body.addComponent<FPSPlayer>();
    input = &body.addComponent<InputControl>();
    player->InputComponent = input;
    // Health starts full, so a test of healing has to lower hitPoints first.
    player->hitPoints = player->maximumHitPoints = 100.0f;
    eng::GameObject& painObject = w.create("Pain Fade", &rig.transform());
    eng::Image& painImage = painObject.addComponent<eng::Image>();
    pain = &painObject.addComponent<PainFade>();
    pain->painImageComponent = &painImage;
    player->painFadeComponent = pain;
    eng::GameObject& inventory = w.create("Weapons", &rig.transform());
    weapons = &inventory.addComponent<PlayerWeapons>();
    // Creation follows the name table, so guns[14] is "AM Rifle". The filler name for slot 15
    // keeps "Unarmed" at 16 and the later ones in place.
    for (const char* name : kGunNames) {
      eng::GameObject& gun = w.create(name, &inventory.transform());
      WeaponBehavior& weapon = gun.addComponent<WeaponBehavior>();
      weapon.bulletsPerClip = 30;
      weapon.bulletsLeft = 30;
      weapon.ammo = 90;
      // Filled in the same pass as guns, which keeps the two lists in step.
      weapons->weaponOrder.emplace_back(&gun);
      guns.push_back(&weapon);
    }

    eng::GameObject& hubObject = w.create("Level Hub");
    // Added before the hub, so the source is already on the object when the hub arrives.
    hubObject.addComponent<eng::AudioSource>().playOnAwake = false;
    hub = &hubObject.addComponent<AccessibleObjectsHandler>();
    hub->playerData.fpsPlayerScript = player;
    hub->playerData.playerWeaponScript = weapons;
    hub->mixer = music;
    hub->soundsMixer = sounds;
    // The hub's grenade is the gun at index 2, so a change to the grenade's ammo shows on guns[2].
    hub->grenade = guns[2];

    eng::GameObject& hud = w.create("HUD");
    hub->uIPanels.gameplayUIPanel = &hud.addComponent<eng::CanvasGroup>();
    controls = &w.create("HUD Controls", &hud.transform());
    eng::GameObject& holder = w.create("HUD Switch", &hud.transform());
    holder.setActive(false);
    holder.addComponent<EnableIT>().target = controls;
    healthBar = &w.create("Health Bar", &controls->transform()).addComponent<eng::Image>();
    hub->healthBar = healthBar;
    kits = &w.create("Kits", &controls->transform()).addComponent<eng::Text>();
    hub->textData.healthKitText = kits;
    hub->healthReviveButton = &w.create("Health Kit Button", &controls->transform());

    saveLifePanel = &w.create("Save Life Panel");
    healthKitPanel = &w.create("Get Health Kit Panel");
    grenadePanel = &w.create("Get Grenade Panel");
    // The panels start closed, so one found active was opened by the hub.
    for (eng::GameObject* panel : {saveLifePanel, healthKitPanel, grenadePanel}) panel->setActive(false);
    hub->uIPanels.saveLifePanel = saveLifePanel;
    hub->uIPanels.getHealthKitPanel = healthKitPanel;
    hub->uIPanels.getGrenadePanel = grenadePanel;

    for (int i = 0; i < 4; ++i) {
      eng::Text& stat = w.create("Stat " + std::to_string(i)).addComponent<eng::Text>();
      hub->textData.statsText.emplace_back(&stat);
    }
    // The last of the four stat texts, index 3, is kept as the total; it exists only after the
    // loop above.
    total = hub->textData.statsText[3].get();
  }

  /// Marks guns owned, as the gun screen stores them.
  static void own(std::initializer_list<int> owned) {
    // Each number must lie in 0 to 19, as it indexes the table unchecked. own({0, 4}) stores
    // "Purchased" under "Pistol" and "Kriss Vector"; naming a gun twice just writes the same value
    // again. Being static, it can be called before build().
    for (int gun : owned) eng::Prefs::setString(kGunNames[gun], "Purchased");
  }
};

}  // namespace hub_test
