/*
 * Steps the registered sources once per frame, finds mixers by name and turns source events into
 * trace lines, history and start counts. Sources call add() and remove() as they are enabled and
 * disabled, and record() as their playback changes; beginFrame() calls back into their advance(),
 * which may record further events. The listener's pause and volume kept here are read by the
 * sources as they step and work out what is heard.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
namespace {

const char* verb(AudioEvent e) {
  switch (e) {
    case AudioEvent::Play: return "play";
    case AudioEvent::Scheduled: return "scheduled";
    case AudioEvent::OneShot: return "oneshot";
    case AudioEvent::Pause: return "pause";
    case AudioEvent::UnPause: return "unpause";
    case AudioEvent::Stop: return "stop";
    case AudioEvent::End: return "end";
  }
  return "?";
}

}  // namespace

// ---------------------------------------------------------------------------
// mixers

std::shared_ptr<AudioMixer> AudioSystem::defineMixer(std::string name, std::vector<MixerParameter> exposed,
                                                     std::vector<MixerGroupDef> groups) {
  // The name is copied, not moved, because the loop below still compares against it.
  auto made = std::make_shared<AudioMixer>(name, std::move(exposed), std::move(groups));
  for (auto& m : mixers_)
    if (m->name() == name) {
      // Replaces the mixer in place, so each name stays unique and later lookups get the new one.
      m = made;
      return made;
    }
  mixers_.push_back(made);
  return made;
}

std::shared_ptr<AudioMixer> AudioSystem::mixer(std::string_view name) const {
  for (const auto& m : mixers_)
    if (m->name() == name) return m;
  Log::warning(fmt::format("Audio mixer '{}' is not defined", name));
  return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioSystem::mixerGroup(std::string_view mixerName, std::string_view group) const {
  const std::shared_ptr<AudioMixer> m = mixer(mixerName);
  return m ? m->group(group) : nullptr;
}

// ---------------------------------------------------------------------------
// listener

void AudioSystem::setListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  Trace::emit("audio", paused ? "listener paused" : "listener resumed");
}

void AudioSystem::setListenerVolume(float volume) {
  // Clamped before the comparison, so asking for 1.5 while at 1 changes nothing and writes no
  // trace line.
  volume = math::clamp01(volume);
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  Trace::emit("audio", fmt::format("listener volume {:.2f}", volume));
}

// ---------------------------------------------------------------------------
// record

void AudioSystem::record(AudioEvent event, const AudioSource& source, const AudioClip& clip, float volume,
                         double scheduledAt) {
  const std::string& who = source.gameObject().name;
  const float heard = source.heard(volume);
  if (event == AudioEvent::Scheduled) {
    Trace::emit("audio", fmt::format("scheduled {}/{} at {:.3f} volume {:.2f}", who, clip.name(), scheduledAt, heard));
  } else if (event == AudioEvent::Play || event == AudioEvent::OneShot || event == AudioEvent::UnPause) {
    Trace::emit("audio", fmt::format("{} {}/{} volume {:.2f}", verb(event), who, clip.name(), heard));
  } else {
    Trace::emit("audio", fmt::format("{} {}/{}", verb(event), who, clip.name()));
  }
  history_.push_back({dspTime(), event, who, clip.name(), volume, heard});
  while (history_.size() > historyLimit) history_.pop_front();
  // A scheduled clip is counted once, at the Play that advanceClip() records when it starts, not
  // at Scheduled. The counts are kept apart from history_, so trimming that does not lower them.
  if (event == AudioEvent::Play || event == AudioEvent::OneShot) {
    auto it = std::find_if(starts_.begin(), starts_.end(), [&](const auto& s) { return s.first == clip.name(); });
    if (it == starts_.end()) {
      starts_.emplace_back(clip.name(), 1);
    } else {
      ++it->second;
    }
  }
}

int AudioSystem::timesPlayed(std::string_view clipName) const {
  for (const auto& s : starts_)
    if (s.first == clipName) return s.second;
  return 0;
}

std::vector<PlayingSound> AudioSystem::playing() const {
  std::vector<PlayingSound> out;
  for (const Handle<AudioSource>& h : sources_) {
    AudioSource* s = h.get();
    // Tests the source's own pause; sources held by a paused listener stay in the list.
    if (!s || s->paused_) continue;
    if (s->main_ == AudioSource::Main::Playing)
      out.push_back({h, s->gameObject().name, s->clip_, false, s->clampedVolume(), s->effectiveVolume(), s->time()});
    for (const auto& o : s->oneShots_)
      out.push_back({h, s->gameObject().name, o.clip, true, o.volume, s->heard(o.volume), static_cast<float>(o.position)});
  }
  return out;
}

// Builds the whole playing() list on each call and scans it, so paused sources and scheduled clips
// still waiting do not match.
bool AudioSystem::isPlaying(std::string_view clipName) const {
  for (const PlayingSound& p : playing())
    if (p.clip.name() == clipName) return true;
  return false;
}

// ---------------------------------------------------------------------------
// sources

void AudioSystem::add(AudioSource& source) {
  // A second entry would step the source twice per frame.
  for (const Handle<AudioSource>& h : sources_)
    if (h.get() == &source) return;
  sources_.emplace_back(&source);
}

// Empties the handle instead of erasing it, so the indexes beginFrame() walks stay valid;
// beginFrame() drops empty entries at its end.
void AudioSystem::remove(AudioSource& source) {
  for (Handle<AudioSource>& h : sources_)
    if (h.get() == &source) h.reset();
}

void AudioSystem::beginFrame() {
  // The clock has just advanced by one frame of real time.
  const double dt = world_.time().unscaledDeltaTime;
  const double now = dspTime();
  // Taking the count first leaves sources added during the loop to the next frame, and indexing
  // stays valid if the vector grows.
  const size_t n = sources_.size();
  for (size_t i = 0; i < n; ++i)
    if (AudioSource* s = sources_[i].get()) s->advance(*this, dt, now);
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
}

}  // namespace eng
