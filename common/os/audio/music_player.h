// music_player.h -- one song at a time from a MIDI file in memory, through SDL_mixer's FluidSynth
// decoder and a General MIDI sound font. The mixer plays a single music stream per process, so
// this is a set of functions, not an object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {

// The sound font MIDI songs are played with: $SDL_SOUNDFONTS when set, else the first General
// MIDI font of Debian's packages that exists; empty when there is none.
std::string ChooseSoundFont();

// Starts the song (the bytes are kept until it ends); false with the reason in `error`.
bool PlaySong(std::vector<std::uint8_t> midi, std::string& error);
void StopSong();
// Whether a song has ended since the last call. The mixer reports the end on its own thread; this
// only reads the flag it sets, so nothing of the game runs there.
bool SongEnded();

}  // namespace os
