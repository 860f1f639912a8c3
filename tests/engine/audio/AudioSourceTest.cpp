/*
 * Plays clips on a simulated clock and checks when they start, pause, wrap and end. makeSource
 * builds a source, the test starts it and steps time with seconds(), and the results are read from
 * the source, from the audio system's lists and from the trace. traceCount and traceLine match a
 * whole trace text, so the expected strings spell out source, clip and volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

AudioSource& makeSource(SimHarness& h, const std::string& name, AudioClip clip = {}, bool playOnAwake = false) {
  GameObject& o = h.world().create(name);
  // The scope stays open until the clip and playOnAwake are set, since a source that plays on
  // awake needs both by the time it wakes. Without it the source could wake inside addComponent
  // with no clip.
  World::BuildScope scope(h.world());
  AudioSource& s = o.addComponent<AudioSource>();
  s.playOnAwake = playOnAwake;
  s.setClip(std::move(clip));
  return s;
}

// Counts lines of kind "audio" whose text is exactly this; the comparison adds 1 or 0.
int traceCount(std::string_view text) {
  int n = 0;
  for (const TraceLine& l : Trace::lines()) n += l.kind == "audio" && l.text == text;
  return n;
}

// Finds the first match, or null when there is none, so the result can be used directly as a
// condition.
const TraceLine* traceLine(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "audio" && l.text == text) return &l;
  return nullptr;
}

struct LengthCase {
  float length;
  float pitch;
  double playsFor;  // seconds of real time
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, source_stops_playing_after_the_clip_length_over_pitch) {
  const LengthCase c = GetParam();
  SimHarness h;
  AudioSource& s = makeSource(h, "Sfx", AudioClip("bell", c.length));
  s.pitch = c.pitch;
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // Stops 0.05 s short of the expected end, then passes the rest, so the end is pinned from both
  // sides.
  h.seconds(c.playsFor - 0.05);
  EXPECT_TRUE(s.isPlaying());
  h.seconds(0.05);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(traceCount("play Sfx/bell volume 1.00"), 1);
  EXPECT_EQ(traceCount("end Sfx/bell"), 1);
  // The end is stamped with the moment the clip runs out, to within a millionth of a second.
  EXPECT_NEAR(traceLine("end Sfx/bell")->time, c.playsFor, 1e-6);
}

// The playing time is the length over the size of the pitch: 1.0 / 2 = 0.5 and 0.5 / 0.5 = 1.0. A
// pitch of -2 lasts as long as one of 2.
INSTANTIATE_TEST_SUITE_P(Pitches, ClipLength,
                         ::testing::Values(LengthCase{1.0f, 1.0f, 1.0}, LengthCase{1.0f, 2.0f, 0.5},
                                           LengthCase{0.5f, 0.5f, 1.0}, LengthCase{1.0f, -2.0f, 0.5}));

TEST(AudioSource, sound_runs_in_real_time_whatever_the_time_scale) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Sfx", AudioClip("click", 0.5f));
  h.world().setTimeScale(0.0f);
  s.play();
  h.seconds(0.25);
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
  h.seconds(0.25);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, looping_source_keeps_playing_and_wraps_its_time) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Music", AudioClip("theme", 2.0f));
  s.loop = true;
  s.play();
  h.seconds(5.0);
  EXPECT_TRUE(s.isPlaying());
  // 5.0 s into a 2.0 s clip is two full loops and 1.0 s of the third. Wrapping round is not an
  // end, so no "end" line is traced.
  EXPECT_NEAR(s.time(), 1.0f, 1e-3f);
  EXPECT_EQ(traceCount("end Music/theme"), 0);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(traceCount("stop Music/theme"), 1);
}

TEST(AudioSource, play_again_starts_over) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Sfx", AudioClip("reload", 1.0f));
  s.play();
  h.seconds(0.75);
  s.play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  // 1.5 s after the first play, which would have ended at 1.0 s. Still playing shows that the old
  // end time went with the restart.
  h.seconds(0.75);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(traceCount("play Sfx/reload volume 1.00"), 2);
}

TEST(AudioSource, one_shot_counts_as_playing_until_it_ends) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Voice");
  // The source has no clip of its own; a one-shot brings one, and the second argument scales the
  // volume.
  s.playOneShot(AudioClip("kill", 0.5f), 0.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(traceLine("oneshot Voice/kill volume 0.50"));
  h.seconds(0.45);
  EXPECT_TRUE(s.isPlaying());
  h.seconds(0.05);
  EXPECT_FALSE(s.isPlaying());

  // One-shots overlap, and stop() ends them all.
  s.playOneShot(AudioClip("kill", 0.5f));
  s.playOneShot(AudioClip("taunt", 3.0f));
  AudioSystem& audio = h.world().system<AudioSystem>();
  EXPECT_EQ(audio.playing().size(), 2u);
  // The count covers the whole run: the "kill" that ended earlier and the one still sounding.
  EXPECT_EQ(audio.timesPlayed("kill"), 2);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio.playing().empty());
  EXPECT_EQ(traceCount("stop Voice/taunt"), 1);
}

TEST(AudioSource, scheduled_play_starts_on_the_audio_clock_at_time_scale_zero) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Gun", AudioClip("shot", 0.3f));
  // Moves the audio clock off zero, so that a start time taken as a delay would show. The clock
  // reads 12.0 here and the start is due at 12.5.
  h.seconds(12.0);
  h.world().setTimeScale(0.0f);
  const double at = AudioSettings::dspTime() + 0.5;
  s.playScheduled(at);
  EXPECT_TRUE(traceLine("scheduled Gun/shot at 12.500 volume 1.00"));
  EXPECT_TRUE(s.isPlaying());  // waiting counts as playing
  // Still 0.05 s before the start: the source counts as playing, but nothing is traced as played
  // and its time stays at 0.
  h.seconds(0.45);
  EXPECT_FALSE(traceLine("play Gun/shot volume 1.00"));
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  h.seconds(0.05);
  const TraceLine* started = traceLine("play Gun/shot volume 1.00");
  ASSERT_TRUE(started);
  EXPECT_NEAR(started->time, at, 1e-6);
  // Started at 12.5, the 0.3 s clip ends at 12.8, which is now.
  h.seconds(0.3);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, late_schedule_starts_at_once_as_far_in_as_it_is_late) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Gun", AudioClip("shot", 1.0f));
  h.seconds(1.0);
  // A start time 0.25 s in the past skips that much of the clip, so the sound stays in step with
  // the clock it was scheduled on.
  s.playScheduled(AudioSettings::dspTime() - 0.25);
  EXPECT_TRUE(traceLine("play Gun/shot volume 1.00"));
  EXPECT_NEAR(s.time(), 0.25f, 1e-4f);
}

TEST(AudioSource, pause_holds_its_place_and_play_resumes_a_paused_source) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Music", AudioClip("theme", 2.0f));
  s.play();
  h.seconds(0.5);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  h.seconds(5.0);
  // The five seconds spent paused do not count.
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  h.seconds(0.5);
  s.pause();
  s.play();  // resumes rather than restarting
  EXPECT_NEAR(s.time(), 1.0f, 1e-4f);
  // Of the two resumes one came from unPause() and one from play(). Both are traced as "unpause",
  // which leaves a single "play" line for the whole test.
  EXPECT_EQ(traceCount("pause Music/theme"), 2);
  EXPECT_EQ(traceCount("unpause Music/theme volume 1.00"), 2);
  EXPECT_EQ(traceCount("play Music/theme volume 1.00"), 1);
}

TEST(AudioSource, listener_pause_holds_every_source_that_does_not_ignore_it) {
  SimHarness h;
  AudioSource& music = makeSource(h, "Music", AudioClip("theme", 10.0f));
  AudioSource& ui = makeSource(h, "Ui", AudioClip("tick", 10.0f));
  ui.ignoreListenerPause = true;
  music.play();
  ui.play();
  h.seconds(1.0);
  AudioListener::setPaused(true);
  EXPECT_TRUE(AudioListener::isPaused());
  EXPECT_TRUE(traceLine("listener paused"));
  h.seconds(2.0);
  EXPECT_NEAR(music.time(), 1.0f, 1e-4f);
  // Unlike the source's own pause(), a listener pause leaves isPlaying true while the time stands
  // still.
  EXPECT_TRUE(music.isPlaying());
  // 1.0 s before the pause and 2.0 s during it, as this source ignores the listener's pause.
  EXPECT_NEAR(ui.time(), 3.0f, 1e-4f);
  AudioListener::setPaused(false);
  h.seconds(1.0);
  EXPECT_NEAR(music.time(), 2.0f, 1e-4f);

  // The listener volume is capped at 1, so it can turn sounds down but not up.
  AudioListener::setVolume(1.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::setVolume(0.0f);
  EXPECT_TRUE(traceLine("listener volume 0.00"));
}

TEST(AudioSource, play_on_awake_plays_each_time_it_is_enabled_and_disabling_stops_it) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Ambience", AudioClip("ocean", 30.0f), true);
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(traceLine("stop Ambience/ocean"));
  h.frames(1);
  // Activating the object plays the clip again from playOnAwake, without a call to play(), which
  // makes two "play" lines.
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(traceCount("play Ambience/ocean volume 1.00"), 2);
}

TEST(AudioSource, a_disabled_source_does_not_play) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Sfx", AudioClip("bell", 1.0f));
  s.setEnabled(false);
  s.play();
  s.playOneShot(AudioClip("bell", 1.0f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(h.logged("Can not play a disabled audio source"));
  // Refused plays are not counted, neither play() nor the one-shot.
  EXPECT_EQ(h.world().system<AudioSystem>().timesPlayed("bell"), 0);
}

TEST(AudioSource, changing_the_clip_stops_the_one_playing) {
  SimHarness h;
  AudioSource& s = makeSource(h, "Music", AudioClip("menu", 60.0f));
  s.play();
  // Clips are compared by name and length, so an equal clip built separately is no change.
  s.setClip(AudioClip("menu", 60.0f));  // the same clip: nothing changes
  EXPECT_TRUE(s.isPlaying());
  s.setClip(AudioClip("level", 60.0f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(traceLine("stop Music/menu"));
  EXPECT_EQ(s.clip().name(), "level");
}

TEST(AudioSystem, keeps_what_plays_now_and_what_played) {
  SimHarness h;
  AudioSource& music = makeSource(h, "Music", AudioClip("theme", 10.0f));
  AudioSource& sfx = makeSource(h, "Sfx");
  music.volume = 0.5f;
  music.play();
  sfx.playOneShot(AudioClip("impact", 0.2f), 0.8f);
  // Past the end of the 0.2 s impact but well inside the 10 s theme, so one sound is left in
  // playing() while the history keeps both.
  h.seconds(0.5);
  AudioSystem& audio = h.world().system<AudioSystem>();
  const std::vector<PlayingSound> now = audio.playing();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].sourceName, "Music");
  EXPECT_EQ(now[0].clip.name(), "theme");
  EXPECT_FLOAT_EQ(now[0].volume, 0.5f);
  EXPECT_TRUE(audio.isPlaying("theme"));
  EXPECT_FALSE(audio.isPlaying("impact"));
  EXPECT_EQ(audio.timesPlayed("impact"), 1);

  // The entries stand in the order things happened: the theme's play, the one-shot, and the end of
  // the impact. The theme has not ended and so has no second entry.
  ASSERT_EQ(audio.history().size(), 3u);
  EXPECT_EQ(audio.history()[1].event, AudioEvent::OneShot);
  EXPECT_FLOAT_EQ(audio.history()[1].volume, 0.8f);
  EXPECT_EQ(audio.history()[2].event, AudioEvent::End);
  EXPECT_EQ(audio.history()[2].clip, "impact");
}

}  // namespace
}  // namespace eng::test
