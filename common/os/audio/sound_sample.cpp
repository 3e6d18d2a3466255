// sound_sample.cpp -- effects on SDL_mixer channels. The samples are converted once with SDL's
// converter and handed to the mixer raw, so no other file reader ever sees the effect's bytes.
#include "common/os/audio/sound_sample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace os {

std::unique_ptr<SoundSample> SoundSample::Make(std::span<const std::uint8_t> samples, int channels, int frequency,
                                               int bitsPerSample, std::string& error) {
  int deviceFrequency = 0, deviceChannels = 0;
  Uint16 deviceFormat = 0;
  if (Mix_QuerySpec(&deviceFrequency, &deviceFormat, &deviceChannels) == 0) {
    error = "no sound device";
    return nullptr;
  }
  SDL_AudioCVT conversion;
  const SDL_AudioFormat format = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&conversion, format, static_cast<Uint8>(channels), frequency, deviceFormat,
                        static_cast<Uint8>(deviceChannels), deviceFrequency) < 0 ||
      samples.size() > static_cast<std::size_t>(INT32_MAX / 16)) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SoundSample> sample(new SoundSample);
  sample->Converted.resize(samples.size() * static_cast<std::size_t>(conversion.len_mult) + 1);
  if (!samples.empty()) std::memcpy(sample->Converted.data(), samples.data(), samples.size());
  conversion.buf = sample->Converted.data();
  conversion.len = static_cast<int>(samples.size());
  if (conversion.needed && SDL_ConvertAudio(&conversion) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const int length = conversion.needed ? conversion.len_cvt : conversion.len;
  sample->Chunk = Mix_QuickLoad_RAW(sample->Converted.data(), static_cast<Uint32>(length));
  if (!sample->Chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  return sample;
}

SoundSample::~SoundSample() {
  // Freeing the chunk halts every channel playing it; the converted bytes stay ours.
  if (Chunk) Mix_FreeChunk(Chunk);
}

void SoundSample::Play(bool loop) {
  Stop();
  Channel = Mix_PlayChannel(-1, Chunk, loop ? -1 : 0);
  Loops = loop && Channel >= 0;
}

void SoundSample::Stop() {
  if (Playing()) Mix_HaltChannel(Channel);
  Channel = -1;
  Loops = false;
}

bool SoundSample::Playing() const {
  // The channel may have finished and been given to another effect since.
  return Channel >= 0 && Mix_Playing(Channel) && Mix_GetChunk(Channel) == Chunk;
}

void SoundSample::SetVolume(int volume) { Mix_VolumeChunk(Chunk, volume); }

}  // namespace os
