// The main menu's settings: what a fresh install starts on, the floor of
// the look-speed factors, the effects switch on weak devices, the graphics
// marks, the device section and the reset of everything stored.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/LookAtEnemy.h"
#include "tests/support/SimHarness.h"

namespace {

// Runs the menu's settings through a real scene load and checks sliders, mixers, marks and stored
// preferences together. The constructor only registers the scenes. A test first sets the device
// tier, memory or preferences it needs, then start() loads the menu, which calls build() to create
// and wire the objects, and waits for the delayed settings to be applied. The results are read
// from the fixture's pointers and from statics of UIHandlerV2, LookAtEnemy and eng::Prefs.
struct SettingsMenu {
  eng::test::SimHarness h;
  UIHandlerV2* menu = nullptr;
  eng::Slider *sensitivity = nullptr, *scope = nullptr;
  eng::GameObject* effects = nullptr;
  eng::GameObject *aimOn = nullptr, *aimOff = nullptr, *fpsText = nullptr;
  std::shared_ptr<eng::AudioMixer> music, sounds;
  // Counts runs of build(), which is how the reset test sees that the menu scene was loaded again.
  int menuLoads = 0;

  SettingsMenu() {
    eng::World& w = h.world();
    // Both mixers expose the same parameter name, so dB() can read either. The fixture owns them,
    // so they outlive a scene reload and keep their values across it.
    music = std::make_shared<eng::AudioMixer>("Music", std::vector<eng::MixerParameter>{{"MusicVol", 0.0f}});
    sounds = std::make_shared<eng::AudioMixer>("Sounds", std::vector<eng::MixerParameter>{{"MusicVol", 0.0f}});
    // Two empty scenes take indices 0 and 1, which puts the menu at index 2, the one start()
    // loads.
    w.buildList().add("Consent", [](eng::World&) {});
    w.buildList().add("Splash", [](eng::World&) {});
    w.buildList().add("Main Menu", [this](eng::World& world) { build(world); });
  }
  eng::GameObject& object(eng::World& w, const char* name) { return w.create(name); }
  // Runs on every load of the menu scene and overwrites the raw pointers, so after a reload they
  // refer to the new objects. Pointers a test copied earlier would be stale.
  void build(eng::World& w) {
    ++menuLoads;
    menu = &w.create("UIHandler").addComponent<UIHandlerV2>();
    sensitivity = &w.create("Sensitivity").addComponent<eng::Slider>();
    scope = &w.create("Scope").addComponent<eng::Slider>();
    menu->sensitivitySlider = sensitivity;
    menu->sensitivityScopeSlider = scope;
    aimOn = &object(w, "Aim On");
    aimOff = &object(w, "Aim Off");
    menu->aimONButton = aimOn;
    menu->aimOFFButton = aimOff;
    fpsText = &object(w, "FPS");
    menu->fpsText = fpsText;
    for (const char* mark : {"Low", "Medium", "High"}) menu->qualityImages.emplace_back(&object(w, mark));
    menu->mixer = music;
    menu->soundsMixer = sounds;
    menu->ram = &w.create("Ram").addComponent<eng::Text>();
    menu->bundleVersion = &w.create("Bundle").addComponent<eng::Text>();
    effects = &w.create("Effects");
    effects->addComponent<Vfx>();
  }
  void start() {
    h.world().loadScene(2);
    h.seconds(1.0);  // the start sequence's 0.35 s and the settings' 0.4 s
  }
  // The fallback of 99 is far from any level the tests expect, so a missing parameter fails the
  // comparison.
  float dB(const std::shared_ptr<eng::AudioMixer>& m) const { return m->getFloat("MusicVol").value_or(99.0f); }
};

TEST(UIHandlerV2Settings, a_fresh_install_starts_on_the_default_settings) {
  deviceinfo::deviceLevel = 3;
  SettingsMenu m;
  eng::Platform::setSystemMemoryMb(3072);
  m.start();
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 0.71f);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityScopeMultiplier, 0.71f);
  EXPECT_FLOAT_EQ(m.sensitivity->value(), 0.71f);
  EXPECT_NEAR(m.dB(m.music), 0.0f, 0.001f);
  EXPECT_NEAR(m.dB(m.sounds), 0.0f, 0.001f);
  EXPECT_TRUE(LookAtEnemy::AimAssist);
  EXPECT_TRUE(m.aimOn->activeSelf());
  EXPECT_FALSE(m.aimOff->activeSelf());
  EXPECT_FALSE(m.fpsText->activeSelf());
  EXPECT_EQ(eng::QualitySettings::current().antiAliasing, 1);
  // The marks are stored as Low, Medium, High, so index 2 is High and agrees with the stored
  // quality of 2 checked below.
  EXPECT_TRUE(m.menu->qualityImages[2]->activeSelf());
  EXPECT_FALSE(m.menu->qualityImages[0]->activeSelf());
  EXPECT_TRUE(m.effects->activeSelf());
  // The fallback of -1 tells a stored value from a missing key: reading 1 proves that the default
  // was written, not just assumed.
  EXPECT_EQ(eng::Prefs::getInt("VFXStatus", -1), 1);
  EXPECT_EQ(eng::Prefs::getInt("graphicsQuality", -1), 2);
  EXPECT_EQ(m.menu->ram->text, "3072");
  EXPECT_EQ(m.menu->bundleVersion->text, "39");
}

