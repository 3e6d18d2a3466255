// music_system.cpp -- choosing and starting songs. The song is read into memory and played from
// there; nothing is written to the temporary folder.
#include "engine/presentation/music_system.h"

#include "common/config/config.h"
#include "common/group/group_listing.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/audio/audio_device.h"
#include "common/os/audio/music_player.h"
#include "common/os/paths.h"

namespace {

// Songs are a few kilobytes; a larger entry is no song.
constexpr std::uint32_t SongLimit = 4u << 20;

}  // namespace

bool Q7MusicSystem::Enabled() { return Config.Sound.RXMusic && os::AudioDeviceOpen(); }

bool Q7MusicSystem::Init(Q7Group& scenario, std::string_view scenarioName, std::string_view musicGroupPath) {
  Clear();
  // With music disabled this counts as success with no source, so Songs stays null and Execute and
  // Play do nothing.
  if (!Enabled()) return true;
  // Sources are tried in order: the scenario's Music.q7g opened as a child group, then the
  // scenario's own .mid entries, then the group at musicGroupPath.
  if (scenario.FindEntry("Music.q7g") && OwnGroup.OpenAsChild(&scenario, "Music.q7g", false)) {
    LogFormatted(51424, {scenarioName, OwnGroup.GetName()});
    Songs = &OwnGroup;
  } else if (scenario.FindEntry("*.mid")) {
    Songs = &scenario;
  } else if (OwnGroup.Open(musicGroupPath)) {
    Songs = &OwnGroup;
  } else {
    return false;
  }
  const std::string font = os::ChooseSoundFont();
  Log(font.empty() ? std::string("Music: no General MIDI sound font found") : "Music: sound font " + font);
  return true;
}

void Q7MusicSystem::Clear() {
  // StopSong is only called when a source had been set.
  if (Songs) os::StopSong();
  Playing = false;
  Songs = nullptr;
  OwnGroup.Close();
  FailureLogged = false;
  Silenced = false;
}

void Q7MusicSystem::Stop() {
  if (!Songs) return;
  os::StopSong();
  Playing = false;
}

void Q7MusicSystem::Silence() {
  Stop();
  Silenced = true;
}

void Q7MusicSystem::Execute(int tick35) {
  if (!Songs) return;
  // An ended song clears Playing, which lets the next frame with Tick35 at 0 start another one.
  if (os::SongEnded()) Playing = false;
  // Silenced blocks the automatic start; only Play clears it.
  if (tick35 == 0 && !Playing && !Silenced && Enabled()) Play();
}

std::string Q7MusicSystem::PickSong() {
  const std::vector<GroupEntryInfo> songs = ListEntries(*Songs, "*.mid");
  if (songs.empty()) return {};
  // The pick is uniform among the matching entries and uses this system's own generator.
  return songs[static_cast<std::size_t>(Random.Next(static_cast<int>(songs.size())))].Name;
}

bool Q7MusicSystem::Play(std::string_view name) {
  if (!Songs || !Enabled()) return false;
  const std::string entry = name.empty() ? PickSong() : os::WithExtension(name, "mid");
  // The old song stops before the new one is loaded, so a failed start leaves silence.
  Stop();
  Silenced = false;
  std::vector<std::uint8_t> bytes;
  GroupEntryInfo info;
  std::string error;
  if (entry.empty() || !Songs->AccessEntryNamed(entry, &info)) {
    error = "no such song";
  } else if (info.Size > SongLimit) {
    error = "too large for a song";
  } else if (!Songs->LoadEntryNamed(entry, bytes)) {
    error = Songs->GetError();
  } else if (os::PlaySong(std::move(bytes), error)) {
    Playing = true;
    Song = info.Name;
    return true;
  }
  // A failure is tried again at the next chance; the log hears of it once a round.
  if (!FailureLogged) Log("Music: " + (entry.empty() ? std::string("no songs") : entry) + ": " + error);
  // FailureLogged is reset only by Clear, so later failures in the same round stay out of the log.
  FailureLogged = true;
  return false;
}
