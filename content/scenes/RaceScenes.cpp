/*
 * Builds two scenes: a title screen whose button loads the track, and the track itself. The track
 * takes its grid, checkpoints, waypoints and finish from a JSON map, makes cars and interface
 * objects through RaceBuilder, and then joins the game's behaviours by pointers and by button
 * bindings. An object has to exist before another can take its address, so some components are
 * added early and get their targets near the end. Many objects start inactive and are handed to
 * the scripts that need them, while a referee polls the labels and finish panels and logs what
 * changes.
 */
#include "content/scenes/RaceScenes.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/nav/Map.h"
#include "engine/physics/CarController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/AICarBehaviour.h"
#include "game/race/AICarTrack.h"
#include "game/race/BotSelector.h"
#include "game/race/CameraChange.h"
#include "game/race/CarAIControl.h"
#include "game/race/CarCamera.h"
#include "game/race/CarUserControl.h"
#include "game/race/Checkpoint.h"
#include "game/race/ChkManager.h"
#include "game/race/ChkTrigger.h"
#include "game/race/Continue.h"
#include "game/race/Countdown.h"
#include "game/race/FreezePos.h"
#include "game/race/LapSelector.h"
#include "game/race/LapTimeManager.h"
#include "game/race/RaceFinish.h"
#include "game/race/TimeScript.h"

namespace content {
namespace {

using eng::GameObject;
using eng::Vec3;
using eng::World;

// Set on both canvases and on each object made by RaceBuilder::ui.
constexpr int kUiLayer = 5;

// The race's car, authored for this project: a one-tonne body 1.8 x 0.6 x
// 4 m on four 0.35 m wheels; 2400 N·m over all wheels, 28 degrees of lock
// and 18 m/s at the top for the bots, the player's car the same.
constexpr float kCarMass = 1000.0f;
constexpr float kTorque = 2400.0f;
constexpr float kSteer = 28.0f;
constexpr float kTopSpeed = 18.0f;
constexpr int kMaximumLaps = 5;

// Logs what the race shows, each change once, for scenarios to expect.
class RaceReferee : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> place, laps;
  eng::Handle<LapTimeManager> timer;
  eng::Handle<GameObject> win, lose;

  void update() override {
    noteText("place", place, "race: place {}");
    // The timer goes back to zero as a lap starts: the lap just driven is
    // what it showed the frame before.
    const std::string previous = shown_["laps"];
    // The old count is copied before noteText overwrites it. When the label goes from "1" to "2",
    // this logs lap 1 with the time kept from the last frame; a change from "0" or from no text at
    // all ends no lap and logs no time.
    if (noteText("laps", laps, "race: laps {}") && previous != "0" && !previous.empty())
      eng::Log::info("race: lap " + previous + " in " + lastLapTime_);
    // Has to stay below the lap check: refreshed earlier, it would hold the new lap's time when
    // the finished lap is logged.
    if (const LapTimeManager* lap = timer.get()) lastLapTime_ = lap->shown();
    // The ended_ flag lets one result through for the life of the scene. The win panel is looked
    // at first, so it decides if both are active in the same frame.
    if (const GameObject* w = win.get(); w && w->activeSelf() && !ended_) report("won");
    if (const GameObject* l = lose.get(); l && l->activeSelf() && !ended_) report("lost");
  }

 private:
  // Returns true only in the frame where the text differs from the last one seen, and false for a
  // label that is gone. A new key starts as empty text, so the first non-empty text counts as a
  // change.
  bool noteText(const char* key, const eng::Handle<eng::Text>& label, const char* format) {
    const eng::Text* t = label.get();
    if (!t) return false;
    std::string& last = shown_[key];
    if (t->text == last) return false;
    last = t->text;
    eng::Log::info(fmt::format(fmt::runtime(format), t->text));
    return true;
  }
  void report(const char* result) {
    ended_ = true;
    eng::Log::info(fmt::format("race: result {} in {}", result, place ? place->text : "--"));
  }
  std::map<std::string, std::string> shown_;
  std::string lastLapTime_;
  bool ended_ = false;
};

// The title screen's button: opens the track.
class RaceOpener : public eng::Behaviour {
 public:
  // The button in buildRaceSelection finds this by the string "OpenTrack", so the two names have
  // to change together.
  RaceOpener() { method("OpenTrack", [this] { world().loadScene(kRaceTrackScene); }); }
};

// Helpers that create an object with its usual parts and return a reference, leaving the caller to
// set what differs. The world makes the objects and the builder only refers to it, so a builder
// can be a short-lived local.
struct RaceBuilder {
  World& w;
  GameObject* canvas = nullptr;