TEST(UIHandlerV2Settings, a_stored_sensitivity_below_the_floor_is_kept_but_the_multiplier_is_0_2) {
  SettingsMenu m;
  // Written before start(), because the menu takes up its stored settings while it starts.
  eng::Prefs::setFloat("sensitivity", 0.1f);
  eng::Prefs::setFloat("sensitivityScope", 0.05f);
  m.start();
  EXPECT_FLOAT_EQ(m.sensitivity->value(), 0.1f);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("sensitivity"), 0.1f);
  // Both stored values, 0.1 and 0.05, are under the floor and give 0.2. Only the factor is raised;
  // the slider and the preference keep 0.1.
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 0.2f);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityScopeMultiplier, 0.2f);
}

TEST(UIHandlerV2Settings, weak_devices_keep_the_effects_off_whatever_is_asked) {
  for (int tier : {1, 2}) {
    deviceinfo::deviceLevel = tier;
    SettingsMenu m;
    m.start();
    // The argument works inverted: false asks for the effects to be on, as the tier 3 half below
    // shows. This is therefore the request that a weak device must refuse.
    m.menu->VFXController(false);
    EXPECT_FALSE(m.effects->activeSelf()) << "tier " << tier;
    EXPECT_EQ(eng::Prefs::getInt("VFXStatus", -1), 0) << "tier " << tier;
  }
  deviceinfo::deviceLevel = 3;
  SettingsMenu m;
  m.start();
  m.menu->VFXController(true);
  EXPECT_FALSE(m.effects->activeSelf());
  m.menu->VFXController(false);
  EXPECT_TRUE(m.effects->activeSelf());
  EXPECT_EQ(eng::Prefs::getInt("VFXStatus", -1), 1);
}

TEST(UIHandlerV2Settings, switched_off_volumes_and_a_level_outside_the_marks) {
  SettingsMenu m;
  m.start();
  m.menu->musicOnOff(false);
  m.menu->soundOnOff(false);
  // -73.98 dB equals 20 x log10(0.0002), while the preference checked below holds 0.0001.
  EXPECT_NEAR(m.dB(m.music), -73.98f, 0.01f);
  EXPECT_NEAR(m.dB(m.sounds), -73.98f, 0.01f);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("GameMusicPref"), 0.0001f);
  // Zero has no finite logarithm, so this input needs a floor: the mixer must end at -80 dB.
  m.menu->Volume_Controller(0.0f);
  EXPECT_NEAR(m.dB(m.music), -80.0f, 0.001f);
  m.menu->QualitySettingsHandler(1);
  // Three marks exist, at indices 0 to 2. Level 3 is stored all the same, but the marks do not
  // move, so Medium from the call before stays lit.
  m.menu->QualitySettingsHandler(3);
  EXPECT_EQ(eng::Prefs::getInt("graphicsQuality"), 3);
  EXPECT_TRUE(m.menu->qualityImages[1]->activeSelf());
  EXPECT_FALSE(m.menu->qualityImages[2]->activeSelf());
  m.menu->antiAliasing(1);
  // The argument is not the sample count: passing 1 reads back as 2.
  EXPECT_EQ(eng::QualitySettings::current().antiAliasing, 2);
  m.menu->AimAssistController(0);
  EXPECT_FALSE(LookAtEnemy::AimAssist);
  EXPECT_TRUE(m.aimOff->activeSelf());
  m.menu->ControlDefaultButton();
  EXPECT_FLOAT_EQ(m.scope->value(), 0.71f);
  EXPECT_TRUE(LookAtEnemy::AimAssist);
}

TEST(UIHandlerV2Settings, reset_all_forgets_everything_and_reloads_the_menu_on_defaults) {
  SettingsMenu m;
  m.start();
  // 0.3 and 1 differ from the defaults of 0.71 and 0, so a reset that missed one of them would be
  // visible after the reload.
  m.menu->SensitivityHandler(0.3f);
  m.menu->EnableFps(1);
  eng::Prefs::setInt("MaxLevelCleared_Mode_1", 12);
  LevelSelectionHandlerV2::levelSelected = 7;
  m.menu->resetAll();
  // Checked before time moves on. The reloaded menu writes defaults again, as the stored
  // fpsDispStatus of 0 below shows.
  EXPECT_FALSE(eng::Prefs::hasKey("MaxLevelCleared_Mode_1"));
  EXPECT_FALSE(eng::Prefs::hasKey("sensitivity"));
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 1);
  m.h.seconds(1.0);
  EXPECT_EQ(m.menuLoads, 2);
  EXPECT_FLOAT_EQ(UIHandlerV2::sensitivityMultiplier, 0.71f);
  EXPECT_EQ(eng::Prefs::getInt("fpsDispStatus", -1), 0);
  // fpsText was replaced by the second build(), so this looks at the new menu's object.
  EXPECT_FALSE(m.fpsText->activeSelf());
}

}  // namespace
