// music_player.cpp -- songs through SDL_mixer: the file stays in memory (no temporary file that
// another engine of the same user could overwrite), the end of a song only raises a flag.
#include "common/os/audio/music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace os {
namespace {

Mix_Music* Song = nullptr;
std::vector<std::uint8_t> SongBytes;
std::string FontInUse;
std::atomic<bool> Ended{false};

void OnSongFinished() { Ended.store(true); }

}  // namespace

std::string ChooseSoundFont() {
  if (const char* given = std::getenv("SDL_SOUNDFONTS"); given && *given) return given;
  // timgm6mb-soundfont is what the set-up installs; the others are Debian's alternatives.
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
                           "/usr/share/sounds/sf3/MuseScore_General.sf3"}) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) return path;
  }
  return {};
}

bool PlaySong(std::vector<std::uint8_t> midi, std::string& error) {
  // Clears the flag too, before the new song starts: a song shorter than this call still ends.
  StopSong();
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
    error = "no sound device";
    return false;
  }
  if (FontInUse.empty()) {
    FontInUse = ChooseSoundFont();
    if (FontInUse.empty()) {
      error = "no General MIDI sound font";
      return false;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_SetSoundFonts(FontInUse.c_str());
    Mix_HookMusicFinished(OnSongFinished);
  }
  SongBytes = std::move(midi);
  SDL_RWops* const stream = SDL_RWFromConstMem(SongBytes.data(), static_cast<int>(SongBytes.size()));
  Song = stream ? Mix_LoadMUSType_RW(stream, MUS_MID, SDL_TRUE) : nullptr;
  if (!Song || Mix_PlayMusic(Song, 0) != 0) {
    error = Mix_GetError();
    StopSong();
    return false;
  }
  return true;
}

void StopSong() {
  if (Song) {
    // Halting calls the finished hook too; that end was asked for, not reached.
    Mix_HaltMusic();
    Mix_FreeMusic(Song);
    Song = nullptr;
  }
  SongBytes.clear();
  Ended.store(false);
}

bool SongEnded() { return Ended.exchange(false); }

}  // namespace os
