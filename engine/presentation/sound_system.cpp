// sound_system.cpp -- effects by name, their cache and its expiry.
#include "engine/presentation/sound_system.h"

#include <algorithm>

#include "common/config/config.h"
#include "common/group/group_listing.h"
#include "common/group/wildcard.h"
#include "common/log/log.h"
#include "common/os/audio/audio_device.h"
#include "common/os/paths.h"
#include "common/sound/wave_file.h"

namespace {

// An effect of this many bytes is dropped as soon as it stops; smaller ones stay up to a minute.
constexpr std::int64_t LargeEffect = 100000;
// Together with LargeEffect, this gives a sliding keep time: an effect of L bytes stays 60 −
// L·60/100000 seconds after its last start. So 20000 bytes stay 48 s, 50000 bytes stay 30 s.
constexpr std::int64_t KeepSeconds = 60;

}  // namespace

std::string EffectFileName(std::string_view name) { return os::WithExtension(name, "wav"); }

bool Q7SoundSystem::OpenDevice(std::string& error) {
  DeviceOpen = os::OpenAudioDevice(error);
  return DeviceOpen;
}

void Q7SoundSystem::CloseDevice() {
  Clear();
  // The cache, and every sample in it, is emptied before the device closes.
  if (DeviceOpen) os::CloseAudioDevice();
  DeviceOpen = false;
}

bool Q7SoundSystem::Enabled() const { return DeviceOpen && Config.Sound.RXSound; }

void Q7SoundSystem::Init(std::string_view soundGroupPath, Q7Group* scenario) {
  Clear();
  // Clear runs even when effects are off, so a disabled round holds no groups or effects left over
  // from the last one.
  if (!Enabled()) return;
  Scenario = scenario;
  SoundGroup.Open(soundGroupPath);
}

void Q7SoundSystem::Clear() {
  // Refused is emptied too, so a file refused in one round is tried, and logged, again in the
  // next.
  Cache.clear();
  Refused.clear();
  SoundGroup.Close();
  Scenario = nullptr;
  // The counters stay at zero until the next Execute recounts them.
  EffectCount = 0;
  TotalBytes = 0;
}

Q7SoundEffect* Q7SoundSystem::Loaded(std::string_view name) {
  // This is a linear search, newest first, and names are compared through SameEntryName rather
  // than by ==.
  for (Q7SoundEffect& effect : Cache)
    if (SameEntryName(effect.Name, name)) return &effect;
  return nullptr;
}

std::string Q7SoundSystem::PickVariant(const std::string& pattern) {
  // The pattern's matches are counted in the first source that has any: the program's group, then
  // the scenario, then the effects already cached.
  int count = SoundGroup.GetStatus() != GroupStatus::Closed ? SoundGroup.EntryCount(pattern) : 0;
  if (count == 0 && Scenario) count = Scenario->EntryCount(pattern);
  if (count == 0)
    count = static_cast<int>(std::count_if(
        Cache.begin(), Cache.end(), [&](const Q7SoundEffect& effect) { return WildcardMatch(pattern, effect.Name); }));
  if (count == 0) return {};
  // One digit stands for the variant, so only the first nine of many can be picked.
  const int digit = std::clamp(Random.Next(count) + 1, 1, 9);
  std::string name = pattern;
  // GetEffect calls this only when the name holds a '*', so find always succeeds; only the first
  // '*' is replaced.
  name[name.find('*')] = static_cast<char>('0' + digit);
  return name;
}

Q7SoundEffect* Q7SoundSystem::GetEffect(std::string_view asked) {
  std::string name = EffectFileName(asked);
  if (name.find('*') != std::string::npos) name = PickVariant(name);
  // An empty result from PickVariant, or a name longer than 100 characters, is never looked up.
  if (name.empty() || name.size() > SoundEffectNameLimit) return nullptr;
  if (Q7SoundEffect* const effect = Loaded(name)) return effect;
  return Load(name);
}

Q7SoundEffect* Q7SoundSystem::Load(const std::string& name) {
  // A name that failed once this round is neither read nor logged again until Clear.
  if (Refused.count(EntryNameKey(name))) return nullptr;
  // The program's effects first, then the scenario's.
  GroupEntryInfo info;
  Q7Group* holder = nullptr;
  // A null scenario or a closed program group is skipped, so a round without "Sound.q7g" still
  // finds the scenario's effects.
  for (Q7Group* group : {&SoundGroup, Scenario})
    if (group && group->GetStatus() != GroupStatus::Closed && group->AccessEntryNamed(name, &info)) {
      holder = group;
      break;
    }
  // A missing effect plays nothing and says nothing: scripts ask for sounds content may not have.
  if (!holder) return nullptr;
  Q7SoundEffect effect;
  // The cache keeps the entry's own spelling of the name, which Loaded and the definitions'
  // replacement compare later.
  effect.Name = info.Name;
  std::string error;
  if (info.Size > WaveFileLimit)
    error = "larger than 16 MiB";  // not read at all
  else if (!holder->LoadEntryNamed(name, effect.Data))
    error = holder->GetError();
  else if (effect.Make(error))
    return Keep(std::move(effect));
  // Every failure ends here, whether the file is too large, cannot be read or makes no sample.
  Refused.insert(EntryNameKey(name));
  Log("Sound effect " + name + " not loaded: " + error);
  return nullptr;
}

