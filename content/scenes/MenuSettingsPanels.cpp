/*
 * Builds the settings tabs and the profile widgets in code and stores pointers to them in the
 * objects that drive them: the menu handler, the tab component and the profile creator.
 * addMenuSettingsPanels makes the ProfileCreator first, because settings() fills its account-tab
 * texts and profile() fills the rest. Clicks and value changes reach their handlers through method
 * names given as strings, in some cases with one fixed argument. The menu must already have its
 * profile canvas, its main menu canvas, its Name text and an animation handler with its setting
 * panels, since all of them are dereferenced here.
 */
#include "content/scenes/MenuSettingsPanels.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMixers.h"
#include "game/core/Vfx.h"
#include "game/menus/StickWithItUI.h"
#include "game/menus/UIAnimationHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/settings/ProfileCreator.h"
#include "game/menus/settings/Settings.h"

namespace content {
namespace {

/// How many avatars the profile offers (authored for this project).
constexpr int kAvatars = 6;

// Holds references only, so the world and the menu must outlive it; addMenuSettingsPanels keeps
// one as a local for a single call.
struct PanelBuilder {
  eng::World& w;
  UIHandlerV2& menu;

  // An inactive node is switched off before it is returned, so components that callers such as
  // image() add afterwards land on an object that is already off.
  eng::GameObject& node(const std::string& name, eng::GameObject& parent, bool active = true) {
    eng::GameObject& o = w.create(name, &parent.transform());
    o.addComponent<eng::RectTransform>();
    o.setActive(active);
    return o;
  }
  // The object name doubles as the sprite name, so renaming an object also changes the picture it
  // asks for.
  eng::Image& image(const std::string& name, eng::GameObject& parent, bool active = true) {
    eng::Image& i = node(name, parent, active).addComponent<eng::Image>();
    i.sprite = name;
    return i;
  }
  eng::Text& text(const std::string& name, eng::GameObject& parent, std::string value = {}) {
    eng::Text& t = node(name, parent).addComponent<eng::Text>();
    t.text = std::move(value);
    return t;
  }
  // Uses its name as the sprite too, but binds no click handler; the caller adds that on the
  // returned button.
  eng::Button& button(const std::string& name, eng::GameObject& parent) {
    eng::GameObject& o = node(name, parent);
    o.addComponent<eng::Image>().sprite = name;
    return o.addComponent<eng::Button>();
  }
  // T decides the argument type the handler is given: int for 0, 1 or a level, bool for true or
  // false. The handler is named by a string, so a rename in the menu class must be repeated here.
  // It returns the object, not the button, because the menu stores objects for its on/off pairs.
  template <class T>
  eng::GameObject& menuButton(const std::string& name, eng::GameObject& parent, const char* method, T argument) {
    eng::Button& b = button(name, parent);
    b.onClick.bind(menu, method, eng::Arg(argument));
    return b.gameObject();
  }
  eng::Slider& slider(const std::string& name, eng::GameObject& parent, const char* method) {
    eng::Slider& s = node(name, parent).addComponent<eng::Slider>();
    s.onValueChanged.bind(menu, method);
    return s;
  }

