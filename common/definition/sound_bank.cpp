// sound_bank.cpp -- sounds held as bytes.
#include "common/definition/sound_bank.h"

#include "common/group/group.h"
#include "common/group/group_listing.h"
#include "common/group/wildcard.h"

// Each "*.wav" entry is read whole, and entries that cannot be read are skipped. A held sound
// whose name SameEntryName matches is replaced in its place, keeping the order. Any other sound is
// appended, so a later group overrides an earlier one.
void Q7SoundBank::LoadGroupSounds(Q7Group& group) {
  for (const GroupEntryInfo& entry : ListEntries(group, "*.wav")) {
    const std::string& name = entry.Name;
    Sound sound{name, {}};
    if (!group.LoadEntryNamed(name, sound.Bytes)) continue;
    bool replaced = false;
    for (Sound& held : Held)
      if (SameEntryName(held.Name, name)) {
        held = std::move(sound);
        replaced = true;
        break;
      }
    if (!replaced) Held.push_back(std::move(sound));
  }
}

// The first held sound that WildcardMatch accepts wins, in the order held. nullptr when none
// match.
const Q7SoundBank::Sound* Q7SoundBank::Find(std::string_view name) const {
  for (const Sound& sound : Held)
    if (WildcardMatch(name, sound.Name)) return &sound;
  return nullptr;
}
