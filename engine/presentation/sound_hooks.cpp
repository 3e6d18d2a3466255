// sound_hooks.cpp -- what the round asks for, handed to the sound and music systems. Nothing of
// theirs goes back: the round's course is the same with sound on, off, or without a device.
#include "engine/presentation/sound_hooks.h"

#include "common/config/config.h"
#include "common/os/paths.h"
#include "engine/game/game.h"

bool SoundProgramHooks::StartSound() {
  // The round plays on without effects when the program has no device: only a missing scenario
  // group is a failure.
  if (!Game.ScenarioFile) return false;
  Sound.Init(Config.AtExePath("Sound.q7g"), Game.ScenarioFile.get());
  return true;
}

// The first song starts with the round; the next ones each on the first `Tick35` frame after the
// last has ended.
bool SoundProgramHooks::StartMusic() {
  if (!Game.ScenarioFile) return false;
  if (!Music.Init(*Game.ScenarioFile, os::FileNameOf(Game.ScenarioFilename), Config.AtExePath("Music.q7g")))
    return false;
  if (Q7MusicSystem::Enabled()) Music.Play();
  return true;
}

Q7SoundLoader* SoundProgramHooks::DefinitionSounds() { return Sound.Enabled() ? &Sound : nullptr; }

void SoundProgramHooks::ServeSoundAndMusic() {
  Sound.Execute(Game.Time);
  Music.Execute(Game.Tick35);
}

void SoundProgramHooks::SoundEffect(std::string_view name, int volume) { Sound.StartEffect(name, 0, volume); }

void SoundProgramHooks::SoundLevel(std::string_view name, int volume) { Sound.SetLooping(name, volume); }

// An empty name stops the music until a script names a song again.
void SoundProgramHooks::PlayMusic(std::string_view name) {
  if (name.empty())
    Music.Silence();
  else
    Music.Play(name);
}

void SoundProgramHooks::ObjectSound(int, std::string_view sound, bool on) {
  Sound.StartEffect(sound, on ? 1 : -1, 100);
}

void SoundProgramHooks::ClearPresentation() {
  Music.Clear();
  Sound.Clear();
}
