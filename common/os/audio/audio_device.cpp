// audio_device.cpp -- opening and closing the sound output through SDL.
#include "common/os/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace os {
namespace {

bool DeviceOpen = false;

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr int ChunkSize = 1024;  // about 23 ms of latency at 44.1 kHz
// Effects each play on a channel of their own; a round rarely has more than a dozen at once.
constexpr int MixerChannels = 32;

}  // namespace

bool OpenAudioDevice(std::string& error) {
  if (DeviceOpen) return true;
  // SDL must not take over the process's signals: the programs handle SIGINT and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(SampleRate, MIX_DEFAULT_FORMAT, Channels, ChunkSize) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(MixerChannels);
  DeviceOpen = true;
  return true;
}

void CloseAudioDevice() {
  if (!DeviceOpen) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DeviceOpen = false;
}

bool AudioDeviceOpen() { return DeviceOpen; }

}  // namespace os
