#pragma once
// The profile screen and the profile panel of the main menu, and the copies
// of the same facts on the main menu and in the settings panel: the player's
// level, classic progress (10 points of 600 and 3 stars of 180 per cleared
// level), team-deathmatch matches, the chosen avatar and the name. The
// player chooses an avatar and types a name, both stored.
//
// The name is stored as typed and shown in upper case as plain text (never
// read as markup). A stored avatar index outside the list shows avatar 0.
//
// Named methods (scene bindings): "setPlayerLevelAndProgress",
// "saveSelectedImageIndex" (the tapped avatar's transform),
// "savePlayerName" (the entered text).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace eng

class StickWithItUI;
class UIHandlerV2;

class ProfileCreator : public eng::Behaviour {
 public:
  /// What an empty name field's placeholder reads before any name is shown.
  static constexpr const char* kPlaceholderPrompt = "Enter Your Name...";

  eng::Handle<eng::Text> playerLvlTextMenu;
  eng::Handle<eng::Text> playerLvlTextProfScreen;
  eng::Handle<eng::Text> playerLvlTextSettingScreen;
  eng::Handle<eng::Text> playerProgressTextMenu;
  eng::Handle<eng::Text> playerProgresstextProfScreen;
  eng::Handle<eng::Text> TDMMatchesPlayed;
  eng::Handle<eng::Text> totalStarsText;
  eng::Handle<eng::Image> playerProgressFillImageMenu;
  eng::Handle<eng::Image> playerProgressFillImageProfScreen;
  eng::Handle<eng::Image> playerAvatarImage;
  eng::Handle<eng::Image> playerAvatarImageMenu;
  eng::Handle<eng::Image> playerImageProfDetailsScreen;
  /// The avatar choices, in the order of their objects among their siblings.
  std::vector<eng::Handle<eng::Image>> avatarsList;
  /// The frame that marks the chosen avatar.
  eng::Handle<StickWithItUI> selecter;
  /// Its placeholder shows the current name.
  eng::Handle<eng::InputField> playerNameInputField;
  eng::Handle<eng::Text> playerNameTextMenu;
  eng::Handle<eng::Text> playerNameTextProfScreen;
  eng::Handle<eng::Text> playerNameTextProfPanel;
  eng::Handle<eng::Text> playerNameTextSettingScreen;
  /// Not used by any operation.
  eng::Handle<eng::GameObject> Panel;
  /// The menu controller, whose Name and Level texts are filled here.
  eng::Handle<UIHandlerV2> uiHandler;

  ProfileCreator();
  void start() override;

  void setPlayerLevelAndProgress();
  /// Stored "player_avatar_index" (0 when none).
  int getSelectedImageSavedIndex() const;
  void setPlayerAvatarImage(const std::string& sprite);
  /// Stored "player_name" ("GUEST" when none), in upper case.
  std::string getSavedPlayerName() const;
  /// Stores the avatar's position among its siblings and shows it.
  void saveSelectedImageIndex(eng::Transform* avatar);
  /// Stores the entered name (the current one when empty) and shows it.
  void savePlayerName(const std::string& entered);

 private:
  /// The avatar at `index`, or avatar 0 when the index is outside the list.
  eng::Image* avatarAt(int index) const;
  void showName(const std::string& upperName);
};
