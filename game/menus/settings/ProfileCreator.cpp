/*
 * Fills the player's level, progress, avatar and name into the menu, profile and settings widgets,
 * with Prefs as the source. start shows what is stored, and the bound methods store a new choice
 * and then refresh the widgets from it. Widgets that are not set are skipped, so a scene may leave
 * some out. The avatar index ties the stored value, the order of siblings and avatarsList
 * together.
 */
#include "game/menus/settings/ProfileCreator.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/menus/StickWithItUI.h"
#include "game/menus/UIHandlerV2.h"

namespace {

/// A cleared classic level is worth 10 of 600 progress points and 3 of 180 stars.
constexpr int kPointsPerLevel = 10;
// Both totals stand for 60 levels: 60 × 10 points is 600 and 60 × 3 stars is 180.
constexpr int kTotalPoints = 600;
constexpr int kStarsPerLevel = 3;
constexpr int kTotalStars = 180;

// Works byte by byte. The lambda takes an unsigned char because toupper is undefined for negative
// values, which a plain char can hold.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

void setText(const eng::Handle<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) t->text = value;
}

/// The player's own text: shown as typed, tags and all.
void setPlainText(const eng::Handle<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.get()) {
    // Markup is switched off before the text is set, so a name containing tags is not shown as
    // formatted text.
    t->richText = false;
    t->text = value;
  }
}

void setFill(const eng::Handle<eng::Image>& image, float fill) {
  if (eng::Image* i = image.get()) i->setFillAmount(fill);
}

// A binding may pass a raw transform, a handle to one, or a game object. Any other type gives
// null, which saveSelectedImageIndex ignores.
eng::Transform* transformOf(const eng::Arg& a) {
  if (auto* const* t = std::any_cast<eng::Transform*>(&a)) return *t;
  if (const auto* h = std::any_cast<eng::Handle<eng::Transform>>(&a)) return h->get();
  if (auto* const* o = std::any_cast<eng::GameObject*>(&a)) return *o ? &(*o)->transform() : nullptr;
  return nullptr;
}

}  // namespace

ProfileCreator::ProfileCreator() {
  method("setPlayerLevelAndProgress", [this] { setPlayerLevelAndProgress(); });
  method("saveSelectedImageIndex", [this](const eng::Arg& a) { saveSelectedImageIndex(transformOf(a)); });
  method("savePlayerName", [this](const eng::Arg& a) { savePlayerName(eng::argString(a)); });
}

void ProfileCreator::start() {
  setPlayerLevelAndProgress();
  // The sprite and the selecter frame come from the same lookup, so an index outside the list puts
  // both on the first avatar.
  if (eng::Image* avatar = avatarAt(getSelectedImageSavedIndex())) {
    setPlayerAvatarImage(avatar->sprite);
    if (StickWithItUI* frame = selecter.get()) frame->setTarget(&avatar->transform());
  }
  // The default is written before the name is read, so a first run stores "Guest" and shows
  // "GUEST".
  if (!eng::Prefs::hasKey(PrefKeys::player_name)) eng::Prefs::setString(PrefKeys::player_name, "Guest");
  const std::string name = getSavedPlayerName();
  if (eng::InputField* field = playerNameInputField.get()) setPlainText(field->placeholder, name);
  showName(name);
}

void ProfileCreator::setPlayerLevelAndProgress() {
  // The count of cleared levels is the stored value less one, held at 0 for a new player. A stored
  // 13 means 12 cleared: "120/600", a fill of 0.2 and "36/180" stars.
  const int m = eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 0);
  const int level = PlayerPrefManager::playerLevel();
  const std::string lv = "Lv." + std::to_string(level);
  setText(playerLvlTextMenu, lv);
  setText(playerLvlTextProfScreen, lv);
  setText(playerLvlTextSettingScreen, lv);
  if (UIHandlerV2* menu = uiHandler.get()) setText(menu->Level, std::to_string(level));
  const int cleared = std::max(m - 1, 0);
  const std::string progress = std::to_string(cleared * kPointsPerLevel) + "/" + std::to_string(kTotalPoints);
  setText(playerProgressTextMenu, progress);
  setText(playerProgresstextProfScreen, progress);
  // Both operands are made float first; an integer division would give 0 until the total is
  // reached.
  const float fill = static_cast<float>(cleared * kPointsPerLevel) / static_cast<float>(kTotalPoints);
  setFill(playerProgressFillImageMenu, fill);
  setFill(playerProgressFillImageProfScreen, fill);
  setText(totalStarsText, std::to_string(cleared * kStarsPerLevel) + "/" + std::to_string(kTotalStars));
  setText(TDMMatchesPlayed, std::to_string(PlayerPrefManager::TotalMatchesPlayed()));
}

int ProfileCreator::getSelectedImageSavedIndex() const { return eng::Prefs::getInt(PrefKeys::player_avatar_index, 0); }

void ProfileCreator::setPlayerAvatarImage(const std::string& sprite) {
  // The list holds pointers to the handles, so the three images are updated in place.
  for (const auto* image : {&playerAvatarImage, &playerAvatarImageMenu, &playerImageProfDetailsScreen})
    if (eng::Image* i = image->get()) i->sprite = sprite;
}

// Upper case is applied on reading only; the stored text is left as it was saved.
std::string ProfileCreator::getSavedPlayerName() const {
  return upper(eng::Prefs::getString(PrefKeys::player_name, "GUEST"));
}

void ProfileCreator::saveSelectedImageIndex(eng::Transform* avatar) {
  if (!avatar) return;
  // The sibling index is later used as an index into avatarsList, so the list must follow the
  // hierarchy order, with no other siblings placed before or between the avatars.
  const int index = avatar->siblingIndex();
  eng::Prefs::setInt(PrefKeys::player_avatar_index, index);
  if (eng::Image* image = avatarAt(index)) setPlayerAvatarImage(image->sprite);
}

void ProfileCreator::savePlayerName(const std::string& entered) {
  std::string name = entered;
  // An empty entry takes its name from the placeholder, where start put the shown name. If the
  // placeholder still holds the prompt, "Guest" is used, so the prompt is not stored as a name.
  if (entered.empty()) {
    const eng::InputField* field = playerNameInputField.get();
    const eng::Text* placeholder = field ? field->placeholder.get() : nullptr;
    const std::string shown = placeholder ? placeholder->text : std::string();
    name = shown == kPlaceholderPrompt ? std::string("Guest") : shown;
  }
  eng::Prefs::setString(PrefKeys::player_name, name);
  // The name is read back through getSavedPlayerName, so it is shown in the same upper case as at
  // start.
  showName(getSavedPlayerName());
}

eng::Image* ProfileCreator::avatarAt(int index) const {
  if (avatarsList.empty()) return nullptr;
  // A stored index outside the list (a list that shrank, a damaged store)
  // shows the first avatar.
  if (index < 0 || index >= static_cast<int>(avatarsList.size())) index = 0;
  // The result can still be null when the handle in the list is empty, so callers test it.
  return avatarsList[static_cast<size_t>(index)].get();
}

void ProfileCreator::showName(const std::string& upperName) {
  for (const auto* t : {&playerNameTextMenu, &playerNameTextProfScreen, &playerNameTextProfPanel, &playerNameTextSettingScreen})
    setPlainText(*t, upperName);
  if (UIHandlerV2* menu = uiHandler.get()) setPlainText(menu->Name, upperName);
}
