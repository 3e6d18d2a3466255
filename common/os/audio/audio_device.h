// audio_device.h -- the sound output device (SDL audio with SDL_mixer; SDL's video is never
// started). Both programs open it once at start.
#pragma once

#include <string>

namespace os {

// Opens the default output device; on failure `error` says why and nothing stays open.
bool OpenAudioDevice(std::string& error);
void CloseAudioDevice();
bool AudioDeviceOpen();

}  // namespace os
