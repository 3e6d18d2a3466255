// sound_hooks.h -- the round's sounds and music played through the sound and music systems: the
// part of a program's hooks that the engine program and the in-process tests share.
#pragma once

#include "engine/game/program_hooks.h"
#include "engine/presentation/music_system.h"
#include "engine/presentation/sound_system.h"

class SoundProgramHooks : public ProgramHooks {
 public:
  SoundProgramHooks(Q7SoundSystem& sound, Q7MusicSystem& music) : Sound(sound), Music(music) {}

  bool StartSound() override;
  bool StartMusic() override;
  Q7SoundLoader* DefinitionSounds() override;
  void ServeSoundAndMusic() override;
  void SoundEffect(std::string_view name, int volume) override;
  void SoundLevel(std::string_view name, int volume) override;
  void PlayMusic(std::string_view name) override;
  void ObjectSound(int object, std::string_view sound, bool on) override;
  void ClearPresentation() override;

 protected:
  Q7SoundSystem& Sound;
  Q7MusicSystem& Music;
};
