// sound_system.h -- the sound effects of a round: asked for by name (a '*' picks one of several
// variants), loaded on first use from the program's "Sound.q7g" or the scenario, cached and
// dropped again some seconds after they last played. Definitions hand in their own sounds, which
// stay for the whole round. Nothing here reaches back into the round: the variants are picked by
// a generator of the presentation's own, and whether an effect played is never reported to it.
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <string_view>

#include "common/core/random.h"
#include "common/definition/sound_bank.h"
#include "common/group/group.h"
#include "engine/presentation/sound_effect.h"

class Q7SoundSystem final : public Q7SoundLoader {
 public:
  // The output device, opened once for the program; false with the device's reason in `error`.
  bool OpenDevice(std::string& error);
  void CloseDevice();

  // Round start: the program's effects group (a missing one leaves only the scenario's and the
  // definitions' effects) and the scenario group, which must stay open until Clear.
  void Init(std::string_view soundGroupPath, Q7Group* scenario);
  // Loop 0 plays once (unless the effect is looping), 1 adds a loop request (starting it when it
  // is the first), −1 withdraws one (stopping it with the last). False when nothing was started.
  bool StartEffect(std::string_view name, int loop, int volume);
  // A looping sound kept at a level (the wind): above 0 it plays, 0 stops it.
  void SetLooping(std::string_view name, int volume);
  // Every "*.wav" of a definition's group, kept for the round.
  void LoadGroupSounds(Q7Group& group) override;
  // Once a frame with the round's Time (seconds): drops the effects no longer needed.
  void Execute(std::int64_t time);
  void Clear();

  // Whether effects play at all: sound on in the settings and a device open.
  bool Enabled() const;
  const std::list<Q7SoundEffect>& Effects() const { return Cache; }
  // Recounted by Execute.
  int EffectCount = 0;
  std::size_t TotalBytes = 0;

 private:
  Q7SoundEffect* GetEffect(std::string_view name);
  Q7SoundEffect* Loaded(std::string_view name);
  Q7SoundEffect* Load(const std::string& name);
  // The variant a '*' stands for; empty when no entry matches.
  std::string PickVariant(const std::string& pattern);
  Q7SoundEffect* Keep(Q7SoundEffect effect);

  bool DeviceOpen = false;
  Q7Group SoundGroup;
  Q7Group* Scenario = nullptr;
  std::list<Q7SoundEffect> Cache;  // newest first
  std::set<std::string> Refused;   // files that are no effects, named in the log once a round
  std::int64_t Now = 0;
  LocalRandom Random{0x50D};
};

// An effect's name as it is looked for: ".wav" in place of any extension.
std::string EffectFileName(std::string_view name);
