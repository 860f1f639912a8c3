// The profile: level, progress, stars and matches from what is stored, the
// name rule (stored as typed, shown in upper case as plain text) and the
// avatar choice.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/StickWithItUI.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/settings/ProfileCreator.h"
#include "tests/support/SimHarness.h"

namespace {

// Everything the profile shows is wired to objects made here. The tests write their prefs between
// the constructor and start(), so the first frame already sees them.
struct Profile {
  eng::test::SimHarness h;
  ProfileCreator* p = nullptr;
  UIHandlerV2* menu = nullptr;
  eng::InputField* field = nullptr;
  eng::GameObject* avatars = nullptr;

  eng::Text* text(const char* name) { return &h.world().create(name).addComponent<eng::Text>(); }
  eng::Image* image(const char* name, eng::GameObject* parent = nullptr) {
    return &h.world().create(name, parent ? &parent->transform() : nullptr).addComponent<eng::Image>();
  }

  Profile() {
    eng::World& w = h.world();
    eng::GameObject& o = w.create("Profile");
    // Kept off while the fields are filled in. start() switches it on and runs the one frame in
    // which it reads the prefs.
    o.setActive(false);
    p = &o.addComponent<ProfileCreator>();
    menu = &w.create("Menu").addComponent<UIHandlerV2>();
    menu->Name = text("Name");
    menu->Level = text("Level");
    p->uiHandler = menu;
    p->playerLvlTextMenu = text("Lv Menu");
    p->playerLvlTextProfScreen = text("Lv Screen");
    p->playerLvlTextSettingScreen = text("Lv Settings");
    p->playerProgressTextMenu = text("Progress Menu");
    p->playerProgresstextProfScreen = text("Progress Screen");
    p->TDMMatchesPlayed = text("Matches");
    p->totalStarsText = text("Stars");
    p->playerProgressFillImageMenu = image("Fill Menu");
    p->playerProgressFillImageProfScreen = image("Fill Screen");
    p->playerAvatarImage = image("Avatar");
    p->playerAvatarImageMenu = image("Avatar Menu");
    p->playerImageProfDetailsScreen = image("Avatar Details");
    avatars = &w.create("Avatars");
    for (const char* name : {"Avatar A", "Avatar B", "Avatar C"}) {
      eng::Image* a = image(name, avatars);
      // Each sprite carries its object's name, so a check on a string tells which avatar is shown.
      a->sprite = name;
      p->avatarsList.emplace_back(a);
    }
    p->selecter = &w.create("Selector").addComponent<StickWithItUI>();
    field = &w.create("Field").addComponent<eng::InputField>();
    field->placeholder = text("Placeholder");
    // The field begins with the prompt as its placeholder. An empty entry is judged by this text:
    // the prompt is not a name and must not be stored as one.
    field->placeholder->text = ProfileCreator::kPlaceholderPrompt;
    p->playerNameInputField = field;
    p->playerNameTextMenu = text("Name Menu");
    p->playerNameTextProfScreen = text("Name Screen");
    p->playerNameTextProfPanel = text("Name Panel");
    p->playerNameTextSettingScreen = text("Name Settings");
  }
  void start() {
    p->gameObject().setActive(true);
    h.frames(1);
  }
};

// The cases fit one level fewer than the stored number, at 10 points and 3 stars a level: 11
// stored gives 10 levels, so 100/600 and 30/180, and 31 gives 300/600 and 90/180. A stored 0 shows
// zero and not a negative count.
TEST(ProfileCreator, progress_and_stars_follow_the_cleared_classic_levels) {
  struct Case {
    int stored;  // "MaxLevelCleared_Mode_1"; absent when negative
    const char* progress;
    float fill;
    const char* stars;
  };
  for (const Case& c : {Case{-1, "0/600", 0.0f, "0/180"}, Case{0, "0/600", 0.0f, "0/180"},
                        Case{11, "100/600", 0.16667f, "30/180"}, Case{31, "300/600", 0.5f, "90/180"}}) {
    // A new fixture for each case, since the profile is read at its start.
    Profile f;
    // A negative number leaves the key unwritten, to cover a player with no record at all.
    if (c.stored >= 0) eng::Prefs::setInt("MaxLevelCleared_Mode_1", c.stored);
    // Level and matches stay the same in all cases, which shows that they come from their own keys
    // and not from the cleared levels.
    eng::Prefs::setInt("playerLevelPref", 6);
    eng::Prefs::setInt("totalMatchesPlayed", 4);
    f.start();
    EXPECT_EQ(f.p->playerProgressTextMenu->text, c.progress) << c.stored;
    EXPECT_EQ(f.p->playerProgresstextProfScreen->text, c.progress) << c.stored;
    // The fill is the progress as a fraction, for instance 100 / 600 = 0.16667. The tolerance
    // covers the rounding of the expected number.
    EXPECT_NEAR(f.p->playerProgressFillImageMenu->fillAmount(), c.fill, 0.0001f) << c.stored;
    EXPECT_EQ(f.p->totalStarsText->text, c.stars) << c.stored;
    EXPECT_EQ(f.p->playerLvlTextSettingScreen->text, "Lv.6");
    EXPECT_EQ(f.menu->Level->text, "6");
    EXPECT_EQ(f.p->TDMMatchesPlayed->text, "4");
  }
}

TEST(ProfileCreator, a_fresh_install_stores_guest_and_shows_it_in_upper_case) {
  Profile f;
  f.start();
  // The default goes into the prefs in mixed case. Only the texts, the placeholder among them, get
  // the upper-case form.
  EXPECT_EQ(eng::Prefs::getString("player_name"), "Guest");
  EXPECT_EQ(f.p->playerNameTextMenu->text, "GUEST");
  EXPECT_EQ(f.menu->Name->text, "GUEST");
  EXPECT_EQ(f.field->placeholder->text, "GUEST");
  EXPECT_EQ(f.p->playerAvatarImage->sprite, "Avatar A");
}

TEST(ProfileCreator, a_name_is_stored_as_typed_and_shown_as_plain_upper_case_text) {
  Profile f;
  f.start();
  // The tags test both halves of the rule: the prefs must keep them untouched, and the texts must
  // show them as letters.
  f.p->savePlayerName("ab<color=red>x</color>");
  EXPECT_EQ(eng::Prefs::getString("player_name"), "ab<color=red>x</color>");
  for (eng::Text* t : {f.p->playerNameTextMenu.get(), f.p->playerNameTextProfScreen.get(),
                       f.p->playerNameTextProfPanel.get(), f.p->playerNameTextSettingScreen.get(), f.menu->Name.get()}) {
    EXPECT_EQ(t->text, "AB<COLOR=RED>X</COLOR>") << t->gameObject().name;
    // With rich text left on, a name could colour or restyle the text wherever it is shown.
    EXPECT_FALSE(t->richText) << t->gameObject().name;
  }
  // An empty entry keeps the current name, stored again from the placeholder.
  f.p->savePlayerName("");
  EXPECT_EQ(eng::Prefs::getString("player_name"), "GUEST");
}

// start() is not called, so the placeholder still holds the prompt when the empty name arrives.
// The default is stored in its place.
TEST(ProfileCreator, an_empty_entry_under_the_prompt_stores_guest) {
  Profile f;
  f.p->savePlayerName("");
  EXPECT_EQ(eng::Prefs::getString("player_name"), "Guest");
}

TEST(ProfileCreator, the_chosen_avatar_is_stored_and_an_index_outside_the_list_shows_the_first) {
  {
    Profile f;
    f.start();
    // The choice arrives as the avatar's transform, and its place in avatarsList becomes the
    // stored index, here 2 for the third entry.
    f.p->saveSelectedImageIndex(&f.p->avatarsList[2]->transform());
    EXPECT_EQ(eng::Prefs::getInt("player_avatar_index"), 2);
    EXPECT_EQ(f.p->playerAvatarImageMenu->sprite, "Avatar C");
  }
  {
    // The next start of the menu, with what the choice stored.
    Profile f;
    eng::Prefs::setInt("player_avatar_index", 2);
    f.start();
    EXPECT_EQ(f.p->playerImageProfDetailsScreen->sprite, "Avatar C");
    // The selector is moved at the start as well, so it marks the stored avatar before the player
    // has tapped anything.
    EXPECT_EQ(f.p->selecter->target.get(), &f.p->avatarsList[2]->transform());
  }
  // With three avatars the valid indexes are 0 to 2. The cases are the first one past the end, one
  // below the start and one far outside.
  for (int stored : {3, -1, 99}) {
    Profile f;
    eng::Prefs::setInt("player_avatar_index", stored);
    f.start();
    EXPECT_EQ(f.p->playerAvatarImage->sprite, "Avatar A") << stored;
  }
}

}  // namespace