Q7SoundEffect* Q7SoundSystem::Keep(Q7SoundEffect effect) {
  // A std::list keeps the returned pointer valid while other effects are added or dropped. Only
  // this effect's own removal, in Execute or LoadGroupSounds, ends it.
  Cache.push_front(std::move(effect));
  return &Cache.front();
}

bool Q7SoundSystem::StartEffect(std::string_view name, int loop, int volume) {
  if (!Enabled()) return false;
  // This branch withdraws a loop request; it looks only in the cache and never loads.
  if (loop < 0) {
    // Withdrawing never loads anything: an effect not in the cache is not looping.
    Q7SoundEffect* const effect = Loaded(EffectFileName(name));
    if (!effect || effect->Loops == 0) return false;
    // The sample stops only when the count reaches zero, so two objects looping the same sound
    // keep it playing until both have withdrawn.
    if (--effect->Loops == 0) effect->Sample->Stop();
    return true;
  }
  // With loops off in the settings, a loop request neither plays nor counts, and its later
  // withdrawal finds Loops at 0.
  if (loop > 0 && !Config.Sound.RXSoundLoops) return false;
  Q7SoundEffect* const effect = GetEffect(name);
  if (!effect) return false;
  effect->Sample->SetVolume(MixerVolume(volume));
  // Every request renews Started, so an often-used effect keeps its place in the cache.
  effect->Started = Now;
  if (loop == 0) {
    // A one-shot request on an effect that is looping only sets its volume and Started, and the
    // loop keeps running.
    if (!effect->Sample->Looping()) effect->Sample->Play(false);
    return true;
  }
  // Loops counts the requests, and only the first one starts the sample.
  if (effect->Loops++ == 0) effect->Sample->Play(true);
  return true;
}

void Q7SoundSystem::SetLooping(std::string_view name, int volume) {
  if (!Enabled()) return;
  volume = std::clamp(volume, 0, 100);
  if (volume == 0) {
    // Level 0 stops only an effect already cached; Loops is left as it is.
    if (Q7SoundEffect* const effect = Loaded(EffectFileName(name))) effect->Sample->Stop();
    return;
  }
  Q7SoundEffect* const effect = GetEffect(name);
  if (!effect) return;
  effect->Sample->SetVolume(MixerVolume(volume));
  effect->Started = Now;
  // A level change on a sound that is already playing only adjusts its volume; it does not restart
  // it.
  if (!effect->Playing()) effect->Sample->Play(true);
}

void Q7SoundSystem::LoadGroupSounds(Q7Group& group) {
  if (!Enabled()) return;
  for (const GroupEntryInfo& entry : ListEntries(group, "*.wav")) {
    // Overlong names and oversized files are skipped without a log line, unlike effects that fail
    // to load.
    if (entry.Name.size() > SoundEffectNameLimit || entry.Size > WaveFileLimit) continue;
    Q7SoundEffect effect;
    effect.Name = entry.Name;
    effect.Static = true;
    std::string error;
    if (!group.LoadEntryNamed(entry.Name, effect.Data) || !effect.Make(error)) {
      Log("Sound effect " + entry.Name + " not loaded: " + error);
      continue;
    }
    // A definition loaded later brings its own version of a name.
    Cache.remove_if([&](const Q7SoundEffect& held) { return SameEntryName(held.Name, entry.Name); });
    Keep(std::move(effect));
  }
}

void Q7SoundSystem::Execute(std::int64_t time) {
  Now = time;
  Cache.remove_if([&](const Q7SoundEffect& effect) {
    // Static effects and playing effects never expire.
    if (effect.Static || effect.Playing()) return false;
    const std::int64_t length = static_cast<std::int64_t>(effect.Length);
    // An effect of 100000 bytes or more goes at the first Execute after it stops. One of 20000
    // bytes goes once more than 48 s have passed since its last start.
    return length >= LargeEffect || Now - effect.Started > KeepSeconds - length * KeepSeconds / LargeEffect;
  });
  // The counters are taken after the expiry, so they show what stays cached.
  EffectCount = static_cast<int>(Cache.size());
  TotalBytes = 0;
  for (const Q7SoundEffect& effect : Cache) TotalBytes += effect.Length;
}