  void settings(eng::GameObject& panel, eng::GameObject& tabsParent, ProfileCreator& profile);
  void profile(ProfileCreator& profile);
};

// Walks Settings::kTabs twice, first for the sections and then for the tab buttons, and afterwards
// fills the sections by position. The order of kTabs therefore decides which content lands under
// which tab, and the list needs at least six entries because sections[5] is used.
void PanelBuilder::settings(eng::GameObject& panel, eng::GameObject& tabsParent, ProfileCreator& profile) {
  Settings& tabs = panel.addComponent<Settings>();
  std::vector<eng::GameObject*> sections;
  for (std::string_view tab : Settings::kTabs) {
    // Only the section of the first tab starts active, so one section shows at the beginning.
    eng::GameObject& section = node(std::string(tab), panel, tab == Settings::kTabs[0]);
    tabs.settingSections.emplace_back(&section);
    sections.push_back(&section);
  }
  eng::GameObject& selector = image("Tab Selector", tabsParent).gameObject();
  tabs.buttonSelectorImage = &selector.addComponent<StickWithItUI>();
  eng::GameObject* first = nullptr;
  for (std::string_view tab : Settings::kTabs) {
    eng::Button& b = button(std::string(tab), tabsParent);
    // Both handlers receive the tab button's own object, which has the same name as its section.
    // The selector handler is bound before the section handler.
    b.onClick.bind(tabs, "setSectionAgainstButton", eng::Arg(&b.gameObject()));
    b.onClick.bind(tabs, "selectSettingSection", eng::Arg(&b.gameObject()));
    if (!first) first = &b.gameObject();
  }
  // Points the selector at the first tab, matching the one section left active above; first is set
  // as long as kTabs is not empty.
  tabs.buttonSelectorImage->setTarget(&first->transform());

  // Control: the two sensitivities and aim assist; each on/off pair shows
  // the state, and a tap on the one shown switches to the other.
  eng::GameObject& control = *sections[0];
  menu.sensitivitySlider = &slider(std::string(kSensitivitySlider), control, "SensitivityHandler");
  menu.sensitivityScopeSlider = &slider(std::string(kScopeSensitivitySlider), control, "SensitivityScopeHandler");
  // By the pair rule above, the argument is the state being switched to: a tap on "Aim Assist On"
  // sends 0 and a tap on "Aim Assist Off" sends 1.
  menu.aimONButton = &menuButton("Aim Assist On", control, "AimAssistController", 0);
  menu.aimOFFButton = &menuButton("Aim Assist Off", control, "AimAssistController", 1);
  button("Control Default", control).onClick.bind(menu, "ControlDefaultButton");

  // Sound: the sounds and music volumes.
  eng::GameObject& sound = *sections[1];
  menu.soundsSlider = &slider(std::string(kSoundsSlider), sound, "Sounds_Controller");
  menu.audioSlider = &slider(std::string(kMusicSlider), sound, "Volume_Controller");
  // These two pairs send a bool, with true from the "On" button, and the menu keeps no pointers to
  // them.
  menuButton("Sounds On", sound, "soundOnOff", true);
  menuButton("Sounds Off", sound, "soundOnOff", false);
  menuButton("Music On", sound, "musicOnOff", true);
  menuButton("Music Off", sound, "musicOnOff", false);
  button("Sounds Default", sound).onClick.bind(menu, "soundsDefaultButton");
  eng::AudioSystem& audio = w.system<eng::AudioSystem>();
  // The names are the two that defineMixers registers, so the menu holds the same mixers that the
  // audio sources are routed to.
  menu.mixer = audio.mixer(std::string(kMusicMixer));
  menu.soundsMixer = audio.mixer(std::string(kSoundsMixer));

  // Account: the player's level and name, and the device.
  eng::GameObject& account = *sections[2];
  // These two texts belong to the ProfileCreator although they sit in the settings; profile() does
  // not set them.
  profile.playerLvlTextSettingScreen = &text("Settings Player Level", account, "Lv.0");
  profile.playerNameTextSettingScreen = &text("Settings Player Name", account, "GUEST");
  menu.gameVersion = &text("Game Version", account);
  menu.bundleVersion = &text("Bundle Version", account);
  menu.deviceModel = &text("Device Model", account);
  menu.Os = &text("Operating System", account);
  menu.graphicsApi = &text("Graphics Api", account);
  menu.ram = &text("Ram", account);
  menu.memTotal = &text("Memory Total", account);
  menu.memAllocated = &text("Memory Allocated", account);

  // Graphics: the level, the frame-rate display, anti-aliasing and effects.
  eng::GameObject& graphics = *sections[3];
  const char* levels[] = {"Graphics Low", "Graphics Medium", "Graphics High"};
  for (int level = 0; level < 3; ++level) {
    // The loop index is both the handler's argument and the position of the mark: "Graphics
    // Medium" sends 1 and its mark is qualityImages[1]. Adding the levels in another order would
    // break that match.
    eng::GameObject& b = menuButton(levels[level], graphics, "QualitySettingsHandler", level);
    // The mark is a child of its button and starts hidden. The std::string wrapper is needed
    // because two C strings cannot be joined with +.
    menu.qualityImages.emplace_back(&image(std::string(levels[level]) + " Mark", b, false).gameObject());
  }
  menu.fpsOnButton = &menuButton("FPS On", graphics, "EnableFps", 0);
  menu.fpsOffButton = &menuButton("FPS Off", graphics, "EnableFps", 1);
  menu.antiAliasingOnButton = &menuButton("Anti Aliasing On", graphics, "antiAliasing", 0);
  menu.antiAliasingOffButton = &menuButton("Anti Aliasing Off", graphics, "antiAliasing", 1);
  // The argument runs opposite to the sound pairs: "Effects On" sends false and "Effects Off"
  // sends true.
  menuButton("Effects On", graphics, "VFXController", false);
  menuButton("Effects Off", graphics, "VFXController", true);

  node("English", *sections[4]).addComponent<eng::Text>().text = "English";
  menuButton(std::string(kResetAllButton), *sections[5], "resetAll", 0);
}

// Fills the widgets on the profile screen and their copies in the main menu. Together with the
// account tab, the level has three texts and the player name four, so a change to either has to
// reach all of them.
void PanelBuilder::profile(ProfileCreator& p) {
  eng::GameObject& screen = menu.profileCanvas->gameObject();
  eng::GameObject& details = node("Profile Details", screen);
  p.playerLvlTextProfScreen = &text("Profile Player Level", details, "Lv.0");
  p.playerProgresstextProfScreen = &text("Profile Progress", details, "0/600");
  p.playerProgressFillImageProfScreen = &image("Profile Progress Fill", details);
  p.totalStarsText = &text("Profile Stars", details, "0/180");
  p.TDMMatchesPlayed = &text("Profile Matches", details, "0");
  p.playerNameTextProfScreen = &text("Profile Player Name", details, "GUEST");
  p.playerNameTextProfPanel = &text("Profile Panel Player Name", details, "GUEST");
  p.playerAvatarImage = &image("Profile Avatar", details);
  p.playerImageProfDetailsScreen = &image("Profile Details Avatar", details);

  eng::GameObject& fieldObject = image(std::string(kPlayerNameField), details).gameObject();
  eng::InputField& field = fieldObject.addComponent<eng::InputField>();
  field.textComponent = &text("Name Text", fieldObject);
  // With rich text off, markup typed into a name shows as plain characters and is not interpreted.
  field.textComponent->richText = false;
  field.placeholder = &text("Name Placeholder", fieldObject, ProfileCreator::kPlaceholderPrompt);
  field.onEndEdit.bind(p, "savePlayerName");
  p.playerNameInputField = &field;

  eng::GameObject& avatars = node("Avatars", details);
  for (int i = 0; i < kAvatars; ++i) {
    // Names count from 1 while the list counts from 0: i = 0 gives "Avatar 1" at avatarsList[0],
    // and i = 5 gives "Avatar 6" at avatarsList[5].
    eng::Button& b = button(std::string(kAvatarPrefix) + std::to_string(i + 1), avatars);
    // The handler gets the button's transform, not a number. The "Avatars" node holds nothing but
    // these buttons, created in list order.
    b.onClick.bind(p, "saveSelectedImageIndex", eng::Arg(&b.transform()));
    p.avatarsList.emplace_back(b.gameObject().getComponent<eng::Image>());
  }
  // Placed under the details, not under "Avatars", which keeps that node to avatar buttons alone.
  // Unlike the tab selector, it is given no target here.
  p.selecter = &image("Avatar Selector", details).gameObject().addComponent<StickWithItUI>();

  // The main menu's copies.
  eng::GameObject& left = menu.Name->gameObject().transform().parent()->gameObject();
  // The copies become siblings of the menu's Name text, because left is the parent of that text's
  // object.
  p.playerLvlTextMenu = &text("Menu Player Level", left, "Lv.0");
  p.playerProgressTextMenu = &text("Menu Progress", left, "0/600");
  p.playerProgressFillImageMenu = &image("Menu Progress Fill", left);
  p.playerAvatarImageMenu = &image("Menu Avatar", left);
  p.playerNameTextMenu = &text("Menu Player Name", left, "GUEST");
  p.uiHandler = &menu;
}

}  // namespace

// Expects a UIAnimationHandler on the same object as the menu handler, and takes from it the
// places where the tabs and sections are attached.
void addMenuSettingsPanels(eng::World& world, UIHandlerV2& menu) {
  PanelBuilder b{world, menu};
  UIAnimationHandler* anim = menu.gameObject().getComponent<UIAnimationHandler>();
  eng::GameObject& panel = anim->settingPanel->gameObject();
  eng::GameObject& tabs = anim->settingLeft->gameObject();
  eng::GameObject& sections = b.node("Setting Sections", anim->settingRight->gameObject());
  ProfileCreator& profile = b.node("Profile Creator", menu.profileCanvas->gameObject()).addComponent<ProfileCreator>();
  b.settings(sections, tabs, profile);
  b.profile(profile);
  // The frame-rate display over the menu, and the menu's optional effects.
  eng::GameObject& fps = b.text("FPS Text", panel, "").gameObject();
  // text() has no active flag, so hiding the display is a separate step. The menu keeps the
  // object, which lets it show or hide the whole display.
  fps.setActive(false);
  menu.fpsText = &fps;
  b.node("Menu Effects", menu.mainMenuCanvas->gameObject()).addComponent<Vfx>();
}

}  // namespace content