  GameObject& ui(const std::string& name, GameObject& parent, eng::Vec2 at, eng::Vec2 size = {240, 80}) {
    GameObject& o = w.create(name, &parent.transform());
    o.setLayer(kUiLayer);
    eng::RectTransform& r = o.addComponent<eng::RectTransform>();
    r.setAnchoredPosition(at);
    r.setSizeDelta(size);
    return o;
  }
  eng::Text& label(const std::string& name, GameObject& parent, eng::Vec2 at, std::string text) {
    eng::Text& t = ui(name, parent, at).addComponent<eng::Text>();
    t.text = std::move(text);
    return t;
  }
  // The object's name is also its sprite's name, so renaming a button changes which picture it
  // asks for.
  eng::Button& button(const std::string& name, GameObject& parent, eng::Vec2 at) {
    GameObject& o = ui(name, parent, at, {160, 90});
    o.addComponent<eng::Image>().sprite = name;
    return o.addComponent<eng::Button>();
  }
  // As large as the 1920 x 1080 canvas and centred on its parent, so positions of children read as
  // offsets from the screen's middle. The flag decides whether it starts shown.
  GameObject& panel(const std::string& name, GameObject& parent, bool on) {
    GameObject& o = ui(name, parent, {0, 0}, {1920, 1080});
    o.setActive(on);
    return o;
  }
  eng::AudioSource& sound(const std::string& name, GameObject& parent, float length) {
    eng::AudioSource& s = w.create(name, &parent.transform()).addComponent<eng::AudioSource>();
    // Without this the clip could start along with its object instead of when a script plays it.
    s.playOnAwake = false;
    s.setClip(eng::AudioClip(name, length));
    return s;
  }

  // A car on the grid: body, wheels, checkpoint marker and the grid's freeze.
  GameObject& car(const std::string& name, const eng::MapPoint& slot) {
    GameObject& root = w.create(name);
    // Raised so the wheels start just clear of the slot: their mounts are at 0.9 - 0.2 = 0.7 m,
    // while suspension travel and radius together take 0.3 + 0.35 = 0.65 m.
    root.transform().setPositionAndRotation(slot.position + Vec3(0, 0.9f, 0), eng::math::euler(0, slot.yaw, 0));
    eng::Rigidbody& body = root.addComponent<eng::Rigidbody>();
    body.setMass(kCarMass);
    // The front pair (z = 1.4) comes first, then the rear pair, giving a 2.8 m wheelbase and 1.6 m
    // between the wheels of a pair.
    for (Vec3 at : {Vec3(-0.8f, -0.2f, 1.4f), Vec3(0.8f, -0.2f, 1.4f), Vec3(-0.8f, -0.2f, -1.4f),
                    Vec3(0.8f, -0.2f, -1.4f)}) {
      GameObject& o = w.create("Wheel", &root.transform());
      o.transform().setLocalPosition(at);
      eng::WheelCollider& wheel = o.addComponent<eng::WheelCollider>();
      wheel.radius = 0.35f;
      wheel.suspensionDistance = 0.3f;
    }
    eng::CarController& drive = root.addComponent<eng::CarController>();
    drive.fullTorqueOverAllWheels = kTorque;
    drive.maximumSteerAngle = kSteer;
    drive.topSpeed = kTopSpeed;
    // Sits at the car's origin, so it meets a line later than the bodywork does: its front face is
    // at 0.25 m and the 4 m body's at 2 m, a difference of 1.75 m.
    GameObject& marker = w.create("Checkpoint Marker", &root.transform());
    marker.addComponent<eng::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    marker.getComponent<eng::BoxCollider>()->setTrigger(true);
    marker.addComponent<ChkTrigger>();
    root.addComponent<FreezePos>();
    // Added switched off beside an enabled FreezePos, so the two do not work against each other
    // from the start.
    root.addComponent<UnfreezePos>().setEnabled(false);
    return root;
  }

