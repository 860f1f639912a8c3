/*
 * Builds the team-deathmatch set-up in code and registers it with the world as templates: the
 * match root with its manager and screens, a soldier for each side, and a kill-feed row. The
 * numbers and lists come from a JSON table that is checked in full before a builder uses it; a bad
 * table stops the set-up with an exception. A few small helpers make the screen objects, and the
 * screen builders store what they make in the manager's fields, so the manager reaches its screens
 * through those fields. The match root refers to the soldiers and the row by template name only,
 * so all of them have to be registered in the same world. The manager's tuning has to be filled in
 * before the screens are built, because one label copies the kill target.
 */
#include "content/templates/TdmTemplate.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/templates/SoldierTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/render/Dissolve.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventHolder.h"
#include "game/level/soldiers/TargetScript.h"
#include "game/level/tdm/BadgesActivater.h"
#include "game/level/tdm/MakeItInvincible.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TDMPlayerInfo.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/level/tdm/TeamOutline.h"

namespace content {
namespace {

using eng::GameObject;
using eng::World;

// Given to every object made through item(), and set by hand on the match canvas and the feed row,
// which are created without it.
constexpr int kUiLayer = 5;
// Sizes the participant slots, the screen columns and the team mates' slot markers alike, so that
// these lists have the same length and one index can run through them together.
constexpr int kSide = TDMManager::kSideSize;
/// Seconds the best-player pose shows before the way back to the menu.
constexpr float kMvpPoseSeconds = 8.0f;

// Base of the screen helpers. The active flag is applied last, once the rectangle is set; what the
// callers add afterwards goes onto an object that may already be switched off.
GameObject& item(World& w, const std::string& name, GameObject& parent, eng::Vec2 at, eng::Vec2 size, bool active = true) {
  GameObject& o = w.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(at);
  o.setActive(active);
  return o;
}

// Each label gets the same 260 by 50 box and starts active. A caller that wants it hidden switches
// its object off afterwards, as the player's kill count does.
eng::Text& text(World& w, const std::string& name, GameObject& parent, eng::Vec2 at, std::string shown = {}) {
  eng::Text& t = item(w, name, parent, at, {260, 50}).addComponent<eng::Text>();
  t.text = std::move(shown);
  return t;
}

// The object's name doubles as its sprite name, so renaming an image also changes the picture it
// asks for.
eng::Image& image(World& w, const std::string& name, GameObject& parent, eng::Vec2 at, eng::Vec2 size, bool active = true) {
  eng::Image& i = item(w, name, parent, at, size, active).addComponent<eng::Image>();
  i.sprite = name;
  return i;
}

/// Four texts in a column, named "<stem> 1".."<stem> 4".
std::vector<eng::Handle<eng::Text>> texts(World& w, const char* stem, GameObject& parent, eng::Vec2 top) {
  // Rows step down by 70: with a top of 200 they sit at 200, 130, 60 and -10. Names count from 1
  // while the list counts from 0, so "Stats Kills 1" is entry 0.
  std::vector<eng::Handle<eng::Text>> out;
  for (int i = 0; i < kSide; ++i) out.emplace_back(&text(w, fmt::format("{} {}", stem, i + 1), parent, top - eng::Vec2(0, 70.0f * i)));
  return out;
}

// Uses the same 70 step as texts(), so a picture column and a text column given the same top line
// up row by row.
std::vector<eng::Handle<eng::Image>> images(World& w, const char* stem, GameObject& parent, eng::Vec2 top) {
  std::vector<eng::Handle<eng::Image>> out;
  for (int i = 0; i < kSide; ++i)
    out.emplace_back(&image(w, fmt::format("{} {}", stem, i + 1), parent, top - eng::Vec2(0, 70.0f * i), {60, 60}));
  return out;
}

// The handler is bound by its name as text, so renaming a method on the target means changing the
// string at the call as well. The image underneath gives the button its picture, again named after
// the object.
eng::Button& button(World& w, const char* name, GameObject& parent, eng::Vec2 at, eng::Behaviour& target, const char* method) {
  eng::Button& b = image(w, name, parent, at, {260, 90}).gameObject().addComponent<eng::Button>();
  b.onClick.bind(target, method);
  return b;
}

// The details sit in a group of their own, switched off inside a screen that is also off. Turning
// on the screen alone therefore shows just the background; names, avatars and levels appear once
// the inner group is on too.
void buildMatchMaking(World& w, TDMManager& m, GameObject& canvas) {
  GameObject& screen = item(w, "Match Making Screen", canvas, {0, 0}, {1920, 1080}, false);
  image(w, "Match Making Background", screen, {0, 0}, {1920, 1080});
  GameObject& details = item(w, "Post Match Made Details", screen, {0, 0}, {1920, 1080}, false);
  m.matchMakingScreen = &screen;
  m.postMatchMadeDetails = &details;
  m.matchScreenPlayerNames = texts(w, "Match Player Name", details, {-500, 200});
  m.playerAvatarsForMatchScreen = images(w, "Match Player Avatar", details, {-700, 200});
  m.playersLevelNumbers = texts(w, "Match Player Level", details, {-300, 200});
  m.matchScreenEnemyNames = texts(w, "Match Enemy Name", details, {500, 200});
  m.enemyAvatarsForMatchScreen = images(w, "Match Enemy Avatar", details, {700, 200});
  m.enemiesLevelNumbers = texts(w, "Match Enemy Level", details, {300, 200});
}

// Reads the manager's TargetKills for the objective line, so that field must already hold the
// table's value when this runs.
void buildHud(World& w, TDMManager& m, GameObject& canvas) {
  GameObject& bar = item(w, "TDM Score Canvas", canvas, {0, 480}, {900, 120}, false);
  m.tdmScoreCanvas = &bar;
  m.targetKills = &text(w, "Target Kills", bar, {0, 30});
  m.playerKillsScore = &text(w, "Player Team Score", bar, {-300, 0}, "0");
  m.enemyKillsScore = &text(w, "Enemy Team Score", bar, {300, 0}, "0");
  m.playerKillsFillImage = &image(w, "Player Team Score Fill", bar, {-150, -30}, {280, 20});
  m.enemyKillsFillImage = &image(w, "Enemy Team Score Fill", bar, {150, -30}, {280, 20});
  // Both bars start empty to agree with the "0" shown in the score texts.
  m.playerKillsFillImage->setFillAmount(0.0f);
  m.enemyKillsFillImage->setFillAmount(0.0f);

  GameObject& status = item(w, "Teammate Health Status", canvas, {-780, 200}, {300, 320}, false);
  m.teammateHealthStatus = &status;
  m.teamMateNamesInHud = texts(w, "Team Mate Name", status, {0, 120});
  m.playerTeamLiveScores = texts(w, "Team Mate Live Score", status, {160, 120});
  for (int i = 0; i < kSide; ++i) {
    // Each bar sits 25 below its name: the names start at 120 and the bars at 95, and both step by
    // 70, so the second pair is at 50 and 25. A change to the step in texts() has to be repeated
    // here.
    eng::Image& health = image(w, fmt::format("Team Mate Health {}", i + 1), status, {0, 95.0f - 70.0f * i}, {200, 12});
    health.color = {0, 1, 0, 1};
    m.teammateHealthsInHud.emplace_back(&health);
  }
  m.objectiveUI = &item(w, "Objective UI", canvas, {0, 400}, {600, 60}, false);
  // The number is written into the text once, at build time: a target of 12 gives "FIRST TEAM TO
  // 12 KILLS WINS". Changing TargetKills later does not change this line.
  text(w, "Objective Text", *m.objectiveUI, {0, 0}, fmt::format("FIRST TEAM TO {} KILLS WINS", m.TargetKills));
  eng::Text& playerKills = text(w, "Player Kills Text", canvas, {0, 250});
  playerKills.gameObject().setActive(false);
  m.playerKillsText = &playerKills;

  // The countdown: three calls, one a second, as it shows.
  GameObject& countDown = item(w, "Pre Play Count Down", canvas, {0, 0}, {400, 400}, false);
  m.PrePlayCountDown = &countDown;
  image(w, "Count Down 321", countDown, {0, 0}, {300, 300});
  for (int i = 0; i < 3; ++i) {
    // The numbering runs backwards, so the list holds the calls in spoken order: entry 0 is
    // Count_Down_3 and entry 2 is Count_Down_1.
    eng::AudioSource& s = w.create(fmt::format("Count Down Sound {}", 3 - i), &countDown.transform()).addComponent<eng::AudioSource>();
    s.playOnAwake = true;
    s.setClip(eng::AudioClip(fmt::format("Count_Down_{}", 3 - i), 0.6f));
    m.ASources321.emplace_back(&s);
  }

  // Unlike the other groups of the HUD, this one is built active. It starts with no rows, and the
  // manager keeps its transform rather than the object.
  GameObject& feed = item(w, "Kill Feed", canvas, {700, 400}, {500, 240});
  m.whwGrid = &feed.transform();
}

// The banners, the effect, the fade, the pose and the defeat panel all start hidden, so that each
// can be switched on when its outcome is reached.
void buildResults(World& w, TDMManager& m, GameObject& canvas) {
  m.victoryImage = &image(w, "Victory Image", canvas, {0, 300}, {800, 200}, false).gameObject();
  m.defeatImage = &image(w, "Defeat Image", canvas, {0, 300}, {800, 200}, false).gameObject();
  m.victoryEffect = &item(w, "Victory Effect", canvas, {0, 0}, {1920, 1080}, false);
  m.preDefeatFadeCanvas = &image(w, "Pre Defeat Fade Canvas", canvas, {0, 0}, {1920, 1080}, false).gameObject();

  // The statistics, shown on both result screens.
  GameObject& stats = item(w, "TDM Stats", canvas, {0, -100}, {1600, 600});
  // The player's side fills the columns on the left and the enemy side those on the right. All
  // start at height 200, so entry i of every list lies on one line; the team totals stand above
  // their kills columns at 280.
  m.myNames = texts(w, "Stats Name", stats, {-600, 200});
  m.kills = texts(w, "Stats Kills", stats, {-350, 200});
  m.damages = texts(w, "Stats Damage", stats, {-150, 200});
  m.playerAvatarsForStatScreen = images(w, "Stats Avatar", stats, {-750, 200});
  m.enemyNames = texts(w, "Stats Enemy Name", stats, {250, 200});
  m.enemyKills = texts(w, "Stats Enemy Kills", stats, {500, 200});
  m.enemyDamages = texts(w, "Stats Enemy Damage", stats, {700, 200});
  m.enemyAvatarsForStatScreen = images(w, "Stats Enemy Avatar", stats, {100, 200});
  m.playerTeamTotalKillText = &text(w, "Player Team Total Kills", stats, {-350, 280});
  m.enemyTeamTotalKillText = &text(w, "Enemy Team Total Kills", stats, {500, 280});

  // The victory's best-player pose with the character screen; it leads back
  // to the menu on its own after a while, or at once by its button.
  GameObject& pose = item(w, "MVP Pose", canvas, {0, 0}, {1920, 1080}, false);
  // One object serves both fields, so switching it through either of them also affects the other.
  m.MvpPoseAnimationObject = &pose;
  m.envForMVP = &pose;
  m.mvpName = &text(w, "MVP Name", pose, {-500, 300});
  m.mvpkills = &text(w, "MVP Kills", pose, {-500, 230});
  m.mvpDamages = &text(w, "MVP Damage", pose, {-500, 160});
  m.mvpAvatarForMvpScreen = &image(w, "MVP Avatar", pose, {-700, 300}, {120, 120});
  m.mvpLvlText = &text(w, "MVP Level", pose, {-500, 90});
  m.CharScrMyNames = texts(w, "Character Name", pose, {300, 200});
  m.CharScrKills = texts(w, "Character Kills", pose, {550, 200});
  m.CharScrDamages = texts(w, "Character Damage", pose, {750, 200});
  button(w, kTdmContinueButton, pose, {0, -420}, m, "continueMethod");
  // The pose's animation ends by starting the way back to the menu.
  pose.addComponent<EventHolder>().whatToDo.bind(m, "gotoMainMenuAutomatically");
  auto poseAnimation = std::make_shared<eng::AnimatorController>();
  poseAnimation->name = "MVP Pose";
  // The event calls its method by name, and that call is what sets off the binding made just
  // above. The name is plain text, so it has to follow a rename by hand.
  poseAnimation->layers = {{.states = {{.name = "Pose", .length = kMvpPoseSeconds, .events = {{.time = 0.99f, .method = "doIt"}}}}}};
  pose.addComponent<eng::Animator>(poseAnimation);

  GameObject& failed = item(w, "TDM Complete Failed Panel", canvas, {0, 0}, {1920, 1080}, false);
  m.tdmCompleteFailedPanel = &failed;
  // Leaves through the same continueMethod as the best-player pose's button; the restart button
  // beside it is the one with a handler of its own.
  button(w, kTdmMenuButton, failed, {-200, -420}, m, "continueMethod");
  button(w, "TDM Restart", failed, {200, -420}, m, "tdmRestart");
  m.mvpSkyboxMat = "Skybox_MVP";
  m.defaultSkyBoxMaterial = "Skybox_Default";
}

// Order matters here: tuning first, then the participant slots, then the screens, which read the
// tuning and fill the manager's remaining fields.
GameObject& buildMatch(World& w, const TdmMatchData& data) {
  GameObject& root = w.create("TDMManager");
  // Done before the first component is added, so the whole match is put together under an inactive
  // root.
  root.setActive(false);
  TDMManager& m = root.addComponent<TDMManager>();
  m.TargetKills = data.targetKills;
  m.invincibilityTime = data.invincibilityTime;
  m.playerHealthTDMMode = data.playerHealth;
  m.nameList = data.names;
  m.avatarList = data.avatars;
  // These three are template names, not objects. They lead to something only in a world where
  // defineTdmTemplates has registered them.
  m.teamMate = kTdmTeamMate;
  m.enemy = kTdmEnemy;
  m.whwElement = kTdmFeedRow;

  GameObject& playerTeam = w.create("PlayerTeam", &root.transform());
  GameObject& enemyTeam = w.create("EnemyTeam", &root.transform());
  // A record's index equals its position in its side's list, and both sides are filled in step, so
  // slot 2 is entry 2 on either side.
  for (int i = 0; i < kSide; ++i) {
    TDMPlayerInfo& mine = w.create(fmt::format("Player Team Slot {}", i), &playerTeam.transform()).addComponent<TDMPlayerInfo>();
    mine.index = i;
    m.playerTeamInfoList.emplace_back(&mine);
    TDMPlayerInfo& theirs = w.create(fmt::format("Enemy Team Slot {}", i), &enemyTeam.transform()).addComponent<TDMPlayerInfo>();
    theirs.index = i;
    m.enemyTeamInfoList.emplace_back(&theirs);
  }

  GameObject& canvas = w.create("TDM Canvas", &root.transform());
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 4;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  buildMatchMaking(w, m, canvas);
  buildHud(w, m, canvas);
  buildResults(w, m, canvas);

  GameObject& badgeRoot = item(w, "Kill Badges", canvas, {0, 150}, {300, 300});
  BadgesActivater& badges = badgeRoot.addComponent<BadgesActivater>();
  // One hidden picture for each name in the table, in the table's order and all on the same spot.
  // The name again picks the sprite, so a new badge needs an entry in the data and a picture of
  // that name.
  for (const std::string& name : data.badges) badges.badges.emplace_back(&image(w, name, badgeRoot, {0, 0}, {240, 240}, false).gameObject());
  m.badgeActivater = &badges;
  return root;
}

// A soldier of one side: the shared soldier with the side's tag, team and
// protection. Team mates carry one slot marker per slot of their side.
GameObject& buildSideSoldier(World& w, bool teamMate) {
  // Starts from a fresh copy of the shared soldier and changes only what differs between the
  // sides, so tuning of the shared soldier reaches both. A null result means the template could
  // not be supplied, and the error names the side being built.
  GameObject* soldier = w.instantiate(kSoldierTemplate);
  if (!soldier) throw std::runtime_error(std::string(teamMate ? kTdmTeamMate : kTdmEnemy) + ": no soldier template");
  soldier->name = teamMate ? kTdmTeamMate : kTdmEnemy;
  // The root stays on layer 0: protection puts the hit boxes back on their
  // root's layer, where the shots find them.
  soldier->setLayer(0);
  if (Marlowen::TargetScript* awareness = soldier->getComponent<Marlowen::TargetScript>()) {
    // A team mate gets team 0, allies {0} and enemies {1}; an enemy soldier gets team 1, allies
    // {1} and enemies {0}. Both lists are replaced outright, so nothing is left over from the
    // shared soldier's own setting.
    awareness->myTeamID = teamMate ? 0 : 1;
    awareness->alliedTeamsIDs = {awareness->myTeamID};
    awareness->enemyTeamsIDs = {teamMate ? 1 : 0};
  }
  // The side's outline, set up when the soldier wakes (tag first: it picks the fill).
  if (teamMate) soldier->tag = "Player";
  soldier->addComponent<eng::Outline>().setEnabled(false);
  soldier->addComponent<TeamOutline>();
  MakeItInvincible& protection = soldier->addComponent<MakeItInvincible>();
  protection.isEnemy = !teamMate;
  // The body is looked up now, while it is still a child of the soldier; it detaches when the
  // soldier starts, and a search from the root would miss it then. Without a child of that name
  // the soldier is still built, but with no dissolve and no target for it.
  if (eng::Transform* body = soldier->transform().find("Body")) {
    eng::Dissolve& dissolve = body->gameObject().addComponent<eng::Dissolve>();
    dissolve.duration = 1.5f;
    protection.TargetForDesolveEffect = &body->gameObject();
  }
  // Everything below is for team mates only; an enemy soldier keeps its aim point active and
  // carries no slot markers.
  if (!teamMate) return *soldier;
  // The player's aim assist pulls toward opponents only.
  if (eng::Transform* aim = soldier->transform().find("Aim Point")) aim->gameObject().setActive(false);
  // May be null. The markers are then still created, but no list refers to them.
  TdmInfoContainer* link = soldier->getComponent<TdmInfoContainer>();
  GameObject& markers = w.create("Slot Markers", &soldier->transform());
  markers.transform().setLocalPosition({0, 2.4f, 0});
  // Entry i of the radar list is the marker for slot i, named and meshed from i + 1: slot 0 shows
  // "radar slot 1". All start hidden, so the right one can be switched on once the soldier's slot
  // is known.
  for (int i = 0; i < kSide; ++i) {
    GameObject& marker = w.create(fmt::format("Slot Marker {}", i + 1), &markers.transform());
    marker.addComponent<eng::MeshRenderer>().mesh = fmt::format("radar slot {}", i + 1);
    marker.setActive(false);
    if (link) link->radar.emplace_back(&marker);
  }
  return *soldier;
}

// The row is switched off before its parts are added. The two names share a group while the icon
// hangs directly on the row, so the texts can be moved or hidden without it.
GameObject& buildFeedRow(World& w) {
  GameObject& row = w.create(kTdmFeedRow);
  row.setLayer(kUiLayer);
  row.addComponent<eng::RectTransform>().setSizeDelta({500, 60});
  row.setActive(false);
  GameObject& names = item(w, "Names", row, {0, 0}, {500, 60});
  text(w, "Killer", names, {-130, 0});
  text(w, "Victim", names, {130, 0});
  image(w, "Kill Icon", row, {0, 0}, {60, 40});
  return row;
}

}  // namespace

// Reports failure through the result instead of throwing: the catch at the end turns an exception
// derived from std::exception into the error text. The data is set only after the last check, so a
// caller never gets a half-read table and can test the data alone.
TdmMatchLoad TdmMatchLoad::load(const std::string& path) {
  TdmMatchLoad out;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw eng::data::DataError(path + ": cannot be read");
    eng::data::Json j;
    try {
      // Parsed in a try block of its own so that a syntax error is reported with the file's path,
      // which the parser does not know.
      j = eng::data::Json::parse(in);
    } catch (const std::exception& e) {
      throw eng::data::DataError(path + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw eng::data::DataError(path + ": must be an object");
    const eng::data::Record r(path, "match", j);
    // A new field has to be listed here as well as read below. "about" is accepted but not read,
    // which leaves room for a note in the table.
    r.allow({"about", "targetKills", "invincibilityTime", "playerHealth", "matchLengthSeconds", "names", "avatars",
             "profileAvatars", "badges"});
    TdmMatchData d;
    // The kill report reaches the classic end only at one soldier or fewer;
    // a match target below 2 would end a match there.
    d.targetKills = r.integer("targetKills", 2, 1000);
    d.invincibilityTime = r.number("invincibilityTime", 1.5f, 60.0f);
    d.playerHealth = r.number("playerHealth", 0.0f, 1e6f, true);
    d.matchLength = r.number("matchLengthSeconds", 0.0f, 3600.0f, true);
    d.profileAvatars = r.integer("profileAvatars", 1, 1000);
    // Reads one list of texts and names the field in its errors. Empty entries are refused, but an
    // empty list passes, so each caller has to check the length it needs.
    const auto strings = [&r](const char* key) {
      const eng::data::Json& list = r.require(key);
      if (!list.is_array()) throw eng::data::DataError(fmt::format("{}: match: field {}: must be a list", r.file(), key));
      std::vector<std::string> out;
      for (const auto& e : list) {
        // The type is tested first, because asking a number or an object for its text would throw
        // the parser's own error, without the field's name.
        if (!e.is_string() || e.get<std::string>().empty())
          throw eng::data::DataError(fmt::format("{}: match: field {}: every entry must be a non-empty text", r.file(), key));
        out.push_back(e.get<std::string>());
      }
      return out;
    };
    d.names = strings("names");
    d.avatars = strings("avatars");
    d.badges = strings("badges");
    // Name i belongs to avatar i, so lists of unequal length are refused even when both are long
    // enough.
    if (static_cast<int>(d.names.size()) < TDMManager::kLeastNames || d.names.size() != d.avatars.size())
      throw eng::data::DataError(fmt::format("{}: match: fields names, avatars: at least {} of each, paired by position "
                                             "(has {} names and {} avatars)",
                                             path, TDMManager::kLeastNames, d.names.size(), d.avatars.size()));
    // The profile's indices run from 0 to profileAvatars - 1, so a value of 10 needs pictures 0 to
    // 9; with 8 pictures the table is refused.
    if (static_cast<int>(d.avatars.size()) < d.profileAvatars)
      throw eng::data::DataError(fmt::format("{}: match: field avatars: {} pictures cannot cover the profile's {} avatars",
                                             path, d.avatars.size(), d.profileAvatars));
    if (d.badges.empty()) throw eng::data::DataError(path + ": match: field badges: at least one badge");
    out.data = std::move(d);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

const TdmMatchData& tdmMatchData() {
  // The first successful call reads the file and later calls return the same object, so edits to
  // the file are not seen until the program restarts. If loading throws, the static stays unset
  // and the next call tries again.
  static const TdmMatchData data = [] {
    TdmMatchLoad load = TdmMatchLoad::load(std::string(QM_CONTENT_DIR) + "/data/tdm_match.json");
    if (!load.data) throw std::runtime_error(load.error);
    return *load.data;
  }();
  return data;
}

void defineTdmTemplates(World& world) {
  // Read before anything is registered, so a bad table throws without leaving some of these
  // templates defined.
  const TdmMatchData data = tdmMatchData();
  // The side soldiers are copies of this template, so it has to exist before either of them is
  // built. The test avoids defining it twice when other set-up code has already done so.
  if (!world.hasTemplate(kSoldierTemplate)) defineSoldierTemplates(world);
  // The builder holds its own copy of the table, so it can run at a later time without depending
  // on this function's local.
  world.defineTemplate(kTdmTemplate, [data](World& w) -> GameObject& { return buildMatch(w, data); });
  world.defineTemplate(kTdmTeamMate, [](World& w) -> GameObject& { return buildSideSoldier(w, true); });
  world.defineTemplate(kTdmEnemy, [](World& w) -> GameObject& { return buildSideSoldier(w, false); });
  world.defineTemplate(kTdmFeedRow, buildFeedRow);
}

std::vector<eng::HudSceneConfiguration> tdmMinimapConfigurations() {
  std::vector<eng::HudSceneConfiguration> out;
  // The bound has to match the number of entries in kTdmMapNames. Index 0 gives "TDM Map 1" with
  // the texture "minimap_tdm_1".
  for (int map = 0; map < 4; ++map) {
    auto profile = std::make_shared<eng::MinimapProfile>();
    profile->name = kTdmMapNames[map];
    profile->mapTexture = fmt::format("minimap_tdm_{}", map + 1);
    // The configuration and its profile carry the same map name. The order counts as well, since
    // the HUD picks by position: map 6 gives 6 - 5 = 1, the first entry here once the classic
    // map's entry stands in front.
    out.push_back({kTdmMapNames[map], profile});
  }
  return out;
}

}  // namespace content
