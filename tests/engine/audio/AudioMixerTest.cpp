#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

float toDecibels(float volume) { return 20.0f * std::log10(volume + 0.0001f); }

TEST(AudioMixer, stores_decibels_exactly_as_the_caller_sets_them) {
  SimHarness h;
  h.world().system<AudioSystem>().defineMixer("Sounds", {{.name = "MusicVol"}});
  std::shared_ptr<AudioMixer> mixer = AudioMixer::find("Sounds");
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->getFloat("MusicVol"), 0.0f);

  for (float volume : {1.0f, 0.5f, 0.0f}) {
    ASSERT_TRUE(mixer->setFloat("MusicVol", toDecibels(volume)));
    EXPECT_EQ(mixer->getFloat("MusicVol"), toDecibels(volume)) << "volume " << volume;
  }
  EXPECT_NEAR(*mixer->getFloat("MusicVol"), -80.0f, 1e-4f);
  EXPECT_TRUE(Trace::contains("mixer Sounds MusicVol -80.00 dB"));

  EXPECT_TRUE(mixer->clearFloat("MusicVol"));
  EXPECT_EQ(mixer->getFloat("MusicVol"), 0.0f);
}

TEST(AudioMixer, unexposed_parameter_is_refused_and_reported) {
  SimHarness h;
  auto mixer = h.world().system<AudioSystem>().defineMixer("Music", {{.name = "MusicVol", .defaultValue = -10.0f}});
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
  h.loadScene("Menu", [](World&) {});
  EXPECT_EQ(AudioMixer::find("Sounds"), sounds);
  EXPECT_EQ(AudioMixer::find("Music")->getFloat("MusicVol"), 0.0f);
  EXPECT_EQ(AudioMixer::find("Sounds")->getFloat("MusicVol"), -6.0f);
  EXPECT_EQ(AudioMixer::find("Voices"), nullptr);
  EXPECT_TRUE(h.logged("Audio mixer 'Voices' is not defined"));
}

TEST(AudioClip, clips_with_the_same_name_and_length_are_equal) {
  EXPECT_EQ(AudioClip("menu", 60.0f), AudioClip("menu", 60.0f));
  EXPECT_FALSE(AudioClip("menu", 60.0f) == AudioClip("menu", 30.0f));
  EXPECT_FALSE(AudioClip() == AudioClip("menu", 60.0f));
  EXPECT_FALSE(AudioClip());
  EXPECT_EQ(AudioClip().name(), "");
}

}  // namespace
}  // namespace eng::test
