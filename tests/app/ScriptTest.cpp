/*
 * Checks the scenario language in two halves: tables of script lines go through Script::parse for
 * their text, errors and effects, and then single verbs are run to see what reaches the UI, the
 * input devices, the calendar and the fake kits. Commands run against a FakeHost, which notes
 * requests to step time without moving the world, so the tests step frames through their
 * SimHarness themselves. The calendar and the fakes are reached through static calls, not through
 * the harness, and tests put some of their settings back before they end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

#include "app/Options.h"
#include "app/PointerInput.h"
#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/TouchControls.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/Calendar.h"
#include "engine/input/DeviceInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/SimHarness.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;

// Records how far commands asked to step instead of stepping.
class FakeHost : public ScriptHost {
 public:
  explicit FakeHost(eng::World& world) : world_(world) {}
  eng::World& world() override { return world_; }
  std::ostream& out() override { return out_; }
  // Reports success although no frame has passed, so a check that depends on a frame must call the
  // harness's frames() itself.
  Outcome stepFrames(int64_t n) override {
    frames += n;
    return Outcome::done();
  }
  Outcome stepSeconds(double s) override {
    seconds += s;
    return Outcome::done();
  }
  // Keeps the parsed choice in the form MODE:LEVEL, so that "classic:12" can be compared as one
  // string.
  Outcome autoplay(const AutoplayChoice& choice) override {
    autoplayed = choice.mode + ":" + std::to_string(choice.level);
    return Outcome::done();
  }

  int64_t frames = 0;
  double seconds = 0;
  std::string autoplayed;
  // Public so that checks can read what a command such as pref dump printed.
  std::ostringstream out_;

 private:
  // Held by reference: the world must outlive the host.
  eng::World& world_;
};

// A line that must parse, with a check of what running it did. A null text skips the comparison of
// the quoted command.
struct GoodLine {
  const char* line;
  const char* text;  // the command as the runner quotes it
  std::function<void(FakeHost&, const Outcome&)> check;
};

TEST(ScriptParsing, good_lines_parse_and_do_what_they_say) {
  eng::test::SimHarness h;
  h.loadScene("Room", [](eng::World&) {});
  // The line the log and trace expectations in the table search for. Its quotes and its # test how
  // the search text is read.
  eng::Log::info("a \"quoted\" word # with a hash");
  const auto done = [](const Outcome& o) { EXPECT_EQ(o.status, Outcome::Status::Done) << o.detail; };
  const auto failed = [](const Outcome& o) { EXPECT_EQ(o.status, Outcome::Status::Failed); };

  // The rows run in order against one world and one store, and later rows rely on earlier ones:
  // the expectations on Coins and "FN Scar" need the rows that set them. A # starts a comment at
  // the start of a word, so a#1 keeps its own. Unquoted text loses trailing blanks and keeps inner
  // ones. An unquoted 0 is a build index while a quoted "0" is a scene name, so the latter fails
  // here. Trace lines begin with their kind and log lines do not, which is why "log a" is found in
  // the trace but not in the log.
  const GoodLine lines[] = {
      {"wait 1.5", "wait 1.5",
       [&](FakeHost& f, const Outcome& o) {
         done(o);
         EXPECT_DOUBLE_EQ(f.seconds, 1.5);
       }},
      {"  wait 2e-1   # a comment", "wait 2e-1",
       [&](FakeHost& f, const Outcome&) { EXPECT_DOUBLE_EQ(f.seconds, 0.2); }},
      {"frames 10\r", "frames 10", [&](FakeHost& f, const Outcome&) { EXPECT_EQ(f.frames, 10); }},
      {"network off", "network off",
       [&](FakeHost&, const Outcome& o) {
         done(o);
         // The next row switches the network on again, so the rest of the table runs with it
         // reachable.
         EXPECT_FALSE(eng::Platform::networkReachable());
       }},
      {"network on", "network on", [&](FakeHost&, const Outcome&) { EXPECT_TRUE(eng::Platform::networkReachable()); }},
      {"pref set \"FN Scar\" string Purchased", nullptr,
       [&](FakeHost&, const Outcome&) { EXPECT_EQ(eng::Prefs::getString("FN Scar"), "Purchased"); }},
      {"pref set Coins int -2147483648", nullptr,
       [&](FakeHost&, const Outcome&) { EXPECT_EQ(eng::Prefs::getInt("Coins"), INT_MIN); }},
      {"pref set Volume float 0.25", nullptr,
       [&](FakeHost&, const Outcome&) { EXPECT_FLOAT_EQ(eng::Prefs::getFloat("Volume"), 0.25f); }},
      {"pref set Name string Mister  Smith  ", nullptr,
       [&](FakeHost&, const Outcome&) { EXPECT_EQ(eng::Prefs::getString("Name"), "Mister  Smith"); }},
      {"pref set Tag string a#1", nullptr,
       [&](FakeHost&, const Outcome&) { EXPECT_EQ(eng::Prefs::getString("Tag"), "a#1"); }},
      {"pref set \"Two\\nLines \\\"quoted\\\" \\\\\" string \"\"", nullptr,
       [&](FakeHost&, const Outcome&) {
         EXPECT_TRUE(eng::Prefs::hasKey("Two\nLines \"quoted\" \\"));
         // The default "unset" tells a stored empty string from a missing key.
         EXPECT_EQ(eng::Prefs::getString("Two\nLines \"quoted\" \\", "unset"), "");
       }},
      {"pref dump", nullptr,
       [&](FakeHost& f, const Outcome&) {
         // Counts the keys set by the rows above: FN Scar, Coins, Volume, Name, Tag and the one
         // with the line break. A new pref set row placed before this one changes the number.
         EXPECT_THAT(f.out_.str(), HasSubstr("pref dump: 6 entries\n"));
         EXPECT_THAT(f.out_.str(), HasSubstr("  \"FN Scar\" string \"Purchased\"\n"));
         // The dump escapes the key the same way the script wrote it, so the line break does not
         // split the entry.
         EXPECT_THAT(f.out_.str(), HasSubstr("  \"Two\\nLines \\\"quoted\\\" \\\\\" string \"\"\n"));
       }},
      {"expect scene 0", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect scene Room", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect scene \"0\"", nullptr, [&](FakeHost&, const Outcome& o) { failed(o); }},
      {"expect log a \"quoted\" word", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect log \"# with a hash\"", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect log with a hash", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect nolog with a hash  # comment", nullptr, [&](FakeHost&, const Outcome& o) { failed(o); }},
      {"expect trace 0 Room", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect notrace 1 Room", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect trace scene 0 Room", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect trace log a \"quoted\"", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect log log a", nullptr, [&](FakeHost&, const Outcome& o) { failed(o); }},
      {"expect pref Coins -2147483648", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"expect pref \"FN Scar\" \"Purchased\"", nullptr, [&](FakeHost&, const Outcome& o) { done(o); }},
      {"autoplay classic:12", nullptr,
       [&](FakeHost& f, const Outcome& o) {
         done(o);
         EXPECT_EQ(f.autoplayed, "classic:12");
       }},
  };
  for (const GoodLine& g : lines) {
    SCOPED_TRACE(g.line);
    const Script s = Script::parse(g.line, "good.scn");
    ASSERT_TRUE(s.ok()) << s.errorReport();
    // Fatal, because the next line takes the first command without a check.
    ASSERT_EQ(s.commands().size(), 1u);
    const Command& c = s.commands()[0];
    EXPECT_EQ(c.line, 1);
    if (g.text) {
      EXPECT_EQ(c.text, g.text);
    }
    // The flag has to agree with the verb, whatever follows it.
    EXPECT_EQ(c.expectation, c.text.starts_with("expect "));
    // A new host for each row, so that frames, seconds and output start empty; the world behind it
    // is the shared one.
    FakeHost host(h.world());
    g.check(host, c.run(host));
  }
}

// A line that must not parse, and a part of the message it must give. Some rows hold the full
// message with its usage note, others just the part that matters.
struct BadLine {
  const char* line;
  const char* error;
};

TEST(ScriptParsing, bad_lines_are_errors_that_say_what_is_wrong) {
  // Several rows sit just past a limit: 2147483648 is one more than the largest 32-bit int, 1e39
  // is beyond the range of a float, classic ends at level 60 and a wait at 3600 s. An offset of
  // 0.01 hours is within -14 to 14 but comes to 36 seconds, and is refused. In "pref set Tag
  // string #1" the # follows a blank and starts a comment, so the value is missing. A quoted
  // "wait" is not taken for the command.
  const BadLine lines[] = {
      {"clikc Play",
       "unknown command 'clikc' (commands: wait, frames, network, pref set, pref dump, click, press, release, tap, "
       "axis, ads, app, remote set, remote fetch, clock set, clock offset, clock advance, web time, slide, type, "
       "touch, drag, key down, key up, consent, expect scene, expect log, expect nolog, expect trace, expect notrace, "
       "expect pref, autoplay)"},
      {"autoplay classic", "autoplay: needs MODE:LEVEL (classic:1-60, sniper:1-20, tdm:1-4, side:1-1), got 'classic': no ':' "
                           "between the mode and the level (usage: autoplay MODE:LEVEL)"},
      {"autoplay classic:61", "autoplay: needs MODE:LEVEL (classic:1-60, sniper:1-20, tdm:1-4, side:1-1), got 'classic:61': "
                              "classic has levels 1 to 60"},
      {"autoplay race:1", "got 'race:1': no mode 'race'"},
      {"autoplay tdm:2 now", "autoplay: unexpected 'now' after the arguments"},
      {"click", "click: missing NAME (usage: click NAME)"},
      {"press", "press: missing NAME"},
      {"tap Fire Jump", "tap: unexpected 'Jump' after the arguments"},
      {"axis Horizontal", "axis: missing VALUE"},
      {"axis Horizontal left", "axis: 'left' is not an axis value"},
      {"ads sometimes", "ads: 'sometimes' is not fill, nofill, fail-show or close"},
      {"ads fill rectangle", "ads: 'rectangle' is not an advert format (banner, interstitial, rewarded, app-open or rect)"},
      {"ads fill banner now", "ads: unexpected 'now' after the arguments"},
      {"ads close", "ads: missing earned|early"},
      {"ads close maybe", "ads: 'maybe' is neither earned nor early"},
      {"app minimised", "app: 'minimised' is neither background nor foreground (usage: app background|foreground)"},
      {"app", "app: missing background|foreground"},
      {"remote set", "remote set: missing KEY (usage: remote set KEY VALUE)"},
      {"remote set mode_variation", "remote set: missing VALUE"},
      {"remote fetch slow", "remote fetch: 'slow' is neither ok nor fail"},
      {"remote get x", "unknown command 'remote get' (after remote: set, fetch)"},
      {"clock set tomorrow", "clock set: 'tomorrow' is not a date and time: expected yyyy-MM-ddTHH:mm:ss"},
      {"clock set 2026-12-27T18:30:00", "clock set: '2026-12-27T18:30:00' is not a date and time: no Z or offset"},
      {"clock set 2026-02-30T18:30:00Z", "no such day or time of day"},
      {"clock set 2026-12-27T18:30:00Z later", "clock set: unexpected 'later' after the arguments"},
      {"clock offset 15", "clock offset: '15' is not an offset in hours from -14 to 14"},
      {"clock offset 0.01", "'0.01' is not an offset in hours"},
      {"clock offset east", "'east' is not an offset in hours"},
      {"clock advance", "clock advance: missing SECONDS"},
      {"clock advance 1e20", "clock advance: '1e20' is not a number of seconds"},
      {"clock rewind 5", "unknown command 'clock rewind' (after clock: set, offset, advance)"},
      {"web time soon", "web time: 'soon' is not a date and time"},
      {"web time", "web time: missing ISO|error|offline"},
      {"web date x", "unknown command 'web date' (after web: time)"},
      {"slide Volume", "slide: missing VALUE"},
      {"slide Volume loud", "slide: 'loud' is not a slider value"},
      {"type NameField", "type: missing TEXT"},
      {"touch press 1 2 3", "touch: 'press' is not down, move or up"},
      {"touch down 1 2", "touch: missing Y"},
      {"touch down -1 2 3", "touch: finger '-1' is not a whole number from 0 to 999"},
      {"touch down 1 x 3", "touch: X 'x' is not a screen coordinate"},
      {"touch down 1 2 1e9", "touch: Y '1e9' is not a screen coordinate"},
      {"drag Stick 10", "drag: missing DY"},
      {"drag Stick 10 up", "drag: DY 'up' is not a screen coordinate"},
      {"key down", "key down: missing NAME"},
      {"key down Space", "key down: key \"Space\" is not a key name"},
      {"key press a", "unknown command 'key press' (after key: down, up)"},
      {"\x1b[31mwait\x07 1", "unknown command '\\x1b[31mwait\\x07'"},
      {"pref set Tag int \x01", "'\\x01' is not a whole number"},
      {"consent maybe", "consent: 'maybe' is not a consent status"},
      {"consent choice", "consent: missing STATUS"},
      {"consent error now", "consent: unexpected 'now' after the arguments"},
      {"\"wait\" 1", "unknown command '\"wait\"'"},
      {"wait", "wait: missing SECONDS (usage: wait SECONDS)"},
      {"wait abc", "wait: 'abc' is not a number of seconds above 0 and at most 3600 (usage: wait SECONDS)"},
      {"wait -1", "'-1' is not a number of seconds"},
      {"wait 0", "'0' is not a number of seconds"},
      {"wait nan", "'nan' is not a number of seconds"},
      {"wait 4000", "'4000' is not a number of seconds"},
      {"wait 1s", "'1s' is not a number of seconds"},
      {"wait 1 2", "wait: unexpected '2' after the arguments"},
      {"frames 1.5", "frames: '1.5' is not a whole number of frames from 1 to 10000000 (usage: frames N)"},
      {"frames 0", "'0' is not a whole number of frames"},
      {"network maybe", "network: 'maybe' is neither on nor off (usage: network on|off)"},
      {"pref", "missing what to pref (set, dump)"},
      {"pref get Coins", "unknown command 'pref get' (after pref: set, dump)"},
      {"pref set Coins", "pref set: missing int|float|string (usage: pref set KEY int|float|string VALUE)"},
      {"pref set Coins bool 1", "pref set: unknown kind 'bool' (int, float or string)"},
      {"pref set Coins int", "pref set: missing VALUE"},
      {"pref set Coins int 1.5", "'1.5' is not a whole number from -2147483648 to 2147483647"},
      {"pref set Coins int 2147483648", "'2147483648' is not a whole number"},
      {"pref set Coins int 5 6", "unexpected '6' after the arguments"},
      {"pref set Volume float inf", "'inf' is not a finite float"},
      {"pref set Volume float 1e39", "'1e39' is not a finite float"},
      {"pref set \"FN Scar string x", "pref set: a quoted string has no closing quote"},
      {"pref set \"FN\"Scar string x", "a closing quote must be followed by a blank or the end of the line"},
      {"pref set Tag string #1", "pref set: missing VALUE"},
      {"pref dump all", "pref dump: unexpected 'all' after the arguments (usage: pref dump)"},
      {"expect", "missing what to expect (scene, log, nolog, trace, notrace, pref)"},
      {"expect logs x", "unknown command 'expect logs' (after expect: scene, log, nolog, trace, notrace, pref)"},
      {"expect log", "expect log: missing TEXT (usage: expect log TEXT)"},
      {"expect log # only a comment", "expect log: missing TEXT"},
      {"expect log \"\"", "expect log: the text to look for is empty"},
      {"expect trace \"a\\tb\"", "expect trace: unknown escape '\\t' in a quoted string (use \\\" \\\\ or \\n)"},
      {"expect nolog \"one\" two", "expect nolog: unexpected 'two' after the arguments"},
      {"expect pref Coins", "expect pref: missing VALUE (usage: expect pref KEY VALUE)"},
      {"expect scene", "expect scene: missing NAME|INDEX"},
      {"expect scene 99999999999", "expect scene: build index 99999999999 is out of range"},
  };
  for (const BadLine& b : lines) {
    const Script s = Script::parse(b.line, "bad.scn");
    // One mistake gives one message, even where the rest of the line would be wrong too. The check
    // is fatal, so a row that breaks it ends the test and the rows after it are not tried.
    ASSERT_EQ(s.errors().size(), 1u) << b.line;
    EXPECT_TRUE(s.errorReport().starts_with("bad.scn:1: ")) << s.errorReport();
    EXPECT_THAT(s.errorReport(), HasSubstr(b.error)) << b.line;
    // A line with an error leaves no command behind that could be run by accident.
    EXPECT_TRUE(s.commands().empty()) << b.line;
  }
}

TEST(ScriptParsing, every_error_of_a_file_is_reported_with_its_line) {
  const Script s = Script::parse(
      "# setup\r\n"
      "\r\n"
      "pref set Coins int 5\r\n"
      "wiat 1\r\n"
      "   # indented comment\n"
      "frames ten\n"
      "expect scene Kernel Test",
      "tests/e2e/x.scn");
  // Compares the whole report, so an extra message or a different order fails as well.
  EXPECT_EQ(s.errorReport(),
            "tests/e2e/x.scn:4: unknown command 'wiat' (commands: wait, frames, network, pref set, pref dump, "
            "click, press, release, tap, axis, ads, app, remote set, remote fetch, clock set, clock offset, "
            "clock advance, web time, slide, type, touch, drag, key down, key up, consent, expect scene, expect log, "
            "expect nolog, expect trace, expect notrace, expect pref, autoplay)\n"
            "tests/e2e/x.scn:6: frames: 'ten' is not a whole number of frames from 1 to 10000000 (usage: frames N)\n");
  // The good lines are kept beside the errors. A caller therefore has to ask ok() before running
  // commands, since a list that is not empty does not mean the file was valid.
  ASSERT_EQ(s.commands().size(), 2u);
  EXPECT_EQ(s.commands()[0].line, 3);
  EXPECT_EQ(s.commands()[1].line, 7);
  EXPECT_EQ(s.commands()[1].text, "expect scene Kernel Test");
  EXPECT_EQ(s.where(s.commands()[1]), "tests/e2e/x.scn:7");
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

// Counts clicks through a method registered by name. The name given in awake() has to match the
// one the test passes to the button's bind().
class Clicked : public eng::Behaviour {
 public:
  int clicks = 0;
  void awake() override { method("OnPlay", [this] { ++clicks; }); }
};

// Parses one line and runs it against a host made for the call. The check of ok() is not fatal, so
// at(0) is used: a line that did not parse throws there instead of reading past the end. The host
// is gone on return, so its recorded frames and output are not available to callers.
Outcome runLine(eng::World& world, const char* line) {
  const Script s = Script::parse(line, "verbs.scn");
  EXPECT_TRUE(s.ok()) << s.errorReport();
  FakeHost host(world);
  return s.commands().at(0).run(host);
}

TEST(ScriptVerbs, input_and_kit_verbs_reach_the_touch_controls_the_ui_and_the_fakes) {
  eng::test::SimHarness h;
  eng::GameObject& button = h.world().create("PlayButton");
  auto& target = button.addComponent<Clicked>();
  button.addComponent<eng::Button>().onClick.bind(target, "OnPlay");

  EXPECT_EQ(runLine(h.world(), "click PlayButton").status, Outcome::Status::Done);
  // The click has arrived by the time runLine returns, without a frame being stepped.
  EXPECT_EQ(target.clicks, 1);
  // A name that no object bears still parses; the failure comes when the command runs and looks
  // for it.
  const Outcome missing = runLine(h.world(), "click Nowhere");
  EXPECT_EQ(missing.status, Outcome::Status::Failed);
  EXPECT_THAT(missing.detail, HasSubstr("\"Nowhere\" could not be clicked: not found"));

  runLine(h.world(), "press Fire");
  runLine(h.world(), "axis Horizontal 0.5");
  // Button and axis are read after a frame has passed, and so is the release below.
  h.frames(1);
  auto& touch = eng::TouchControls::current();
  EXPECT_TRUE(touch.button("Fire"));
  EXPECT_FLOAT_EQ(touch.axis("Horizontal"), 0.5f);
  runLine(h.world(), "release Fire");
  h.frames(1);
  EXPECT_FALSE(touch.button("Fire"));
  EXPECT_TRUE(eng::Trace::contains("press Fire"));
  EXPECT_TRUE(eng::Trace::contains("click PlayButton"));

  // The first line sets the status the fake reports, the second the answer to come from the user.
  // Asking for an update does not apply that answer, so the status checked below is still Required
  // and not Obtained.
  runLine(h.world(), "consent required");
  runLine(h.world(), "consent choice obtained");
  auto& consent = eng::kits::fakes().consent;
  bool updated = false;
  // Becomes true only if the callback ran and brought no error, so one check covers both.
  consent.requestInfoUpdate({}, [&](std::optional<eng::kits::ConsentError> error) { updated = !error; });
  h.frames(2);
  EXPECT_TRUE(updated);
  EXPECT_EQ(consent.status(), eng::kits::ConsentStatus::Required);
}

// Hears the application's pause and focus hooks.
class AppHooks : public eng::Behaviour {
 public:
  // One list for both hooks, so that their order relative to one another can be checked.
  std::vector<std::string> heard;
  void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void onApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "unfocus"); }
};

TEST(ScriptVerbs, app_ads_remote_and_web_verbs_reach_the_world_and_the_fakes) {
  eng::test::SimHarness h;
  auto& hooks = h.world().create("Hooks").addComponent<AppHooks>();
  auto& fakes = eng::kits::fakes();
  std::vector<eng::kits::AppState> states;
  const int listener = fakes.ads.subscribeAppState([&](eng::kits::AppState s) { states.push_back(s); });

  runLine(h.world(), "app background");
  runLine(h.world(), "app foreground");
  h.frames(1);  // the kit's notices arrive through the main thread's queue
  // The two hooks mirror each other: focus goes before the pause, and comes back after the resume.
  EXPECT_EQ(hooks.heard, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  EXPECT_EQ(states, (std::vector<eng::kits::AppState>{eng::kits::AppState::Background,
                                                      eng::kits::AppState::Foreground}));
  // The listener holds a reference to the local states vector and would write into a destroyed
  // object if a notice came after this test.
  fakes.ads.unsubscribeAppState(listener);

  // Without a format the setting covers the formats as a whole, and a later line with a format
  // changes that one alone. Rewarded and rect are therefore overridden here, while banner keeps
  // NoFill from the first line.
  runLine(h.world(), "ads nofill");
  runLine(h.world(), "ads fill rewarded");
  runLine(h.world(), "ads fail-show rect");
  EXPECT_EQ(fakes.ads.fill(eng::kits::AdFormat::Banner), eng::kits::AdFill::NoFill);
  EXPECT_EQ(fakes.ads.fill(eng::kits::AdFormat::Rewarded), eng::kits::AdFill::Fill);
  EXPECT_EQ(fakes.ads.fill(eng::kits::AdFormat::MediumRectangle), eng::kits::AdFill::FailShow);
  runLine(h.world(), "ads fill");  // all formats again
  EXPECT_EQ(fakes.ads.fill(eng::kits::AdFormat::MediumRectangle), eng::kits::AdFill::Fill);

  // A rewarded video on screen: "early" closes it without the reward.
  for (const auto& [line, rewarded] : {std::pair{"ads close early", false}, std::pair{"ads close earned", true}}) {
    SCOPED_TRACE(line);
    // With zero set, the advert is still on screen a frame after show(), so it is the script line
    // that closes it.
    fakes.ads.setAutoCloseSeconds(0);
    bool earned = false, closed = false;
    auto ad = fakes.ads.load(eng::kits::AdFormat::Rewarded, "unit");
    h.frames(1);
    // The handlers are attached before show(), so that they are in place for whatever the advert
    // reports.
    ad->events.rewardEarned = [&](const eng::kits::AdReward&) { earned = true; };
    ad->events.closed = [&] { closed = true; };
    ad->show();
    h.frames(1);
    EXPECT_EQ(runLine(h.world(), line).status, Outcome::Status::Done);
    h.frames(1);
    EXPECT_TRUE(closed);
    // Both lines close the advert; the reward is what tells them apart.
    EXPECT_EQ(earned, rewarded);
  }
  // Both adverts from the loop are closed by now. The line is valid, so the refusal comes from
  // running it, not from parsing.
  const Outcome nothingShown = runLine(h.world(), "ads close earned");
  EXPECT_EQ(nothingShown.status, Outcome::Status::Failed);
  EXPECT_THAT(nothingShown.detail, HasSubstr("no full-screen advert is on screen"));
  // Replaces the zero set in the loop, which would otherwise stay in the fakes.
  fakes.ads.setAutoCloseSeconds(2.0);

  runLine(h.world(), "remote set mode_variation 2");
  runLine(h.world(), "remote fetch fail");
  // Starts at a value neither outcome gives, so a callback that did not come would show.
  eng::kits::FetchStatus status = eng::kits::FetchStatus::NoFetchYet;
  fakes.remoteConfig.fetch(0, [&](eng::kits::FetchStatus s) { status = s; });
  h.frames(1);
  EXPECT_EQ(status, eng::kits::FetchStatus::Failure);
  runLine(h.world(), "remote fetch ok");
  // The status still reads Failure from the fetch before, so Success can come only from this
  // second callback.
  fakes.remoteConfig.fetch(0, [&](eng::kits::FetchStatus s) { status = s; });
  h.frames(1);
  // The value is read after a successful fetch, an activation and a frame to deliver it.
  fakes.remoteConfig.activate({});
  h.frames(1);
  EXPECT_EQ(status, eng::kits::FetchStatus::Success);
  EXPECT_EQ(fakes.remoteConfig.value("mode_variation").stringValue(), "2");

  // Sends one request, steps the frame that brings the reply, and returns either the body or the
  // error with "error: " in front, so that one string comparison serves both outcomes.
  const auto answer = [&] {
    std::shared_ptr<const eng::kits::WebRequest> request = fakes.web.get("https://time.example/est");
    h.frames(1);
    return request->error.empty() ? request->body : "error: " + request->error;
  };
  runLine(h.world(), "web time 2026-12-27T18:30:00Z");
  EXPECT_THAT(answer(), HasSubstr("\"currentDateTime\":\"2026-12-27T18:30:00.000000+00:00\""));
  // The offset is kept as written and not converted to UTC, and the fraction is filled up to six
  // digits: .25 becomes .250000. The Z of the line before came out as +00:00.
  runLine(h.world(), "web time 2026-12-27T13:30:00.25-05:00");
  EXPECT_THAT(answer(), HasSubstr("\"currentDateTime\":\"2026-12-27T13:30:00.250000-05:00\""));
  runLine(h.world(), "web time error");
  EXPECT_THAT(answer(), HasSubstr("error: HTTP/1.1 500"));
  runLine(h.world(), "web time offline");
  EXPECT_EQ(answer(), "error: Cannot connect to destination host");
  // The last web line left the fake offline; this gives it a time to answer with again.
  fakes.web.setTime("2025-03-14T09:30:00.000000-05:00");
}

TEST(ScriptVerbs, clock_verbs_set_offset_and_advance_the_calendar) {
  eng::test::SimHarness h;
  runLine(h.world(), "clock set 2026-12-27T18:30:00Z");
  EXPECT_EQ(eng::Calendar::roundTrip(eng::Calendar::utcNow()), "2026-12-27T18:30:00.0000000Z");
  // 20:30 at two hours ahead of UTC is 18:30 UTC, so the calendar must read as before.
  runLine(h.world(), "clock set 2026-12-27T20:30:00+02:00");  // the same instant
  EXPECT_EQ(eng::Calendar::roundTrip(eng::Calendar::utcNow()), "2026-12-27T18:30:00.0000000Z");
  runLine(h.world(), "clock offset 5.5");
  // 5.5 hours x 60 = 330 minutes; offsets need not be whole hours.
  EXPECT_EQ(eng::Calendar::localOffset(), std::chrono::minutes(330));
  // 86400 seconds are one day, which takes the 27th to the 28th at the same time of day.
  runLine(h.world(), "clock advance 86400");
  EXPECT_EQ(eng::Calendar::roundTrip(eng::Calendar::utcNow()), "2026-12-28T18:30:00.0000000Z");
  runLine(h.world(), "clock advance -172800");  // set back two days
  EXPECT_EQ(eng::Calendar::roundTrip(eng::Calendar::utcNow()), "2026-12-26T18:30:00.0000000Z");
  // The trace shows the instant in the calendar's full form with seven decimals, not the text the
  // script gave.
  EXPECT_TRUE(eng::Trace::contains("clock set 2026-12-27T18:30:00.0000000Z"));

  // One minute before the last year ends. Another 120 seconds would reach 00:01 in the year 10000,
  // so the advance is refused and the calendar stays where it was, with no partial step.
  runLine(h.world(), "clock set 9999-12-31T23:59:00Z");
  const Outcome past = runLine(h.world(), "clock advance 120");
  EXPECT_EQ(past.status, Outcome::Status::Failed);
  EXPECT_THAT(past.detail, HasSubstr("past the years 1 to 9999"));
  EXPECT_EQ(eng::Calendar::roundTrip(eng::Calendar::utcNow()), "9999-12-31T23:59:00.0000000Z");
  // The calendar is static state. Without the reset, the year 9999 and the offset of 5.5 hours
  // would stay set after this test.
  eng::Calendar::reset();
}

// A control that follows the finger, as the touch-layout editor's do.
struct Follower : eng::Behaviour, eng::PointerPressHandler, eng::DragHandler {
  int presses = 0;
  void onPointerPress(const eng::PointerEvent&) override { ++presses; }
  // Adds the movement since the last event, in canvas units, to the current position, so several
  // small drags add up to the full distance. Needs a RectTransform on the same object, since the
  // pointer is used without a check.
  void onDrag(const eng::PointerEvent& e) override {
    auto& r = *gameObject().getComponent<eng::RectTransform>();
    r.setAnchoredPosition(r.anchoredPosition() + e.canvasDelta);
  }
};

TEST(ScriptVerbs, slide_type_touch_drag_and_key_reach_the_ui_and_the_device_input) {
  eng::test::SimHarness h;
  // Outside the values the test sends, so it shows whether the listener was called.
  float heard = -1;
  auto& slider = h.world().create("Volume").addComponent<eng::Slider>();
  slider.onValueChanged.addListener([&](float v) { heard = v; });
  auto& field = h.world().create("NameField").addComponent<eng::InputField>();
  // A 200 x 100 canvas unit control on a canvas as large as the 960 x 540
  // screen, its centre at (580, 220).
  eng::Screen::setResolution(960, 540);
  eng::GameObject& hud = h.world().create("HUD");
  hud.addComponent<eng::Canvas>();
  hud.addComponent<eng::RectTransform>().setSizeDelta({960, 540});
  eng::GameObject& stick = h.world().create("Stick", &hud.transform());
  stick.addComponent<eng::RectTransform>().setSizeDelta({200, 100});
  // The offset is from the middle of the screen: (480 + 100, 270 - 50) = (580, 220). With its size
  // of 200 x 100, the control covers x from 480 to 680 and y from 170 to 270. The touches below
  // are placed by these numbers.
  stick.getComponent<eng::RectTransform>()->setAnchoredPosition({100, -50});
  stick.addComponent<eng::Image>();
  auto& follower = stick.addComponent<Follower>();
  h.frames(1);

  EXPECT_EQ(runLine(h.world(), "slide Volume 0.25").status, Outcome::Status::Done);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_FLOAT_EQ(heard, 0.25f);
  // A slider that is not interactable refuses the script as it would refuse a finger, and the
  // message gives that reason instead of "not found".
  slider.interactable = false;
  EXPECT_THAT(runLine(h.world(), "slide Volume 0.5").detail, HasSubstr("could not be moved: not interactable"));
  EXPECT_THAT(runLine(h.world(), "slide Nowhere 0.5").detail, HasSubstr("\"Nowhere\" could not be moved: not found"));
  EXPECT_EQ(runLine(h.world(), "type NameField Ada  Lovelace").status, Outcome::Status::Done);
  // The two blanks between the words are part of the text and must survive parsing.
  EXPECT_EQ(field.text(), "Ada  Lovelace");

  auto& device = eng::DeviceInput::current();
  runLine(h.world(), "touch down 7 580 220");  // on the control: the UI has it at once
  EXPECT_EQ(follower.presses, 1);
  runLine(h.world(), "touch up 7 580 220");
  h.frames(2);
  // x = 100 is left of the control, so this finger does not press it and can be followed through
  // the device input.
  runLine(h.world(), "touch down 3 100 200");
  h.frames(1);
  // Fatal, because the lines after it use the pointer.
  ASSERT_NE(device.touch(3), nullptr);
  EXPECT_EQ(device.touch(3)->position, eng::Vec2(100, 200));
  runLine(h.world(), "touch move 3 110 200");
  h.frames(1);
  // The delta is the movement since the frame before: 110 - 100 = 10.
  EXPECT_EQ(device.touch(3)->deltaPosition, eng::Vec2(10, 0));
  runLine(h.world(), "touch up 3 130 200");  // lifted elsewhere: moved there first
  h.frames(1);
  EXPECT_EQ(device.touch(3)->position, eng::Vec2(130, 200));
  // A lift away from the last position takes two frames. The first moves the finger from 110 to
  // 130, the second reports it as Ended, and the touch can still be read in that frame.
  h.frames(1);
  EXPECT_EQ(device.touch(3)->phase, eng::TouchPhase::Ended);

  // A drag goes to the UI object under the finger, by the delta.
  EXPECT_EQ(runLine(h.world(), "drag Stick 30 -20").status, Outcome::Status::Done);
  // The start (100, -50) plus (30, -20) gives (130, -70). The canvas is as large as the screen, so
  // a pixel of drag equals one canvas unit.
  const eng::Vec2 moved = stick.getComponent<eng::RectTransform>()->anchoredPosition();
  EXPECT_FLOAT_EQ(moved.x, 130);
  EXPECT_FLOAT_EQ(moved.y, -70);
  // The drag presses the control before moving it; the other press came from finger 7.
  EXPECT_EQ(follower.presses, 2);
  EXPECT_THAT(runLine(h.world(), "drag Nowhere 1 1").detail, HasSubstr("the drag of \"Nowhere\" went nowhere: not found"));

  // The key's name has a blank in it and needs no quotes, as the rest of the line is taken for the
  // name.
  runLine(h.world(), "key down left ctrl");
  h.frames(1);
  EXPECT_TRUE(device.key("left ctrl"));
  // Left ctrl also drives the Fire1 button, so a script can fire by key without naming the button.
  EXPECT_TRUE(device.button("Fire1"));
  runLine(h.world(), "key up left ctrl");
  h.frames(1);
  EXPECT_FALSE(device.key("left ctrl"));
}

}  // namespace
}  // namespace app::test
