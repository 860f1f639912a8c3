#pragma once
// The game's two mixers, defined once for the life of the world with the
// persistent objects and found by name (eng::AudioMixer::find): music (menu
// and level music) and sounds (effects, voices, clicks). Each exposes its
// master group's volume as "MusicVol", in dB. A source plays through one by
// its output: `source.outputAudioMixerGroup = mixer->master();`.

#include <string_view>

inline constexpr std::string_view kMusicMixer = "Music";
inline constexpr std::string_view kSoundsMixer = "Sounds";
/// The exposed master volume of either mixer.
inline constexpr std::string_view kMixerVolume = "MusicVol";