  GameObject& playerCar(const eng::MapPoint& slot) {
    // buildRaceTrack looks the car up by this exact name to bind the Auto Drive button.
    GameObject& root = car("Player Car", slot);
    root.tag = "PlayerCar";
    // The body's box is on a child with its own tag, so the collider's object is tagged "Player"
    // and the root "PlayerCar". A bot carries its box on the root instead.
    GameObject& shell = w.create("Body", &root.transform());
    shell.tag = "Player";
    shell.addComponent<eng::BoxCollider>().setSize({1.8f, 0.6f, 4.0f});
    root.addComponent<CarUserControl>();
    return root;
  }

  GameObject& botCar(int n, const eng::MapPoint& slot, GameObject& tracker) {
    GameObject& root = car("AICar" + std::to_string(n), slot);
    root.addComponent<eng::BoxCollider>().setSize({1.8f, 0.6f, 4.0f});
    GameObject& near = w.create("Proximity", &root.transform());
    near.tag = "AICarCollider";
    // Half the zone's 5 m length, so it runs from the car's middle to 5 m ahead, 3 m past the
    // front of the body. At 3 m wide it also reaches 0.6 m beyond each side.
    near.transform().setLocalPosition({0, 0, 2.5f});
    eng::BoxCollider& zone = near.addComponent<eng::BoxCollider>();
    zone.setSize({3.0f, 1.5f, 5.0f});
    zone.setTrigger(true);
    CarAIControl& driver = root.addComponent<CarAIControl>();
    driver.target = &tracker.transform();
    // The driver and the behaviour below both start disabled, so a bot does not drive off while
    // the set-up panel is open.
    driver.setEnabled(false);
    root.addComponent<AICarBehaviour>().setEnabled(false);
    return root;
  }
};

}  // namespace

