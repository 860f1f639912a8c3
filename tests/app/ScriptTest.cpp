#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/TouchControls.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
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
  Outcome stepFrames(int64_t n) override {
    frames += n;
    return Outcome::done();
  }
  Outcome stepSeconds(double s) override {
    seconds += s;
    return Outcome::done();
  }

  int64_t frames = 0;
  double seconds = 0;
  std::ostringstream out_;

 private:
  eng::World& world_;
};

struct GoodLine {
  const char* line;
  const char* text;  // the command as the runner quotes it
  std::function<void(FakeHost&, const Outcome&)> check;
};

TEST(ScriptParsing, good_lines_parse_and_do_what_they_say) {
  eng::test::SimHarness h;
  h.loadScene("Room", [](eng::World&) {});
  eng::Log::info("a \"quoted\" word # with a hash");
  const auto done = [](const Outcome& o) { EXPECT_EQ(o.status, Outcome::Status::Done) << o.detail; };
  const auto failed = [](const Outcome& o) { EXPECT_EQ(o.status, Outcome::Status::Failed); };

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
         EXPECT_EQ(eng::Prefs::getString("Two\nLines \"quoted\" \\", "unset"), "");
       }},
      {"pref dump", nullptr,
       [&](FakeHost& f, const Outcome&) {
         EXPECT_THAT(f.out_.str(), HasSubstr("pref dump: 6 entries\n"));
         EXPECT_THAT(f.out_.str(), HasSubstr("  \"FN Scar\" string \"Purchased\"\n"));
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
  };
  for (const GoodLine& g : lines) {
    SCOPED_TRACE(g.line);
    const Script s = Script::parse(g.line, "good.scn");
    ASSERT_TRUE(s.ok()) << s.errorReport();
    ASSERT_EQ(s.commands().size(), 1u);
    const Command& c = s.commands()[0];
    EXPECT_EQ(c.line, 1);
    if (g.text) {
      EXPECT_EQ(c.text, g.text);
    }
    EXPECT_EQ(c.expectation, c.text.starts_with("expect "));
    FakeHost host(h.world());
    g.check(host, c.run(host));
  }
}

struct BadLine {
  const char* line;
  const char* error;
};

TEST(ScriptParsing, bad_lines_are_errors_that_say_what_is_wrong) {
  const BadLine lines[] = {
      {"clikc Play",
       "unknown command 'clikc' (commands: wait, frames, network, pref set, pref dump, click, press, release, tap, "
       "axis, ads, consent, expect scene, expect log, expect nolog, expect trace, expect notrace, expect pref)"},
      {"click", "click: missing NAME (usage: click NAME)"},
      {"press", "press: missing NAME"},
      {"tap Fire Jump", "tap: unexpected 'Jump' after the arguments"},
      {"axis Horizontal", "axis: missing VALUE"},
      {"axis Horizontal left", "axis: 'left' is not an axis value"},
      {"ads sometimes", "ads: 'sometimes' is not fill, nofill or fail-show"},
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
    ASSERT_EQ(s.errors().size(), 1u) << b.line;
    EXPECT_TRUE(s.errorReport().starts_with("bad.scn:1: ")) << s.errorReport();
    EXPECT_THAT(s.errorReport(), HasSubstr(b.error)) << b.line;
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
  EXPECT_EQ(s.errorReport(),
            "tests/e2e/x.scn:4: unknown command 'wiat' (commands: wait, frames, network, pref set, pref dump, "
            "click, press, release, tap, axis, ads, consent, expect scene, expect log, expect nolog, expect trace, expect notrace, expect pref)\n"
            "tests/e2e/x.scn:6: frames: 'ten' is not a whole number of frames from 1 to 10000000 (usage: frames N)\n");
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

class Clicked : public eng::Behaviour {
 public:
  int clicks = 0;
  void awake() override { method("OnPlay", [this] { ++clicks; }); }
};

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
  EXPECT_EQ(target.clicks, 1);
  const Outcome missing = runLine(h.world(), "click Nowhere");
  EXPECT_EQ(missing.status, Outcome::Status::Failed);
  EXPECT_THAT(missing.detail, HasSubstr("\"Nowhere\" could not be clicked: not found"));

  runLine(h.world(), "press Fire");
  runLine(h.world(), "axis Horizontal 0.5");
  h.frames(1);
  auto& touch = eng::TouchControls::current();
  EXPECT_TRUE(touch.button("Fire"));
  EXPECT_FLOAT_EQ(touch.axis("Horizontal"), 0.5f);
  runLine(h.world(), "release Fire");
  h.frames(1);
  EXPECT_FALSE(touch.button("Fire"));
  EXPECT_TRUE(eng::Trace::contains("press Fire"));
  EXPECT_TRUE(eng::Trace::contains("click PlayButton"));

  runLine(h.world(), "consent required");
  runLine(h.world(), "consent choice obtained");
  auto& consent = eng::kits::fakes().consent;
  bool updated = false;
  consent.requestInfoUpdate({}, [&](std::optional<eng::kits::ConsentError> error) { updated = !error; });
  h.frames(2);
  EXPECT_TRUE(updated);
  EXPECT_EQ(consent.status(), eng::kits::ConsentStatus::Required);
}

}  // namespace
}  // namespace app::test
