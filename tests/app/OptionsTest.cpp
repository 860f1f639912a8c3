/*
 * Checks how a command line becomes either run options or an exit code with a message, without
 * starting a run. The tests go through one helper that supplies the program name and captures what
 * the parser prints. Accepted lines are judged by the fields of the options and by the time bound
 * and store file worked out from them. Refused lines and the help request leave the options empty,
 * so there the exit code and the printed text are checked instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "app/Options.h"
#include "engine/prefs/PrefStore.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;

// The arguments are taken by value because the program name is put in front of them, in the place
// the parser expects argv[0]. The output is replaced on each call, so one string can serve several
// parses in a test.
CommandLine parse(std::vector<const char*> args, std::string& output) {
  args.insert(args.begin(), "quillmarsh");
  std::ostringstream out;
  CommandLine c = parseCommandLine(static_cast<int>(args.size()), args.data(), out);
  output = out.str();
  return c;
}

TEST(CommandLine, reads_every_option) {
  std::string out;
  // The seed is 2^64 - 1, the largest value 64 bits hold, so a parse through a signed or floating
  // type would show. 12.5 is exact in binary, which lets the seconds be compared with plain
  // equality.
  const CommandLine c =
      parse({"--data-dir", "/tmp/qm-data", "--seed", "18446744073709551615", "--realtime", "--max-seconds", "12.5",
             "--trace", "--script", "a.scn", "--scene", "Kernel Test", "--frame-rate", "30"},
            out);
  // Stops the test here on a refused line, since the next line dereferences the optional.
  ASSERT_TRUE(c.options) << out;
  const Options& o = *c.options;
  EXPECT_EQ(o.dataDir, "/tmp/qm-data");
  EXPECT_EQ(o.storeFile(), "/tmp/qm-data/prefs.sqlite");
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.maxSeconds, 12.5);
  EXPECT_EQ(o.timeBound(), 12.5);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.script, "a.scn");
  EXPECT_EQ(o.scene, "Kernel Test");
  EXPECT_EQ(o.frameRate, 30);
}

TEST(CommandLine, defaults_run_a_minute_without_a_script_and_let_a_script_decide_within_the_hard_bound) {
  std::string out;
  const CommandLine plain = parse({}, out);
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->timeBound(), 60);
  EXPECT_EQ(plain.options->frameRate, 60);
  EXPECT_FALSE(plain.options->trace);
  EXPECT_EQ(plain.options->storeFile(), eng::PrefStore::defaultPath());

  // Only the script is added, so the different time bound comes from it and not from a given
  // --max-seconds.
  const CommandLine scripted = parse({"--script", "a.scn"}, out);
  ASSERT_TRUE(scripted.options);
  EXPECT_EQ(scripted.options->timeBound(), Options::kHardBound);
}

TEST(CommandLine, autoplay_takes_a_mode_and_a_level_within_its_range) {
  const std::pair<const char*, AutoplayChoice> cases[] = {
      {"classic:1", {"classic", 1}}, {"classic:60", {"classic", 60}}, {"sniper:20", {"sniper", 20}},
      {"tdm:1", {"tdm", 1}},         {"tdm:4", {"tdm", 4}},
  };
  for (const auto& [text, choice] : cases) {
    std::string out;
    const CommandLine c = parse({"--autoplay", text}, out);
    ASSERT_TRUE(c.options) << out;
    EXPECT_EQ(c.options->autoplay, choice) << text;
  }
  std::string out;
  EXPECT_FALSE(parse({}, out).options->autoplay);
}

TEST(CommandLine, help_exits_0_with_the_options) {
  std::string out;
  const CommandLine c = parse({"--help"}, out);
  // Help is not an error, yet it yields no options: a caller has to look at the options, not at
  // the exit code, to know whether to run.
  EXPECT_FALSE(c.options);
  EXPECT_EQ(c.exitCode, 0);
  EXPECT_THAT(out, HasSubstr("--max-seconds"));
  EXPECT_THAT(out, HasSubstr("--scene"));
  EXPECT_THAT(out, HasSubstr("--autoplay MODE:LEVEL"));
  EXPECT_THAT(out, HasSubstr("the mode's longest level takes"));
}

struct BadOption {
  std::vector<const char*> args;
  const char* message;
};

TEST(CommandLine, bad_values_are_clear_errors_with_exit_code_2) {
  // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than the largest
  // seed, and classic:61 is one past level 60. "nan" compares false with every bound, so a check
  // that only rejects values too low or too high would let it through. The last case holds a real
  // escape character, which the message must print as the four visible characters \x1b.
  const BadOption cases[] = {
      {{"--seed", "abc"}, "--seed needs a whole number from 0 to 18446744073709551615, got 'abc'"},
      {{"--seed", "-3"}, "got '-3'"},
      {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
      {{"--max-seconds", "0"}, "--max-seconds needs simulated seconds above 0 and at most 3600, got '0'"},
      {{"--max-seconds", "nan"}, "got 'nan'"},
      {{"--max-seconds", "7200"}, "got '7200'"},
      {{"--frame-rate", "0.5"}, "--frame-rate needs frames per second from 1 to 1000, got '0.5'"},
      {{"--frame-rate", "fast"}, "got 'fast'"},
      {{"--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--data-dir", "/dev/null"}, "--data-dir /dev/null is not a folder"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--scene", ""}, "--scene needs a scene name or build index"},
      {{"--autoplay", "classic:0"}, "--autoplay needs MODE:LEVEL (classic:1-60, sniper:1-20, tdm:1-4, side:1-1), got "
                                     "'classic:0': classic has levels 1 to 60"},
      {{"--autoplay", "classic:61"}, "classic has levels 1 to 60"},
      {{"--autoplay", "sniper:21"}, "sniper has levels 1 to 20"},
      {{"--autoplay", "tdm:5"}, "tdm has levels 1 to 4"},
      {{"--autoplay", "tdm:-1"}, "tdm has levels 1 to 4"},
      {{"--autoplay", "boss:5"}, "no mode 'boss'"},
      {{"--autoplay", "classic"}, "no ':' between the mode and the level"},
      {{"--autoplay", "classic:"}, "'' is not a whole number"},
      {{"--autoplay", "classic:1.5"}, "'1.5' is not a whole number"},
      {{"--autoplay", "Classic:1"}, "no mode 'Classic'"},
      {{"--autoplay", "classic:1", "--script", "a.scn"}, "--autoplay and --script both say how the run goes"},
      {{"--autoplay", "classic:1", "--scene", "2"}, "--autoplay starts at the start-up"},
      {{"--seed"}, "--seed"},
      {{"stray"}, "stray"},
      {{"--seed", "\x1b[2J"}, "got '\\x1b[2J'"},
  };
  for (const BadOption& b : cases) {
    std::string out;
    const CommandLine c = parse(b.args, out);
    EXPECT_FALSE(c.options) << b.message;
    EXPECT_EQ(c.exitCode, 2) << b.message;
    // Matches a part of the output, so a case may give just the fragment that sets it apart.
    EXPECT_THAT(out, HasSubstr(b.message));
    EXPECT_THAT(out, HasSubstr("quillmarsh: "));
  }
}

}  // namespace
}  // namespace app::test