void buildRaceTrack(World& world) {
  const std::string file = std::string(QM_CONTENT_DIR) + "/maps/race_track.json";
  eng::MapLoad load = eng::Map::load(file);
  if (!load.map) throw std::runtime_error(load.error);
  const eng::Map& map = *load.map;
  map.build(world);
  const std::vector<eng::MapPoint>& grid = map.points("grid");
  const std::vector<eng::MapPoint>& checkpoints = map.points("checkpoints");
  const std::vector<eng::MapPoint>& waypoints = map.points("waypoints");
  const std::vector<eng::MapPoint>& finishAt = map.points("finish");
  // The code below reads grid[0] and finishAt[0] unchecked, so this test has to stay ahead of it.
  // Two slots are the least that give the player one opponent.
  if (grid.size() < 2 || checkpoints.empty() || waypoints.empty() || finishAt.empty())
    throw std::runtime_error(file + ": the race needs a grid of two or more, checkpoints, waypoints and a finish");
  RaceBuilder b{world};

  // The waypoints the bots' trackers hop along.
  GameObject& points = world.create("Track Points");
  // Names count from 1 in the map's order: the first waypoint becomes Point1. Reordering the
  // points in the map therefore renumbers them.
  for (size_t k = 0; k < waypoints.size(); ++k) {
    const eng::MapPoint& p = waypoints[k];
    GameObject& o = world.create("Point" + std::to_string(k + 1), &points.transform());
    o.transform().setPosition(p.position);
  }

  // The cars: the player's in front, the bots behind, each bot with its
  // lap tracker ("Tracker" and its bot's name).
  b.playerCar(grid[0]);
  // Slot 0 is the player's, so the slot index is also the bot's number: seven slots give AICar1 to
  // AICar6.
  for (size_t n = 1; n < grid.size(); ++n) {
    const std::string bot = "AICar" + std::to_string(n);
    GameObject& tracker = world.create("Tracker" + bot);
    eng::BoxCollider& box = tracker.addComponent<eng::BoxCollider>();
    box.setSize({12.0f, 4.0f, 12.0f});
    box.setTrigger(true);
    tracker.addComponent<AICarTrack>();
    b.botCar(static_cast<int>(n), grid[n], tracker);
  }

  // Cameras: the follow rig of the player's car with its three views.
  GameObject& rig = world.create("Car Camera");
  // Starts at the player's slot with the same heading, so the local offsets of the views below put
  // them behind or inside the car from the first frame.
  rig.transform().setPositionAndRotation(grid[0].position, eng::math::euler(0, grid[0].yaw, 0));
  rig.addComponent<CarCamera>();
  GameObject& normal = world.create("Normal Camera", &rig.transform());
  normal.tag = "MainCamera";
  normal.transform().setLocalPosition({0, 2.5f, -7});
  normal.addComponent<eng::Camera>();
  normal.addComponent<eng::AudioListener>();
  GameObject& far = world.create("Far Camera", &rig.transform());
  far.transform().setLocalPosition({0, 5, -14});
  far.addComponent<eng::Camera>();
  // Only the normal view starts active; the other two and the finish camera wait, so a single
  // camera draws at the start.
  far.setActive(false);
  GameObject& inside = world.create("First Person Camera", &rig.transform());
  inside.transform().setLocalPosition({0, 1.1f, 0.2f});
  inside.addComponent<eng::Camera>();
  inside.setActive(false);
  CameraChange& views = rig.addComponent<CameraChange>();
  views.NormalCam = normal.getComponent<eng::Camera>();
  views.FarCam = far.getComponent<eng::Camera>();
  views.FPCam = inside.getComponent<eng::Camera>();
  // The same word as the name of the touch button object made with the race interface; keep them
  // equal.
  views.ButtonName = "View";
  GameObject& finishCam = world.create("Finish Camera");
  // The offset is along the world's axes and does not turn with the finish point's yaw. From 12 m
  // along x, a yaw of -90 degrees looks back towards the line, and the pitch of 20 tips the view
  // down from 6 m up.
  finishCam.transform().setPositionAndRotation(finishAt[0].position + Vec3(12, 6, 0), eng::math::euler(20, -90, 0));
  finishCam.addComponent<eng::Camera>();
  finishCam.setActive(false);

  // The interface.
  GameObject& canvas = world.create("Race Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  GameObject& setup = b.panel("Laps Bots Panel", canvas, true);
  GameObject& raceUi = b.panel("Race UI", canvas, false);
  GameObject& pauseMenu = b.panel("Pause Menu", canvas, false);
  GameObject& winPanel = b.panel("Finish Panel Win", canvas, false);
  GameObject& losePanel = b.panel("Finish Panel Lose", canvas, false);

  GameObject& control = world.create("Race Control");
  TimeScript& time = control.addComponent<TimeScript>();
  time.PauseMenu = &pauseMenu;
  // Added now so that buttons can bind to it; its fields are filled at the end of the build, once
  // their targets exist.
  Continue& go = control.addComponent<Continue>();

  // Set-up: bots 1 to 6 and laps 2 to 5; the minus buttons start hidden.
  BotSelector& bots = setup.addComponent<BotSelector>();
  bots.BotsPanel = &setup;
  // The starting text is the lowest choice, which is why the minus button is hidden below. Change
  // both together, as with the "2" of the laps.
  bots.Bots = &b.label("Bots", setup, {-300, 100}, "1");
  eng::Button& botUp = b.button("Bot Up", setup, {-150, 100});
  // Bindings name their method by string, so the compiler does not notice a renamed method here or
  // in the other bindings.
  botUp.onClick.bind(bots, "Up");
  bots.BotUp = &botUp.gameObject();
  eng::Button& botDown = b.button("Bot Down", setup, {-450, 100});
  botDown.onClick.bind(bots, "Down");
  bots.BotDown = &botDown.gameObject();
  botDown.gameObject().setActive(false);
  LapSelector& laps = setup.addComponent<LapSelector>();
  laps.LapsPanel = &setup;
  laps.MaximumLaps = kMaximumLaps;
  laps.Laps = &b.label("Laps", setup, {300, 100}, "2");
  eng::Button& lapUp = b.button("Lap Up", setup, {450, 100});
  lapUp.onClick.bind(laps, "Up");
  laps.LapUp = &lapUp.gameObject();
  eng::Button& lapDown = b.button("Lap Down", setup, {150, 100});
  lapDown.onClick.bind(laps, "Down");
  laps.LapDown = &lapDown.gameObject();
  lapDown.gameObject().setActive(false);
  b.button("Play", setup, {0, -200}).onClick.bind(go, "Play");

  // The race interface: place, laps, the lap timer, pause and the view button.
  eng::Text& place = b.label("Position Display", raceUi, {-700, 450}, "--");
  eng::Text& lapCount = b.label("Lap Counter", raceUi, {700, 450}, "0");
  GameObject& lapsWanted = b.panel("Laps Selected", raceUi, false);
  lapsWanted.addComponent<LapsSelectedManager>().LapRequirement = &b.label("Lap Requirement", lapsWanted, {850, 450}, "");
  GameObject& lapTimer = b.ui("Lap Timer", raceUi, {0, 450});
  lapTimer.setActive(false);
  LapTimeManager& timer = lapTimer.addComponent<LapTimeManager>();
  // The separators are part of the texts: the three labels side by side read 00:00.0.
  timer.MinuteBox = &b.label("Minutes", lapTimer, {-60, 0}, "00:");
  timer.SecondBox = &b.label("Seconds", lapTimer, {0, 0}, "00.");
  timer.MilliBox = &b.label("Tenths", lapTimer, {60, 0}, "0");
  eng::Button& pause = b.button("Pause Button", raceUi, {-860, 300});
  // Resume in the pause menu is bound to this same method, so one call has to serve both
  // directions.
  pause.onClick.bind(time, "ChangeState");
  GameObject& viewModes = b.ui("View", raceUi, {860, 300}, {120, 120});
  viewModes.addComponent<eng::TouchButton>();
  GameObject& autoDrive = b.ui("Auto Drive", raceUi, {860, 150}, {120, 120});
  autoDrive.addComponent<eng::Image>().sprite = "Auto Drive";
  // The lookup is dereferenced at once, so the player's car has to be created, with its
  // CarUserControl, before this line.
  autoDrive.addComponent<eng::Button>().onClick.bind(*world.find("Player Car")->getComponent<CarUserControl>(),
                                                      "ToggleAutoDrive");
  GameObject& panel1 = b.ui("Driving Controls", raceUi, {0, -400}, {1600, 200});
  for (const char* control : {"Brake"}) b.ui(control, panel1, {-600, 0}, {160, 160}).addComponent<eng::TouchButton>();
  GameObject& panel2 = b.ui("Race Info", raceUi, {0, 300}, {600, 100});

  // The pause menu and the finish panels: each restart button also sets the
  // time running again, so the count runs after a loss or a pause.
  auto restart = [&](GameObject& on, eng::Vec2 at) {
    eng::Button& r = b.button("Restart", on, at);
    r.onClick.bind(time, "TimeScale1");
    r.onClick.bind(go, "Restart");
  };
  b.button("Resume", pauseMenu, {0, 100}).onClick.bind(time, "ChangeState");
  restart(pauseMenu, {0, -100});
  b.label("Win Text", winPanel, {0, 200}, "You Win!");
  restart(winPanel, {0, -200});
  b.label("Lose Text", losePanel, {0, 200}, "You Lose");
  restart(losePanel, {0, -200});

  // The count.
  GameObject& count = b.panel("Countdown", canvas, false);
  Countdown& counter = count.addComponent<Countdown>();
  eng::Text& number = b.label("Count Down", count, {0, 0}, "3");
  number.gameObject().setActive(false);
  counter.CountDown = &number.gameObject();
  counter.LapTimer = &lapTimer;
  counter.GetReady = &b.sound("get ready", count, 0.6f);
  counter.GoAudio = &b.sound("go", count, 0.8f);
  GameObject& carControls = world.create("Car Controls");
  // Inactive until it is wanted, like the number and the lap timer; Countdown gets a pointer to
  // each of the three.
  carControls.setActive(false);
  carControls.addComponent<CarControlActive>();
  counter.CarControls = &carControls;

  // The checkpoints (under one holder that Play shows; they leave it when
  // the placing starts) and the finish line.
  GameObject& chks = world.create("Checkpoints");
  chks.setActive(false);
  ChkManager& placing = chks.addComponent<ChkManager>();
  // The referee reads these same two labels, so their text also decides what is logged about place
  // and laps.
  placing.PositionDisplay = &place;
  placing.LapCounter = &lapCount;
  for (size_t k = 0; k < checkpoints.size(); ++k) {
    const eng::MapPoint& p = checkpoints[k];
    GameObject& c = world.create("Chk" + std::to_string(k + 1), &chks.transform());
    c.tag = "chk";
    c.transform().setPositionAndRotation(p.position + Vec3(0, 1, 0), eng::math::euler(0, p.yaw, 0));
    eng::BoxCollider& box = c.addComponent<eng::BoxCollider>();
    // Centred 1 m above the map's point, the box reaches from 1 m below it to 3 m above and 20 m
    // to either side, so the marker of a car passes through it anywhere across the road.
    box.setSize({40.0f, 4.0f, 2.0f});
    box.setTrigger(true);
    c.addComponent<Checkpoint>();
  }
  GameObject& finish = world.create("Race Finish Trigger");
  finish.transform().setPositionAndRotation(finishAt[0].position + Vec3(0, 1, 0), eng::math::euler(0, finishAt[0].yaw, 0));
  eng::BoxCollider& line = finish.addComponent<eng::BoxCollider>();
  line.setSize({40.0f, 4.0f, 1.0f});
  line.setTrigger(true);
  RaceFinish& end = finish.addComponent<RaceFinish>();
  end.FinishCam = &finishCam;
  end.ViewModes = &viewModes;
  end.PosDisplay = &place;
  end.PauseButton = &pause.gameObject();
  end.Panel1 = &panel1;
  end.Panel2 = &panel2;
  end.FinishPanelWin = &winPanel;
  end.FinishPanelLose = &losePanel;
  // Off from the start, since the cars may cross the line before the race is due to end;
  // ChkManager holds the pointer to it.
  finish.setActive(false);
  placing.RaceFinishTrigger = &finish;

  GameObject& botsChosen = world.create("Bots Selected");
  botsChosen.setActive(false);
  botsChosen.addComponent<BotsSelectedManager>();

  // The last of these targets has only just been made. They are all set before the build returns,
  // and so before a click on Play or Restart can reach Continue.
  go.RaceUI = &raceUi;
  go.LapsBotsPanel = &setup;
  go.Countdown = &count;
  go.FinishCamera = &finishCam;
  go.Checkpoints = &chks;
  go.LapsSelected = &lapsWanted;
  go.BotsSelected = &botsChosen;

  // Placed on Race Control, which is not switched off here, so it keeps polling while the panels
  // it watches are still inactive.
  RaceReferee& referee = control.addComponent<RaceReferee>();
  referee.place = &place;
  referee.laps = &lapCount;
  referee.timer = &timer;
  referee.win = &winPanel;
  referee.lose = &losePanel;
}

void buildRaceSelection(World& world) {
  GameObject& camera = world.create("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<eng::Camera>();
  camera.addComponent<eng::AudioListener>();
  GameObject& canvas = world.create("Race Selection Canvas");
  canvas.setLayer(kUiLayer);
  canvas.addComponent<eng::Canvas>();
  canvas.addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
  RaceBuilder b{world};
  b.label("Title", canvas, {0, 300}, "Car Race");
  GameObject& control = world.create("Race Selection Control");
  control.addComponent<RaceOpener>();
  // The component has to be on the control object before this line, because the result of
  // getComponent is dereferenced directly.
  b.button("Race", canvas, {0, -100}).onClick.bind(*control.getComponent<RaceOpener>(), "OpenTrack");
}

}  // namespace content
