// sound.cpp -- sound output start and end.
#include "engine/presentation/sound.h"

#include "common/os/audio/audio_device.h"

bool Q7SoundSystem::Init(std::string& error) {
  Active = os::OpenAudioDevice(error);
  return Active;
}

void Q7SoundSystem::Clear() {
  if (!Active) return;
  os::CloseAudioDevice();
  Active = false;
}
