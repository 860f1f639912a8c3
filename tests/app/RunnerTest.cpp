/*
 * Plays small scenario scripts through the whole program and checks the exit code, the printed
 * text and what the preference store holds afterwards. Scripts go in through Options, the Runner
 * plays them against the fixture's two test rooms, and results come back in a RunResult or, for
 * the last frame seen, in Clock's statics. Runs within one test share a data folder, so a
 * preference written by one is there for the next unless the test picks another folder. Exit code
 * 0 stands for a run that finished, 1 for a scenario that failed and 2 for a run that could not
 * begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include "tests/app/RunFixture.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Runs = RunFixture;

TEST_F(Runs, lines_before_the_first_wait_run_before_the_scene_starts) {
  const RunResult early = runScript(
      "pref set Greeting string hello there\n"
      "wait 0.1\n"
      "expect log greeting hello there\n");
  EXPECT_EQ(early.exitCode, 0) << early.output;
  EXPECT_THAT(early.output, HasSubstr("scenario passed: 1 expectation\n"));

  // The same write after the first frames comes too late for start().
  Options fresh = options();
  // The first run left Greeting in the fixture's own store. With the same folder, start() would
  // read "hello there" from disk and the late write would prove nothing.
  fresh.dataDir = dir() / "fresh";
  const RunResult late = runScript(
      "wait 0.1\n"
      "pref set Greeting string hello there\n"
      "expect log greeting none\n"
      "expect nolog greeting hello\n",
      fresh);
  EXPECT_EQ(late.exitCode, 0) << late.output;
}

TEST_F(Runs, wait_advances_simulated_time_by_that_amount) {
  const RunResult r = runScript("wait 1\nwait 1.5\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NEAR(r.seconds, 2.5, 1e-5);
  // Clock's statics outlive the run and the fixture does not reset them, so they are read right
  // after the run they belong to. 150 frames for 2.5 s is 60 frames a second, the rate when the
  // options leave it alone.
  EXPECT_EQ(Clock::frames, 150);
  EXPECT_NEAR(Clock::gameTime, 2.5, 1e-5);
  EXPECT_THAT(r.output, HasSubstr("simulated time: 2.500 s in 150 frames"));
}

TEST_F(Runs, wait_ends_on_the_first_frame_that_reaches_its_time) {
  Options o = options();
  // A frame now lasts 0.1 s. Two frames reach 0.2 s, short of 0.25, so the wait takes a third and
  // ends at 0.3 s.
  o.frameRate = 10;
  const RunResult r = runScript("wait 0.25\n", o);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Clock::frames, 3);
  EXPECT_NEAR(r.seconds, 0.3, 1e-5);
}

TEST_F(Runs, frames_steps_that_many_frames) {
  const RunResult r = runScript("frames 30\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Clock::frames, 30);
  EXPECT_NEAR(r.seconds, 0.5, 1e-5);
}

// One script that must fail, and a part of the output it must give. Some messages leave out the
// file and line and start at the explanation.
struct FailingCase {
  const char* script;
  const char* message;  // after "FILE:"
};

TEST_F(Runs, a_failing_expect_exits_1_with_its_line_what_was_expected_and_what_was_found) {
  // The order of the cases matters, because they share one store. The case that finds Coins absent
  // has to come before those that set it, and no case may set Greeting, or the log would no longer
  // say "greeting none". The time stamps follow from 60 frames a second: the scene loads in the
  // first frame (1/60 s, shown as 0.017) and Greeter starts in the second (2/60 s, shown as
  // 0.033). A float of 0.5 does not match 0.5002, while a later test accepts 0.50005.
  const FailingCase cases[] = {
      {"wait 0.1\nexpect scene Main Menu\n",
       "test.scn:2: expect scene Main Menu failed: expected scene \"Main Menu\", found scene 0 \"Test Room\""},
      {"wait 0.1\n# a comment\nexpect scene 1\n",
       "test.scn:3: expect scene 1 failed: expected scene 1, found scene 0 \"Test Room\""},
      {"expect scene 0\n", "test.scn:1: expect scene 0 failed: expected scene 0, found no scene (none has loaded yet)"},
      {"wait 0.1\nexpect log nobody said this\n",
       "test.scn:2: expect log nobody said this failed: expected a log line containing \"nobody said this\", "
       "found none in 1 log line since the start; the last 1:\n    [   0.033] log greeting none"},
      {"wait 0.1\nexpect nolog greeting   # a comment\n",
       "test.scn:2: expect nolog greeting failed: expected no log line containing \"greeting\" in lines since "
       "the start, found [   0.033] log greeting none"},
      {"wait 0.1\nexpect notrace \"0 Test Room\"\n",
       "expected no trace line containing \"0 Test Room\" in lines since the start, found [   0.017] scene 0 Test Room"},
      {"wait 0.1\nexpect trace pref set\n",
       "test.scn:2: expect trace pref set failed: expected a trace line containing \"pref set\", found none in 2 "
       "trace lines since the start; the last 2:\n    [   0.017] scene 0 Test Room\n    [   0.033] log greeting none"},
      {"expect pref Coins 5\n",
       "test.scn:1: expect pref Coins 5 failed: expected pref \"Coins\" to be 5, found it absent"},
      {"pref set Coins int 4\nexpect pref Coins 5\n",
       "test.scn:2: expect pref Coins 5 failed: expected pref \"Coins\" to be 5, found int 4"},
      {"pref set Volume float 0.5\nexpect pref Volume 0.5002\n",
       "expected pref \"Volume\" to be 0.5002, found float 0.5"},
      {"pref set Name string Bob\nexpect pref Name Rob\n",
       "expected pref \"Name\" to be \"Rob\", found string \"Bob\""},
      {"pref set Coins string 5\nexpect pref Coins 5.0\n", "expected pref \"Coins\" to be \"5.0\", found string \"5\""},
  };
  for (const FailingCase& c : cases) {
    const RunResult r = runScript(c.script);
    EXPECT_EQ(r.exitCode, 1) << c.script << r.output;
    EXPECT_THAT(r.output, HasSubstr(c.message)) << c.script;
    EXPECT_THAT(r.output, Not(HasSubstr("scenario passed")));
  }
}

TEST_F(Runs, an_expect_looks_only_at_lines_since_the_previous_group_of_expectations) {
  // "greeting none" is logged at 0.033 s, before the first group: that group
  // sees it, the next group does not, and a failure names its window.
  const RunResult r = runScript(
      "wait 0.1\n"
      "expect log greeting none\n"
      "expect trace scene 0 Test Room\n"
      "wait 0.2\n"
      "expect nolog greeting\n"
      "expect notrace scene 0\n"
      "wait 0.1\n"
      "expect log greeting none\n");
  // The second group of expectations ran at 0.1 + 0.2 = 0.3 s, so the window of the last one opens
  // there and "greeting none" from 0.033 s lies outside it.
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("test.scn:8: expect log greeting none failed: expected a log line containing "
                                  "\"greeting none\", found none in 0 log lines since 0.300 s"));

  // Lines written between two groups are seen by the second one.
  const RunResult between = runScript(
      "expect nolog greeting\n"
      "wait 0.1\n"
      "expect log greeting none\n"
      "expect log greeting none\n"
      "pref set Coins int 5\n"
      "expect trace pref set \"Coins\" int 5\n"
      "expect notrace scene\n");
  // Two expectations in a row share one window, which is why "greeting none" can be found twice.
  // The pref set between them and the next pair ends that group, so the last pair sees the
  // preference line and no longer the scene line.
  EXPECT_EQ(between.exitCode, 0) << between.output;
  EXPECT_THAT(between.output, HasSubstr("scenario passed: 5 expectations"));
}

TEST_F(Runs, the_run_stops_at_the_first_failed_expect) {
  const RunResult r = runScript(
      "pref set Before int 1\n"
      "expect pref Before 2\n"
      "pref set After int 1\n"
      "wait 1\n");
  EXPECT_EQ(r.exitCode, 1);
  // Exactly zero, since the script failed before its first wait and no frame was stepped.
  EXPECT_EQ(r.seconds, 0);
  const auto store = reopenStore();
  // A failed scenario still leaves its earlier writes in the file; the line after the failure did
  // not run.
  EXPECT_TRUE(store->hasKey("Before"));
  EXPECT_FALSE(store->hasKey("After"));
}

TEST_F(Runs, expect_pref_compares_as_the_stored_kind) {
  // The text passes through two layers of escapes: C++ turns \\\" into \", and the script then
  // turns that into a plain quote. Inside quotes, the leading blanks and the # belong to the
  // value. Volume matches both 5e-1, which is 0.5 written another way, and 0.50005, which is
  // within the tolerance for floats.
  const RunResult r = runScript(
      "pref set \"FN Scar\" string Purchased\n"
      "pref set Coins int -250\n"
      "pref set Volume float 0.5\n"
      "pref set Motto string \"  # spaced \\\"out\\\" \"\n"
      "pref set Empty string \"\"\n"
      "expect pref \"FN Scar\" Purchased\n"
      "expect pref Coins -250\n"
      "expect pref Volume 0.50005\n"
      "expect pref Volume 5e-1\n"
      "expect pref Motto \"  # spaced \\\"out\\\" \"\n"
      "expect pref Empty \"\"\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("scenario passed: 6 expectations"));
  // Reads the file again after the run, so a value that lived only in the run's memory would not
  // pass.
  const auto store = reopenStore();
  EXPECT_EQ(store->getString("FN Scar"), "Purchased");
  EXPECT_EQ(store->getString("Motto"), "  # spaced \"out\" ");
}

TEST_F(Runs, the_store_in_the_data_folder_carries_over_to_the_next_run) {
  ASSERT_EQ(runScript("pref set Coins int 120\n").exitCode, 0);
  // This script sets nothing, so the 120 can come only from the file the first run left.
  const RunResult second = runScript("expect pref Coins 120\npref dump\n");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("pref dump: 1 entry\n  \"Coins\" int 120\n"));
}

TEST_F(Runs, a_bad_script_is_reported_whole_and_nothing_runs) {
  const RunResult r = runScript(
      "pref set Coins int 5\n"
      "clikc Play\n"
      "wait soon\n");
  // Both bad lines are reported, not just the first. The valid first line has no effect either:
  // the script is parsed before the store is opened, so no store file appears.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.output, HasSubstr("test.scn:2: unknown command 'clikc'"));
  EXPECT_THAT(r.output, HasSubstr("test.scn:3: wait: 'soon' is not a number of seconds"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "prefs.sqlite"));
}

TEST_F(Runs, a_missing_script_is_an_error) {
  Options o = options();
  // Goes through run() because runScript() would write a file and replace this path with its own.
  o.script = dir() / "nowhere.scn";
  const RunResult r = run(o);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.output, HasSubstr("nowhere.scn: no such file"));
}

TEST_F(Runs, a_wait_past_the_time_bound_stops_the_script_and_fails) {
  Options o = options();
  // The first wait uses 0.5 s of the bound. The second would end at 5.5 s and is cut off at 1.0 s,
  // which counts as a failure because the script did not get its time.
  o.maxSeconds = 1;
  const RunResult r = runScript("wait 0.5\nwait 5\nexpect scene 0\n", o);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(
      r.output,
      HasSubstr("test.scn:2: wait 5 stopped: the run reached its bound of 1 simulated seconds (--max-seconds)"));
  EXPECT_NEAR(r.seconds, 1.0, 1e-5);
}

TEST_F(Runs, without_a_script_the_game_runs_for_max_seconds_and_summarises) {
  Options o = options();
  // Without a script the same bound is simply the length of the run, and reaching it is a success:
  // 2 s at 60 frames a second gives 120 frames.
  o.maxSeconds = 2;
  const RunResult r = run(o);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NEAR(r.seconds, 2.0, 1e-5);
  EXPECT_THAT(r.output, HasSubstr("build list: 0 \"Test Room\", 1 \"Second Room\"\n"));
  EXPECT_THAT(r.output, HasSubstr("[   0.017] scene 0 Test Room\n"));
  EXPECT_THAT(r.output, HasSubstr("  scenes reached: 0 \"Test Room\"\n"));
  EXPECT_THAT(r.output, HasSubstr("  simulated time: 2.000 s in 120 frames\n"));
  EXPECT_THAT(r.output, HasSubstr("  log: 1 line (0 warnings, 0 errors)\n"));
  EXPECT_THAT(r.output, HasSubstr("  trace lines by kind: scene 1, log 1, pref 0, ad 0, consent 0, analytics 0, "
                                  "audio 0, input 0\n"));
  EXPECT_THAT(r.output, HasSubstr("  preference store: " + (dataDir() / "prefs.sqlite").string()));
  // Info lines are the trace's business; the progress shows scenes and problems.
  EXPECT_THAT(r.output, Not(HasSubstr("greeting none")));
}

TEST_F(Runs, scene_option_picks_the_start_scene_by_name_or_index) {
  // The name and the index stand for the same entry, since testContent adds "Second Room" second
  // and indices count from 0.
  for (const char* scene : {"Second Room", "1"}) {
    Options o = options();
    o.scene = scene;
    const RunResult r = runScript("wait 0.1\nexpect scene Second Room\nexpect scene 1\n", o);
    EXPECT_EQ(r.exitCode, 0) << scene << r.output;
    // A warning is progress worth showing even without --trace.
    EXPECT_THAT(r.output, HasSubstr("[   0.033] log second room is cold\n"));
  }
}

TEST_F(Runs, an_unknown_start_scene_is_an_error_naming_the_build_list) {
  // An unknown name, the index just past the end of a list of two, and a negative index.
  for (const char* scene : {"Attic", "2", "-1"}) {
    Options o = options();
    o.scene = scene;
    const RunResult r = run(o);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr(std::string("--scene ") + scene +
                                    ": no such scene; the build list holds 0 \"Test Room\", 1 \"Second Room\""));
  }
}

TEST_F(Runs, trace_prints_every_line_as_it_is_written) {
  Options o = options();
  o.trace = true;
  const RunResult r = runScript("pref set Greeting string hi\nwait 0.05\n", o);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const size_t pref = r.output.find("[   0.000] pref set \"Greeting\" string \"hi\"\n");
  const size_t scene = r.output.find("[   0.017] scene 0 Test Room\n");
  const size_t log = r.output.find("[   0.033] log greeting hi\n");
  // A search that finds nothing gives npos, the largest size_t. Without these checks a missing
  // line could still pass the order comparisons below.
  ASSERT_NE(pref, std::string::npos) << r.output;
  ASSERT_NE(scene, std::string::npos) << r.output;
  ASSERT_NE(log, std::string::npos) << r.output;
  EXPECT_LT(pref, scene);
  EXPECT_LT(scene, log);
}

TEST_F(Runs, the_seed_decides_the_random_draws) {
  // Runs the second room with the given seed and cuts out the line with Warner's roll, up to the
  // line break. The roll is an info line, which is printed only with trace on.
  const auto roll = [this](uint64_t seed) {
    Options o = options();
    o.seed = seed;
    o.scene = "Second Room";
    o.trace = true;
    const std::string out = runScript("wait 0.05\n", o).output;
    const size_t at = out.find("log roll ");
    return at == std::string::npos ? std::string("no roll") : out.substr(at, out.find('\n', at) - at);
  };
  const std::string first = roll(7);
  // Guards the comparison that follows: two runs that both logged no roll would also be equal.
  EXPECT_NE(first, "no roll");
  EXPECT_EQ(roll(7), first);
  EXPECT_NE(roll(8), first);
}

TEST_F(Runs, content_that_fails_to_load_is_an_error_with_its_message) {
  std::ostringstream out;
  // Builds the Runner directly, because the fixture's run() passes testContent and this test needs
  // content that throws. The exception must end as a message and exit code 2, not leave run().
  Runner runner(options(), out, [](eng::World&) {
    throw std::runtime_error("content/data/guns.json: record 3: field \"damage\" is missing");
  });
  EXPECT_EQ(runner.run(), 2);
  EXPECT_THAT(out.str(), HasSubstr("quillmarsh: the content could not be loaded: content/data/guns.json: record 3: "
                                   "field \"damage\" is missing"));
}

TEST_F(Runs, a_script_may_begin_with_a_byte_order_mark) {
  // The three bytes are the UTF-8 byte order mark. Left in place they would become part of the
  // first word, and "pref" would not be recognised.
  const RunResult r = runScript("\xEF\xBB\xBFpref set Coins int 3\nexpect pref Coins 3\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("scenario passed: 1 expectation"));
}

TEST_F(Runs, control_bytes_from_the_script_and_the_store_are_shown_escaped) {
  // 0x1b is the escape character and 0x07 the bell, which a terminal would act on. They are
  // printed as visible \x text instead.
  const RunResult bad = runScript("\x1b]0;owned\x07 1\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_THAT(bad.output, HasSubstr("unknown command '\\x1b]0;owned\\x07'"));
  EXPECT_EQ(bad.output.find('\x1b'), std::string::npos);

  // The \\n reaches the script as a backslash and an n, which the quoted key turns into a line
  // break. The dump writes it back as \n, so the entry stays on one line.
  const RunResult dump = runScript("pref set \"\x1b[2Jkey\\n\" string \"bell\x07\"\npref dump\n");
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_THAT(dump.output, HasSubstr("  \"\\x1b[2Jkey\\n\" string \"bell\\x07\"\n"));
  EXPECT_EQ(dump.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(dump.output.find('\x07'), std::string::npos);
  EXPECT_EQ(reopenStore()->getString("\x1b[2Jkey\n"), "bell\x07");  // stored as given
}

TEST_F(Runs, script_dash_reads_the_scenario_from_standard_input) {
  std::istringstream input("pref set Coins int 9\nwait 0.1\nexpect pref Coins 9\n");
  // Makes std::cin read from the string for the length of the run. The old buffer has to be put
  // back before input is destroyed, or std::cin would be left with a dangling pointer.
  std::streambuf* const saved = std::cin.rdbuf(input.rdbuf());
  Options o = options();
  o.script = "-";
  const RunResult r = run(o);
  std::cin.rdbuf(saved);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("scenario - (3 commands"));
  EXPECT_THAT(r.output, HasSubstr("scenario passed: 1 expectation"));
}

TEST_F(Runs, a_named_pipe_is_read_as_a_script) {
  const std::filesystem::path pipe = dir() / "scenario.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a named pipe for writing blocks until someone opens it for reading, so the writer
  // needs a thread of its own; on one thread the test would hang before the run began. The
  // temporary stream closes at the end of the statement, which gives the reader its end of file.
  std::thread writer([&] { std::ofstream(pipe) << "wait 0.1\nexpect scene Test Room\n"; });
  Options o = options();
  o.script = pipe;
  const RunResult r = run(o);
  // The thread uses the local path by reference and must be joined before the path goes out of
  // scope.
  writer.join();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("scenario passed: 1 expectation"));
}

}  // namespace
}  // namespace app::test
