/*
 * Checks the mixer first as a store of named decibel values and then as part of the path from a
 * source to what is heard. The early tests define mixers through AudioSystem and find them again
 * by name. The Routing fixture adds a source whose output group takes its level from the mixer,
 * and its tests compare effectiveVolume, the history and the trace with levels worked out by hand.
 * The levels must follow a change at once, as no test steps time between setting a value and
 * reading it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// The small offset keeps log10 away from zero: a volume of 0 gives 20 x log10(0.0001) = -80 dB,
// and a volume of 1 gives a hair above 0 dB.
float toDecibels(float volume) { return 20.0f * std::log10(volume + 0.0001f); }

TEST(AudioMixer, stores_decibels_exactly_as_the_caller_sets_them) {
  SimHarness h;
  h.world().system<AudioSystem>().defineMixer("Sounds", {{.name = "MusicVol"}});
  std::shared_ptr<AudioMixer> mixer = AudioMixer::find("Sounds");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->getFloat("MusicVol"), 0.0f);

  for (float volume : {1.0f, 0.5f, 0.0f}) {
    ASSERT_TRUE(mixer->setFloat("MusicVol", toDecibels(volume)));
    // Compared exactly, not nearly: the mixer must hand back the float it was given, without
    // clamping or rounding. getFloat returns an optional, so an empty result would fail here too.
    EXPECT_EQ(mixer->getFloat("MusicVol"), toDecibels(volume)) << "volume " << volume;
  }
  EXPECT_NEAR(*mixer->getFloat("MusicVol"), -80.0f, 1e-4f);
  EXPECT_TRUE(Trace::contains("mixer Sounds MusicVol -80.00 dB"));

  // Clearing goes back to the parameter's default, which is 0 dB when none is given.
  EXPECT_TRUE(mixer->clearFloat("MusicVol"));
  EXPECT_EQ(mixer->getFloat("MusicVol"), 0.0f);
}

TEST(AudioMixer, unexposed_parameter_is_refused_and_reported) {
  SimHarness h;
  auto mixer = h.world().system<AudioSystem>().defineMixer("Music", {{.name = "MusicVol", .defaultValue = -10.0f}});
  // Setting or reading a name that was not exposed fails without adding it, and the real parameter
  // keeps its default of -10.
  EXPECT_FALSE(mixer->setFloat("SfxVol", -3.0f));
  EXPECT_FALSE(mixer->getFloat("SfxVol").has_value());
  EXPECT_TRUE(h.logged("Audio mixer 'Music': exposed name does not exist: SfxVol"));
  EXPECT_EQ(mixer->getFloat("MusicVol"), -10.0f);
}

TEST(AudioMixer, mixers_are_found_by_name_for_the_life_of_the_world) {
  SimHarness h;
  AudioSystem& audio = h.world().system<AudioSystem>();
  auto sounds = audio.defineMixer("Sounds", {{.name = "MusicVol"}});
  auto music = audio.defineMixer("Music", {{.name = "MusicVol"}});
  sounds->setFloat("MusicVol", -6.0f);
  // Loading a scene must drop neither the mixers nor the values set on them. Both mixers expose
  // "MusicVol", so the checks below also show that each keeps its own.
  h.loadScene("Menu", [](World&) {});
  EXPECT_EQ(AudioMixer::find("Sounds"), sounds);
  EXPECT_EQ(AudioMixer::find("Music")->getFloat("MusicVol"), 0.0f);
  EXPECT_EQ(AudioMixer::find("Sounds")->getFloat("MusicVol"), -6.0f);
  EXPECT_EQ(AudioMixer::find("Voices"), nullptr);
  EXPECT_TRUE(h.logged("Audio mixer 'Voices' is not defined"));
}

// A sounds mixer as the game's: "MusicVol" is the master's volume, and an
// effects group sits 6 dB down under it.
struct Routing : ::testing::Test {
  // Members are built in the order they are declared: the harness has to come first, because the
  // system, the mixer and the source are all taken from its world.
  SimHarness h;
  AudioSystem& audio = h.world().system<AudioSystem>();
  // "Master" is not in the group list, as a mixer has that group by itself. Effects names no
  // parent and so sits directly under it.
  std::shared_ptr<AudioMixer> mixer =
      audio.defineMixer("Sounds", {{.name = "MusicVol", .group = "Master"}}, {{.name = "Effects", .volume = -6.0f}});
  AudioSource& source = h.world().create("Gun").addComponent<AudioSource>();

  void SetUp() override {
    source.playOnAwake = false;
    source.setClip(AudioClip("shot", 2.0f));
  }
};

TEST_F(Routing, a_source_is_heard_at_its_volume_times_its_groups_level) {
  struct Case {
    const char* what;
    const char* group;
    float volume;
    float musicVolDb;
    float listener;
    float heard;
  };
  // -6 dB as a plain factor, about 0.501.
  const float sixDown = std::pow(10.0f, -6.0f / 20.0f);
  // Levels add up in decibels along the groups and then multiply the source's volume and the
  // listener's. Effects with the master 20 dB down is -6 - 20 = -26 dB, or about 0.05.
  // toDecibels(0.0001) is about -74 dB and gives 0.0002, so that row is faint but not silent. In
  // the last row MusicVol has no effect: 0.8 x 0.5 = 0.4.
  const std::vector<Case> cases = {
      {"master at 0 dB", "Master", 0.5f, 0.0f, 1.0f, 0.5f},
      {"master 20 dB down", "Master", 0.5f, -20.0f, 1.0f, 0.05f},
      {"a group adds its own level", "Effects", 1.0f, 0.0f, 1.0f, sixDown},
      {"... and the master's", "Effects", 1.0f, -20.0f, 1.0f, sixDown * 0.1f},
      {"-80 dB is silence", "Master", 1.0f, -80.0f, 1.0f, 0.0f},
      {"the switched-off level is near silence", "Master", 1.0f, toDecibels(0.0001f), 1.0f, 0.0002f},
      {"the listener volume scales it", "Master", 1.0f, -20.0f, 0.5f, 0.05f},
      {"no output: only the listener", "", 0.8f, -20.0f, 0.5f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null group means the source bypasses the mixer. All four inputs are set for every row, so
    // nothing carries over from the one before.
    source.outputAudioMixerGroup = std::string(c.group).empty() ? nullptr : mixer->group(c.group);
    source.volume = c.volume;
    mixer->setFloat("MusicVol", c.musicVolDb);
    audio.setListenerVolume(c.listener);
    EXPECT_NEAR(source.effectiveVolume(), c.heard, 1e-4f);
  }
}

TEST_F(Routing, the_trace_and_the_record_show_what_is_heard) {
  source.outputAudioMixerGroup = audio.mixerGroup("Sounds", "Effects");
  ASSERT_TRUE(source.outputAudioMixerGroup);
  EXPECT_EQ(&source.outputAudioMixerGroup->audioMixer(), mixer.get());
  mixer->setFloat("MusicVol", toDecibels(0.5f));
  source.volume = 0.8f;
  source.play();
  EXPECT_TRUE(Trace::contains("play Gun/shot volume 0.20"));  // 0.8 x 0.5 x 0.5
  // The record keeps both figures: what is heard after the mixer, and the source's own volume of
  // 0.8 before it.
  EXPECT_NEAR(audio.history().back().heard, 0.8f * 0.5f * 0.5012f, 1e-3f);
  EXPECT_FLOAT_EQ(audio.history().back().volume, 0.8f);

  // Turning the sounds off while it plays silences it at once.
  mixer->setFloat("MusicVol", -80.0f);
  ASSERT_EQ(audio.playing().size(), 1u);
  // Exactly zero, where plain conversion of -80 dB would give 0.0001. The level is also worked out
  // afresh for a sound that has already started.
  EXPECT_EQ(audio.playing()[0].heard, 0.0f);
  source.playOneShot(AudioClip("shell", 0.3f));
  EXPECT_TRUE(Trace::contains("oneshot Gun/shell volume 0.00"));
}

TEST_F(Routing, a_routed_source_keeps_its_mixer_and_unknown_groups_are_reported) {
  source.outputAudioMixerGroup = mixer->master();
  mixer->setFloat("MusicVol", -20.0f);
  // Content defines the mixer again (a new world setup); the source keeps
  // the one it plays through.
  mixer.reset();
  audio.defineMixer("Sounds", {{.name = "MusicVol", .group = "Master"}});
  // -20 dB on the old mixer gives 0.1. The new "Sounds" is at 0 dB and would give 1.0.
  EXPECT_NEAR(source.effectiveVolume(), 0.1f, 1e-4f);

  EXPECT_EQ(audio.mixerGroup("Sounds", "Voices"), nullptr);
  EXPECT_TRUE(h.logged("Audio mixer 'Sounds' has no group 'Voices'"));
  EXPECT_EQ(audio.mixerGroup("Radio"), nullptr);
  EXPECT_TRUE(h.logged("Audio mixer 'Radio' is not defined"));

  // Four mistakes at once: Vol names a missing group, Sub2 exposes a volume that Sub already
  // exposes, Orphan has a missing parent, and Sub is defined twice. Each is logged, and the mixer
  // is still returned.
  auto bad = audio.defineMixer("Bad", {{.name = "Vol", .group = "Nowhere"}, {.name = "Sub", .group = "Sub"},
                                       {.name = "Sub2", .group = "Sub"}},
                               {{.name = "Orphan", .parent = "Missing"}, {.name = "Sub"}, {.name = "Sub"}});
  EXPECT_TRUE(h.logged("Audio mixer 'Bad': group 'Orphan' has no parent group 'Missing'"));
  EXPECT_TRUE(h.logged("Audio mixer 'Bad': group 'Sub' is defined twice"));
  EXPECT_TRUE(h.logged("Audio mixer 'Bad': parameter 'Vol' names no group 'Nowhere'"));
  EXPECT_TRUE(h.logged("Audio mixer 'Bad': group 'Sub' already has its volume exposed as 'Sub'"));
  // What was kept still works: the parameter is kept as a plain value.
  EXPECT_TRUE(bad->setFloat("Vol", -3.0f));
  EXPECT_NEAR(bad->group("Sub")->levelDb(), 0.0f, 1e-6f);
  // The first parameter to expose the group's volume is the one that keeps control of it.
  bad->setFloat("Sub", -12.0f);
  EXPECT_NEAR(bad->group("Sub")->levelDb(), -12.0f, 1e-6f);
}

TEST(AudioClip, clips_with_the_same_name_and_length_are_equal) {
  EXPECT_EQ(AudioClip("menu", 60.0f), AudioClip("menu", 60.0f));
  EXPECT_FALSE(AudioClip("menu", 60.0f) == AudioClip("menu", 30.0f));
  EXPECT_FALSE(AudioClip() == AudioClip("menu", 60.0f));
  // A default clip has no name and tests as false, so it can stand for having no clip.
  EXPECT_FALSE(AudioClip());
  EXPECT_EQ(AudioClip().name(), "");
}

}  // namespace
}  // namespace eng::test
