// The scene "Story and Sniper mode" (build index 10): the valley map, the
// sniper manager with its panels and sounds, the challenge controller, the
// sniper organiser with the 14 level records, the 14 level roots (each with
// its objectives, posts, briefings, soldiers, targets and challenge list,
// from content/data/sniper_levels.json) and the kill-camera bullet
// templates.

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/scenes/LevelScenes.h"
#include "content/scenes/SniperLevelTable.h"
#include "content/scenes/SniperScene.h"
#include "content/scenes/StartupScenes.h"
#include "content/templates/SoldierTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Map.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventHolder.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/sniper/BulletMove.h"
#include "game/level/sniper/CameraFollow.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/sniper/SniperModeOrganizer.h"
#include "game/level/sniper/StoryMode_GP_UI_Animator.h"
#include "game/level/sniper/TypeWriterEffect.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/player/props/BreakableObject.h"

namespace content {
namespace {

using eng::AudioClip;
using eng::GameObject;
using eng::World;

constexpr int kUiLayer = 5;
/// Authored for this project: the targets' hit points (one sniper round
/// breaks them), the lines of the challenge lists, and the soldier count
/// the hub waits for on levels that end by their own rule (never reached).
constexpr float kTargetHitPoints = 50.0f;
constexpr int kChallengeLines = 3;
// Has to stay above the number of soldiers in each level that ends by its own rule, or the level
// would also count as finished by kills.
constexpr int kNeverReachedByKills = 99;

// The name does triple duty: it is the object's name, its sprite and the key by which buildPanels
// later finds some of these items again. Renaming an item therefore changes its picture and can
// break a lookup.
GameObject& uiItem(World& world, const std::string& name, GameObject& parent, eng::Vec2 position, eng::Vec2 size,
                   bool active = true) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  eng::RectTransform& rect = o.addComponent<eng::RectTransform>();
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  o.addComponent<eng::Image>().sprite = name;
  o.setActive(active);
  return o;
}

// Returns the Text component, not the object, and leaves the text empty for the game code to fill.
// Callers that need the object go through gameObject().
eng::Text& uiText(World& world, const std::string& name, GameObject& parent, eng::Vec2 position) {
  GameObject& o = world.create(name, &parent.transform());
  o.setLayer(kUiLayer);
  o.addComponent<eng::RectTransform>().setAnchoredPosition(position);
  return o.addComponent<eng::Text>();
}

GameObject& button(World& world, const std::string& name, GameObject& parent, eng::Vec2 position, eng::Behaviour& target,
                   const char* method) {
  GameObject& o = uiItem(world, name, parent, position, {220, 90});
  // The handler is bound by its name as a string, so a misspelt or renamed method is not caught
  // when this file compiles.
  o.addComponent<eng::Button>().onClick.bind(target, method);
  return o;
}

// Each source sits on its own child object, so one parent can carry several that are played
// separately. None starts by itself; the game code plays them through the returned reference.
eng::AudioSource& source(World& world, GameObject& parent, const std::string& name, AudioClip clip, bool loop = false) {
  GameObject& o = world.create(name, &parent.transform());
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.loop = loop;
  s.setClip(std::move(clip));
  return s;
}

// Takes degrees, the unit that yawTo returns and the level table stores.
eng::Quat facing(float yaw) { return eng::math::euler(0.0f, yaw, 0.0f); }

/// The yaw (about +y, toward +x) from `from` to `to`.
float yawTo(eng::Vec3 from, eng::Vec3 to) {
  // The height difference is ignored, so a soldier below the post still stands upright. A
  // difference of (0, 0, 5) gives 0 degrees, (5, 0, 0) gives 90 and (-5, 0, 0) gives -90.
  const eng::Vec3 d = to - from;
  return std::atan2(d.x, d.z) * eng::math::kRad2Deg;
}

// --- the kill-camera templates ----------------------------------------------------------

constexpr const char* kKillCamTemplates[] = {"Sniper Kill Camera Low", "Sniper Kill Camera High"};
constexpr const char* kKillCamHeli = "Sniper Kill Camera Helicopter";

// Builds one kill-camera rig as a template. The bullet, its target and the camera rig are siblings
// under the root, so each can move without dragging the others. The view camera hangs below the
// rig and goes wherever CameraFollow takes it. The two variants differ only in name and camera
// offset.
GameObject& killCamera(World& w, const char* name, eng::Vec3 cameraOffset) {
  GameObject& root = w.create(name);
  root.addComponent<EventHolder>();
  // The first audio source of the template: the rig's own hum.
  eng::AudioSource& hum = root.addComponent<eng::AudioSource>();
  // Unlike the sources made by source(), this one starts as soon as an instance wakes.
  hum.playOnAwake = true;
  hum.setClip(AudioClip("Kill_Cam_Whoosh", 3.0f));
  GameObject& target = w.create("Bullet Target", &root.transform());
  GameObject& bullet = w.create("Bullet", &root.transform());
  bullet.addComponent<eng::MeshRenderer>().mesh = "Sniper Bullet";
  BulletMove& move = bullet.addComponent<BulletMove>();
  // The bullet and the camera share this target transform. Placing "Bullet Target" in an instance
  // therefore aims both at once.
  move.target = &target.transform();
  // Both flight sounds loop, because the time the bullet needs depends on the distance and not on
  // the clip length.
  move.bulletSwimAudiosource = &source(w, bullet, "Bullet Swim", AudioClip("Bullet_Swim", 4.0f), true);
  move.bulletTravelAudioSource = &source(w, bullet, "Bullet Travel", AudioClip("Bullet_Travel", 4.0f), true);
  GameObject& rig = w.create("Follow Camera", &root.transform());
  // The offset is local to the template's root, so it turns with the instance when that is placed
  // facing the target.
  rig.transform().setLocalPosition(cameraOffset);
  CameraFollow& follow = rig.addComponent<CameraFollow>();
  follow.target = &bullet.transform();
  follow.secondTarget = &target.transform();
  GameObject& cam = w.create("Kill Camera View", &rig.transform());
  cam.addComponent<eng::Camera>().fieldOfView = 40.0f;
  // The listener travels with the kill camera's view, so sound is heard from where the picture is
  // taken.
  cam.addComponent<eng::AudioListener>();
  eng::ParticleSystem& trail = w.create("Bullet Trail", &cam.transform()).addComponent<eng::ParticleSystem>();
  trail.playOnAwake = true;
  return root;
}

// A bare model without behaviours; whatever moves it has to come from the code that creates an
// instance.
GameObject& killCameraHeli(World& w) {
  GameObject& heli = w.create(kKillCamHeli);
  heli.addComponent<eng::MeshRenderer>().mesh = "Helicopter";
  return heli;
}

// --- the panels ----------------------------------------------------------------------------

struct Panels {
  // Filled by buildPanels and read later by buildSniperScene, because the organiser that needs
  // these objects is created only after the panels.
  GameObject* canvas = nullptr;
  GameObject* skip = nullptr;
  GameObject* typeWriter = nullptr;
};

// Puts all panels on one canvas and wires them to the manager, the challenge controller and the
// animator. Those three must exist before the call, since buttons bind to them and their fields
// are set here. The animator's fields are filled after both result panels are complete, because
// they are found by child name.
void buildPanels(World& world, SniperModeManager& manager, ChallengeController& challenges, StoryMode_GP_UI_Animator& animator,
                 Panels& out) {
  GameObject& canvas = world.create("Sniper Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>().sortingOrder = 5;
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  out.canvas = &canvas;

  // The typewriter panel and its skip control.
  GameObject& typeWriter = uiItem(world, "Briefing Panel", canvas, {0, -300}, {1600, 240}, false);
  // The text, its typing sound and the effect sit on a child of the inactive panel, so showing or
  // hiding the panel switches all of them together.
  GameObject& typed = world.create("Briefing Text", &typeWriter.transform());
  typed.setLayer(kUiLayer);
  typed.addComponent<eng::RectTransform>();
  typed.addComponent<eng::Text>();
  eng::AudioSource& typing = typed.addComponent<eng::AudioSource>();
  typing.playOnAwake = false;
  TypeWriterEffect& writer = typed.addComponent<TypeWriterEffect>();
  writer.typingClip = AudioClip("Typing", 0.1f);
  manager.typeWriterObject = &typeWriter;
  out.typeWriter = &typeWriter;
  // The skip control hangs on the canvas and not on the briefing panel, so hiding the panel does
  // not hide it. It is switched off on its own here, and the organiser receives it separately.
  GameObject& skip = button(world, "Skip Briefing", canvas, {820, 440}, writer, "disableBriefing");
  skip.setActive(false);
  out.skip = &skip;

  // Both panels cover the whole 1920 by 1080 canvas, so they have to start inactive or they would
  // lie over the game view.
  manager.objectiveCompletePanel = &uiItem(world, "Objective Complete Panel", canvas, {0, 0}, {1920, 1080}, false);
  manager.fillerPanel = &uiItem(world, "Filler Panel", canvas, {0, 0}, {1920, 1080}, false);

  // The pause panel.
  GameObject& pause = uiItem(world, "Sniper Pause Panel", canvas, {0, 0}, {1920, 1080}, false);
  manager.pausePanel = &pause;
  manager.PausePanelBriefingText = &uiText(world, "Pause Briefing", pause, {0, 200});
  manager.coinsDisplayTextInPause = &uiText(world, "Pause Coins", pause, {700, 440});
  manager.playerLvlText = &uiText(world, "Pause Player Level", pause, {-700, 440});
  manager.playerProgressText = &uiText(world, "Pause Player Progress", pause, {-700, 380});
  manager.playerNameText = &uiText(world, "Pause Player Name", pause, {-700, 320});
  // uiItem returns the object, and the manager wants the Image on it. The lookup finds one because
  // uiItem adds an Image to each item.
  manager.playerProgressFillImageMenu = uiItem(world, "Pause Progress Fill", pause, {-700, 350}, {300, 20}).getComponent<eng::Image>();
  manager.playerAvatarImage = uiItem(world, "Pause Avatar", pause, {-860, 400}, {100, 100}).getComponent<eng::Image>();
  // These are sprite names and not components; the index into the list is what picks an avatar.
  manager.avatarsList = {"avatar_0", "avatar_1", "avatar_2", "avatar_3", "avatar_4", "avatar_5"};
  button(world, "Sniper Resume", pause, {0, -200}, manager, "resumed");
  button(world, "Sniper Pause Home", pause, {-300, -200}, manager, "mainMenu");
  button(world, "Sniper Pause Restart", pause, {300, -200}, manager, "restart");

  // The result panels: the coin total, the challenge lines with their
  // ticks, and the buttons.
  const auto resultPanel = [&](const char* name, const char* prefix, std::vector<eng::Handle<eng::Text>>& lines,
                               std::vector<eng::Handle<eng::Image>>& icons) -> GameObject& {
    // Builds the frame shared by the complete and the failed panel. The prefix keeps child names
    // distinct, and the animator lookups below spell out the same names. The new texts and icons
    // are appended to the lists passed in, so each list must be empty at the call for index i to
    // mean line i.
    GameObject& panel = uiItem(world, name, canvas, {0, 0}, {1920, 1080}, false);
    uiItem(world, fmt::format("{} Background", prefix), panel, {0, 0}, {1920, 1080});
    // The dialog starts at the animator's off-screen position. The challenge lines are its
    // children and move with it, while the background and the buttons belong to the panel itself.
    GameObject& dialog = uiItem(world, fmt::format("{} Dialog", prefix), panel, {StoryMode_GP_UI_Animator::kOffScreenX, 0}, {1000, 700});
    for (int i = 0; i < kChallengeLines; ++i) {
      // Lines run downwards in steps of 80: y is 120, 40 and -40 for the three lines. The icon
      // takes the same y at x -420, which puts it to the left of its line.
      lines.emplace_back(&uiText(world, fmt::format("{} Challenge {}", prefix, i + 1), dialog, {0, 120.0f - 80.0f * i}));
      icons.emplace_back(uiItem(world, fmt::format("{} Challenge Icon {}", prefix, i + 1), dialog, {-420, 120.0f - 80.0f * i}, {60, 60})
                             .getComponent<eng::Image>());
    }
    return panel;
  };
  GameObject& completePanel =
      resultPanel("Sniper Complete Panel", "Complete", challenges.challengesTextsCompletePanel, challenges.challengesStatusIconsCompletePanel);
  manager.completePanel = &completePanel;
  eng::Text& total = uiText(world, "Complete Total Cash", completePanel, {0, 260});
  total.text = std::to_string(0);
  // The count animation goes on the same object as the total's text, which starts at "0".
  total.gameObject().addComponent<HR_CountAnimation>();
  manager.totalCashOfCompletePanel = &total;
  // Starts hidden inside the complete panel, so it needs switching on separately even when the
  // panel is shown.
  manager.moreLevelsComingSoon = &uiItem(world, "More Levels Coming Soon", completePanel, {0, 380}, {600, 80}, false);
  button(world, "Sniper Complete Home", completePanel, {-300, -380}, manager, "mainMenu");
  button(world, "Sniper Complete Next", completePanel, {300, -380}, manager, "nextLevel");
  button(world, "Sniper Complete Restart", completePanel, {0, -380}, manager, "restart");
  button(world, "Sniper Double Reward", completePanel, {0, -480}, manager, "DoubleReward");
  GameObject& failedPanel =
      resultPanel("Sniper Failed Panel", "Failed", challenges.challengesTextsFailedPanel, challenges.challengesStatusIconsFailedPanel);
  manager.failedPanel = &failedPanel;
  button(world, "Sniper Failed Home", failedPanel, {-300, -380}, manager, "mainMenu");
  button(world, "Sniper Failed Restart", failedPanel, {0, -380}, manager, "restart");
  button(world, "Sniper Skip Level", failedPanel, {300, -380}, manager, "skipLevel");

  // Finds a child of the panel by name and gives an empty handle when there is none. A renamed
  // child therefore shows up as an unset animator field and not as an error while the scene is
  // built.
  const auto rect = [](GameObject& panel, const char* child) -> eng::Handle<eng::RectTransform> {
    eng::Transform* t = panel.transform().find(child);
    return t ? t->gameObject().getComponent<eng::RectTransform>() : nullptr;
  };
  animator.completePanel = completePanel.getComponent<eng::RectTransform>();
  animator.completeBg = rect(completePanel, "Complete Background");
  animator.completeDialog = rect(completePanel, "Complete Dialog");
  animator.completeMenuButton = rect(completePanel, "Sniper Complete Home");
  animator.completeNextButton = rect(completePanel, "Sniper Complete Next");
  animator.completeRestartButton = rect(completePanel, "Sniper Complete Restart");
  animator.failedPanel = failedPanel.getComponent<eng::RectTransform>();
  animator.failedBg = rect(failedPanel, "Failed Background");
  animator.failedDialog = rect(failedPanel, "Failed Dialog");
  animator.failedMenuButton = rect(failedPanel, "Sniper Failed Home");
  animator.failedRestartButton = rect(failedPanel, "Sniper Failed Restart");
  // The failed panel has no next button; the skip button takes that place in the animator.
  animator.failedNextButton = rect(failedPanel, "Sniper Skip Level");
  GameObject& objectivePanel = uiItem(world, "Objective Panel", canvas, {0, 0}, {1920, 1080}, false);
  animator.ObjectivePanel = objectivePanel.getComponent<eng::RectTransform>();
  animator.ObjectiveBg = uiItem(world, "Objective Background", objectivePanel, {0, 0}, {1920, 1080}).getComponent<eng::RectTransform>();
  animator.objectiveDialog =
      uiItem(world, "Objective Dialog", objectivePanel, {StoryMode_GP_UI_Animator::kOffScreenX, 0}, {1000, 600}).getComponent<eng::RectTransform>();
  // The OK item is a sibling of the dialog and also starts off-screen, so the two can be moved
  // separately.
  animator.ObjectiveOkButton =
      uiItem(world, "Objective OK", objectivePanel, {StoryMode_GP_UI_Animator::kOffScreenX, -250}, {200, 80}).getComponent<eng::RectTransform>();

  // The challenge list on the HUD, struck through line by line.
  GameObject& list = uiItem(world, "Challenges HUD", canvas, {-700, 300}, {500, 240}, false);
  challenges.inGamePlayChallengesUI = &list;
  // The text and the stroke of a line are added in the same pass, so one index addresses both
  // lists. They share the heights 80, 20 and -40, which lays the thin stroke across its text. The
  // strokes start hidden.
  for (int i = 0; i < kChallengeLines; ++i) {
    challenges.challengeTexts.emplace_back(&uiText(world, fmt::format("Challenge {}", i + 1), list, {0, 80.0f - 60.0f * i}));
    challenges.challengeDoneCutImage.emplace_back(&uiItem(world, fmt::format("Challenge {} Cleared", i + 1), list, {0, 80.0f - 60.0f * i}, {480, 6}, false));
  }
}

// --- the level roots ------------------------------------------------------------------------

GameObject& target(World& world, GameObject& parent, const std::string& name, eng::Vec3 at) {
  GameObject& o = world.create(name, &parent.transform());
  // Sets a world position, since the level table stores world coordinates for targets just as it
  // does for soldiers and posts.
  o.transform().setPosition(at);
  o.tag = "Metal";
  o.addComponent<eng::BoxCollider>().setSize({1.2f, 1.2f, 1.2f});
  // The mesh takes the object's name, so "Target 1.2" and "Radar" each ask for a mesh of their
  // own.
  o.addComponent<eng::MeshRenderer>().mesh = name;
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.setClip(AudioClip("Target_Break", 0.8f));
  o.addComponent<BreakableObject>().hitPoints = kTargetHitPoints;
  return o;
}

// Builds one level as an inactive tree and fills the parts of `record` that the organiser needs:
// the player's first position and the reward. Each objective becomes a child node with its post,
// briefing, enemies and targets, and the nodes are linked into a chain at the end.
GameObject& levelRoot(World& world, const SniperLevelRecord& level, LevelsOrganizer::LevelsData& record) {
  GameObject& root = world.create(fmt::format("Sniper Level {}", level.level));
  // Switched off before any child is added, so soldiers and objectives do not start running while
  // the scene is still being built.
  root.setActive(false);
  ChallengesContainer& container = root.addComponent<ChallengesContainer>();
  for (const SniperChallengeRecord& c : level.challenges) {
    Challenges ch;
    // The cast has no check of its own; the level table has already limited the number to 0 to 7.
    ch.challengeType = static_cast<ChallengeType>(c.type);
    ch.kills = c.kills;
    ch.time = c.time;
    // Each challenge pays the same reward, whatever its type, so the level data has no field for
    // it.
    ch.reward = static_cast<float>(ChallengeController::kRewardPerChallenge);
    container.challenges.push_back(ch);
  }
  const bool ownRule = SniperLevelTable::endsOnLastObjective(level.level);
  // An ordinary level with 2, 3 and 4 soldiers in its objectives gets 9 here. Levels 6 and 8 get a
  // count that kills do not reach, so their last objective ends them instead.
  const int levelSoldiers = ownRule ? kNeverReachedByKills : level.soldiers();

  // Collects the objectives in order, because an objective cannot be linked to its successor until
  // that one has been created.
  std::vector<ObjectiveController*> chain;
  for (size_t i = 0; i < level.objectives.size(); ++i) {
    const SniperObjectiveRecord& o = level.objectives[i];
    GameObject& node = world.create(fmt::format("Objective {}", i + 1), &root.transform());
    // Only the first objective starts active below the root; the others wait until the chain
    // reaches them.
    node.setActive(i == 0);
    ObjectiveController& objective = node.addComponent<ObjectiveController>();
    // True for each objective after the first, so in a level of three it is set on the second and
    // the third.
    objective.isSecondObjective = i > 0;
    objective.isLastObjective = i + 1 == level.objectives.size();
    // The kills that finish this objective. Two soldiers, one target and a radar give 4, while the
    // status update comes at 3, so the radar is the kill that remains afterwards.
    objective.totalEnemies = static_cast<int>(o.soldiers.size() + o.targets.size()) + (o.radar ? 1 : 0);
    // The level-wide count is repeated on each objective, next to the objective's own count above.
    objective.totalEnemiesOfLevel = levelSoldiers;
    objective.showActionBulletOnLastEnemy = o.killCamera;
    objective.showHeliWithActionBullet = o.killCameraHelicopter;
    objective.shouldPlayEnemiesRandomVoices = o.voices;
    objective.shouldPlayEnemiesGunSounds = o.gunfire;
    // The voice and gunfire delays are the same for all levels. Only the delay before the enemies
    // wake comes from the level data.
    objective.delayForEnemiesVocals = 2.0f;
    objective.delayForEnemiesGunSounds = 3.0f;
    objective.customDelayForEnemiesActivation = o.enemyDelay;

    GameObject& post = world.create("Post", &node.transform());
    post.transform().setPositionAndRotation(o.post, facing(o.yaw));
    objective.playerInitPositionAndRotation = &post.transform();
    // The organiser places the player only for the start of the level, so just the first post goes
    // into its record. Later posts are reached through their own objective.
    if (i == 0) record.playerPositions = {&post.transform()};

    GameObject& briefing = world.create("Briefing", &node.transform());
    // The briefing stays off until it is due, so its text and time can be filled in here first.
    briefing.setActive(false);
    PreGamePlayAnimationControler& brief = briefing.addComponent<PreGamePlayAnimationControler>();
    brief.breifingText = o.briefing;
    brief.breifingTime = o.briefingTime;
    objective.preGamePlayAnimation = &briefing;

    GameObject& enemies = world.create("Enemies", &node.transform());
    // Switched off before the soldiers are created below it, so none of them wakes on
    // instantiation. Switching this one object on wakes the whole group.
    enemies.setActive(false);
    objective.enemies = &enemies;
    for (size_t s = 0; s < o.soldiers.size(); ++s) {
      // Each soldier is turned towards the player's post, so the level data needs no facing for
      // soldiers. The position is a world position even though a parent is given.
      GameObject* soldier = world.instantiate(kSoldierTemplate, o.soldiers[s], facing(yawTo(o.soldiers[s], o.post)), &enemies.transform());
      if (!soldier) throw std::runtime_error("the sniper scene needs the soldier template");
      // Names count from 1: the first soldier of the second objective in level 3 is "Sniper Level
      // 3 Soldier 2.1".
      soldier->name = fmt::format("Sniper Level {} Soldier {}.{}", level.level, i + 1, s + 1);
    }
    // Targets hang on the objective's node and not on the enemies group, so they are present as
    // soon as the objective is active, before its soldiers wake.
    for (size_t t = 0; t < o.targets.size(); ++t)
      target(world, node, fmt::format("Target {}.{}", i + 1, t + 1), o.targets[t]);
    if (o.radar) {
      objective.hasStatusUpdate = true;
      // The level table has checked that this equals the soldiers plus the targets, so the update
      // comes when everything except the radar is down.
      objective.enemyKillsRequiredForStatusUpdate = o.statusUpdateAt;
      // The radar joins the targets with its barrels after the status
      // update's briefing.
      GameObject& barrels = world.create("Radar Barrels", &node.transform());
      // The radar is built below this inactive object, so it cannot be hit early and upset the
      // kill count.
      barrels.setActive(false);
      objective.radarObjectiveBarrels = &barrels;
      GameObject& radar = target(world, barrels, "Radar", *o.radar);
      CustomDamage& mark = radar.addComponent<CustomDamage>();
      // The mark starts disabled, and the objective keeps a handle to it so that it can be enabled
      // later.
      mark.setEnabled(false);
      objective.customDamageOfRadar = &mark;
    }
    chain.push_back(&objective);
  }
  // Writing the bound as i + 1 keeps the last objective without a successor. Subtracting 1 from
  // the size would wrap round for an empty chain.
  for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->NextObjective = &chain[i + 1]->gameObject();
  record.levelReward = level.reward;
  return root;
}

}  // namespace

// Reads the level table and the map file before it touches the world, so bad data stops the build
// with nothing half made. After that the order follows the dependencies: templates before the
// level roots that instantiate soldiers, the manager before the panels that bind to it, and the
// panels before the organiser that takes two of them.
void buildSniperScene(World& world) {
  const SniperLevelTable& table = sniperLevelTable();
  const std::string mapFile = std::string(QM_CONTENT_DIR) + "/maps/sniper_map.json";
  eng::MapLoad load = eng::Map::load(mapFile);
  if (!load.map) throw std::runtime_error(load.error);

  addPersistentObjects(world);
  // Templates belong to the world and may already be there, so each one is defined only if it is
  // missing.
  if (!world.hasTemplate(kSoldierTemplate)) defineSoldierTemplates(world);
  for (size_t i = 0; i < std::size(kKillCamTemplates); ++i) {
    const char* name = kKillCamTemplates[i];
    // The offsets match the template names by index: the low camera sits 1.2 m behind the bullet
    // and 0.25 m up, the high one further back, higher and to the side.
    const eng::Vec3 offset = i == 0 ? eng::Vec3(0.0f, 0.25f, -1.2f) : eng::Vec3(0.4f, 0.6f, -1.8f);
    // The name and the offset are captured by value, so the function does not refer to loop
    // variables that end with each turn.
    if (!world.hasTemplate(name)) world.defineTemplate(name, [name, offset](World& w) -> GameObject& { return killCamera(w, name, offset); });
  }
  if (!world.hasTemplate(kKillCamHeli)) world.defineTemplate(kKillCamHeli, killCameraHeli);
  load.map->build(world);
  world.create("AI Controller").addComponent<Marlowen::ControllerScript>();

  GameObject& managerObject = world.create("Sniper Mode Manager");
  SniperModeManager& manager = managerObject.addComponent<SniperModeManager>();
  // The manager gets template names, not objects, and an instance can be made from them when a
  // kill camera is due.
  for (const char* name : kKillCamTemplates) manager.actionBulletPrefebs.emplace_back(name);
  manager.heliPrefebForActioBullet = kKillCamHeli;
  manager.enemiesVocals = {AudioClip("Enemy_Voice_1", 1.6f), AudioClip("Enemy_Voice_2", 1.2f), AudioClip("Enemy_Voice_3", 2.0f)};
  // This source starts without a clip, since the voices are kept as a list of clips just above.
  manager.randomVocalAudioSource = &source(world, managerObject, "Enemy Voices", {});
  // The first gunfire source loops and the second does not.
  manager.enemyGunSoundAudioSource1 = &source(world, managerObject, "Enemy Gunfire 1", AudioClip("Distant_Gunfire_1", 3.0f), true);
  manager.enemyGunSoundAudioSource2 = &source(world, managerObject, "Enemy Gunfire 2", AudioClip("Distant_Gunfire_2", 6.0f));
  manager.sirenSoundClip = AudioClip("Siren", 6.0f);
  manager.shipHornAudioSource = &source(world, managerObject, "Ship Horn", AudioClip("Ship_Horn", 4.2f));
  manager.heliMetalBulletImpactAudioClips = {AudioClip("Heli_Metal_Hit_1", 0.4f), AudioClip("Heli_Metal_Hit_2", 0.4f)};
  manager.bulletBounceDivertAudioClips = {AudioClip("Ricochet_1", 0.5f), AudioClip("Ricochet_2", 0.6f)};
  GameObject& highWater = world.create("High Water");
  highWater.addComponent<eng::MeshRenderer>().mesh = "Water High";
  GameObject& lowWater = world.create("Low Water");
  lowWater.addComponent<eng::MeshRenderer>().mesh = "Water Low";
  // Only one of the two water surfaces is visible at the start; the manager holds both so that
  // they can be exchanged.
  lowWater.setActive(false);
  manager.highWater = &highWater;
  manager.lowWater = &lowWater;

  ChallengeController& challenges = world.create("Challenge Controller").addComponent<ChallengeController>();
  StoryMode_GP_UI_Animator& animator = world.create("Story Mode UI Animator").addComponent<StoryMode_GP_UI_Animator>();
  Panels panels;
  buildPanels(world, manager, challenges, animator, panels);

  GameObject& organizerObject = world.create("LevelsOrganizer");
  SniperModeOrganizer& organizer = organizerObject.addComponent<SniperModeOrganizer>();
  organizer.skipButton = panels.skip;
  organizer.typeWriterObject = panels.typeWriter;
  GameObject& loading = uiItem(world, "Loading Panel", *panels.canvas, {0, 0}, {1920, 1080});
  // The loading panel covers the whole canvas and is active from the start. Without this it would
  // catch the touches meant for the buttons under it.
  loading.getComponent<eng::Image>()->raycastTarget = false;
  organizer.LoadingPanel = &loading;

  // Each turn adds one entry to three lists: the roots, the opening texts and the organiser's
  // records. They are matched by index, so level N is entry N - 1 in all three, which holds
  // because the table is checked to be in order.
  for (const SniperLevelRecord& level : table.levels) {
    LevelsOrganizer::LevelsData record;
    manager.storyModeLevels.emplace_back(&levelRoot(world, level, record));
    manager.initialBreifingText.push_back(level.opening);
    // The record is moved only after levelRoot has filled it; it holds a handle to the first post
    // inside the new root.
    organizer.levelsDataStoryMode.push_back(std::move(record));
  }
}

}  // namespace content
