// music_midi.h -- Standard MIDI files for the game's tunes, written with what a General MIDI
// player needs to render them as meant: a title and time and key signatures in the tempo track,
// tempo changes, and per track a name, the instrument and the channel's volume, pan and reverb.
// Every track ends exactly at the end of the piece, so a player that starts a song over when it
// ends keeps the beat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/audio.h"

struct SongTrack {
  std::string Name;
  int Channel = 0;   // 0 … 15; 9 is the General MIDI percussion channel
  int Program = 0;   // General MIDI instrument 0 … 127
  int Volume = 100;  // controller 7
  int Pan = 64;      // controller 10; 0 left, 64 centre, 127 right
  int Reverb = 40;   // controller 91
  std::vector<MidiNote> Notes;
};

struct TempoMark {
  int Tick;
  int MicrosecondsPerQuarter;
};

struct SongHeader {
  std::string Title;
  int TicksPerQuarter = 480;
  std::vector<TempoMark> Tempo;  // the first at tick 0
  int Numerator = 4;             // time signature, e.g. 6 / 8
  int Denominator = 4;
  int KeySharps = 0;  // key signature: sharps (> 0) or flats (< 0)
  bool Minor = false;
  int EndTick = 0;  // the end of the piece; later notes are cut there
};

std::vector<std::uint8_t> EncodeSong(const SongHeader& header, const std::vector<SongTrack>& tracks);
