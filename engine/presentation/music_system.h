// music_system.h -- the round's music: one MIDI song after another, picked at random from the
// scenario's own "Music.q7g", else the scenario's own songs, else the program's "Music.q7g".
// A new song starts on the first `Tick35` frame after the last one ended.
#pragma once

#include <string>
#include <string_view>

#include "common/core/random.h"
#include "common/group/group.h"

class Q7MusicSystem {
 public:
  // Round start: where the songs come from; false when there are none to be had. The scenario
  // group must stay open until Clear.
  bool Init(Q7Group& scenario, std::string_view scenarioName, std::string_view musicGroupPath);
  // Every frame: notes an ended song; on frames whose `Tick35` is 0, starts the next one.
  void Execute(int tick35);
  // The named song ("mid" given as its extension), or a random one for an empty name.
  bool Play(std::string_view name = {});
  void Stop();
  // Stops the music until a song is asked for by name (a script's `Music` without a name).
  void Silence();
  void Clear();

  // Whether music plays at all: music on in the settings and a device open.
  static bool Enabled();
  bool Playing = false;
  std::string Song;  // the entry last started

 private:
  std::string PickSong();

  Q7Group OwnGroup;          // a "Music.q7g" of the scenario or of the program
  Q7Group* Songs = nullptr;  // where songs are taken from: OwnGroup or the scenario
  bool FailureLogged = false;
  bool Silenced = false;
  LocalRandom Random{0x3A5};
};
