// id_list.cpp -- ID lists and name lists.
#include "common/textcore/id_list.h"

#include <cstring>

#include "common/textcore/text_values.h"

// Leaves Capacity as it is. A zero ID marks a free slot in every method below, so the counts are
// zeroed too and a reused slot starts clean.
void Q7IDList::Clear() {
  for (int i = 0; i < IdListCapacity; ++i) Ids[i] = 0, Counts[i] = 0;
}

bool Q7IDList::IsEmpty() const {
  for (const Q7ID id : Ids)
    if (id) return false;
  return true;
}

// Counts non-zero IDs across all slots rather than a leading run, so it stays right even when free
// slots sit between used ones.
int Q7IDList::UsedCount() const {
  int used = 0;
  for (const Q7ID id : Ids)
    if (id) ++used;
  return used;
}

// An index outside 0 … IdListCapacity-1 gives ID 0 and, when asked for, count 0.
Q7ID Q7IDList::GetId(int index, std::int32_t* count) const {
  if (index < 0 || index >= IdListCapacity) {
    if (count) *count = 0;
    return 0;
  }
  if (count) *count = Counts[index];
  return Ids[index];
}

std::int32_t Q7IDList::GetCount(int index) const {
  return index < 0 || index >= IdListCapacity ? 0 : Counts[index];
}

bool Q7IDList::SetCount(int index, std::int32_t count) {
  if (index < 0 || index >= IdListCapacity) return false;
  Counts[index] = count;
  return true;
}

// The `&& id` test keeps ID 0 from matching the zero IDs of free slots, so asking for 0 gives 0.
// An ID stored with count 0 and zeroDefault 1 gives 1.
std::int32_t Q7IDList::GetIdCount(Q7ID id, std::int32_t zeroDefault) const {
  for (int i = 0; i < IdListCapacity; ++i)
    if (Ids[i] == id && id) return Counts[i] ? Counts[i] : zeroDefault;
  return 0;
}

// An ID already present is updated in place first. Only with `add` is the first free slot taken.
// ID 0 is refused because it would read back as a free slot.
bool Q7IDList::SetIdCount(Q7ID id, std::int32_t count, bool add) {
  for (int i = 0; i < IdListCapacity; ++i)
    if (Ids[i] == id && id) {
      Counts[i] = count;
      return true;
    }
  if (!add || !id) return false;
  for (int i = 0; i < IdListCapacity; ++i)
    if (!Ids[i]) {
      Ids[i] = id;
      Counts[i] = count;
      return true;
    }
  return false;
}

// An absent ID with `add` enters with count 1 through SetIdCount. That fails for ID 0 or a full
// list.
bool Q7IDList::IncreaseIdCount(Q7ID id, bool add) {
  for (int i = 0; i < IdListCapacity; ++i)
    if (Ids[i] == id && id) {
      ++Counts[i];
      return true;
    }
  return add && SetIdCount(id, 1, true);
}

// A count already at or below 0 is left alone and gives false. When a count drops to 0 with
// removeEmpty, the slot is freed and Consolidate closes the gap.
bool Q7IDList::DecreaseIdCount(Q7ID id, bool removeEmpty) {
  for (int i = 0; i < IdListCapacity; ++i) {
    if (Ids[i] != id || !id) continue;
    if (Counts[i] <= 0) return false;
    if (--Counts[i] == 0 && removeEmpty) {
      Ids[i] = 0;
      Consolidate();
    }
    return true;
  }
  return false;
}

// Example: used slots 0, 2 and 3 move to 0, 1 and 2 in that order. Each moved-from slot is zeroed
// so no ID appears twice.
void Q7IDList::Consolidate() {
  int target = 0;
  for (int i = 0; i < IdListCapacity; ++i) {
    if (!Ids[i]) continue;
    if (i != target) {
      Ids[target] = Ids[i];
      Counts[target] = Counts[i];
      Ids[i] = 0;
      Counts[i] = 0;
    }
    ++target;
  }
}

// Free slots are skipped. Every used slot adds its ID text, "=count" when asked, and a closing
// ';', so the last item also ends with ';'.
std::string Q7IDList::Write(bool withCounts) const {
  std::string text;
  for (int i = 0; i < IdListCapacity; ++i) {
    if (!Ids[i]) continue;
    text += IdToText(Ids[i]);
    if (withCounts) text += "=" + std::to_string(Counts[i]);
    text += ';';
  }
  return text;
}

// Names that are not four characters long are skipped. A repeated ID overwrites its earlier count.
// Reading stops at the first ID that no longer fits in a full list.
void Q7IDList::Read(std::string_view text, std::int32_t defaultCount) {
  Clear();
  for (const ListItem& item : SplitListItems(text)) {
    if (item.Name.size() != 4) continue;
    const Q7ID id = IdFromText(item.Name);
    if (!id) continue;  // "NONE" names nothing; only a full list ends the value
    if (!SetIdCount(id, item.HasCount ? item.Count : defaultCount, true)) return;
  }
}

// Padding is zeroed as well because the core writer compares the whole list bytewise against the
// default record.
void Q7NameList::Clear() {
  std::memset(Names, 0, sizeof Names);
  std::memset(Padding, 0, sizeof Padding);
  for (std::int32_t& count : Counts) count = 0;
}

// Names are cut to 30 characters before comparing, so two names that agree in their first 30
// characters share one slot.
bool Q7NameList::Set(std::string_view name, std::int32_t count) {
  name = name.substr(0, NameListNameLimit);
  int free = -1;
  for (int i = 0; i < NameListCapacity; ++i) {
    if (Names[i][0] && std::string_view(Names[i]) == name) {
      Counts[i] = count;
      return true;
    }
    if (!Names[i][0] && free < 0) free = i;
  }
  if (free < 0) return false;
  // Each name array holds NameListNameLimit + 1 bytes, so the NUL after a 30-character name still
  // fits.
  std::memcpy(Names[free], name.data(), name.size());
  Names[free][name.size()] = '\0';
  Counts[free] = count;
  return true;
}

bool Q7NameList::IsEmpty() const {
  for (const auto& name : Names)
    if (name[0]) return false;
  return true;
}

std::string Q7NameList::Write() const {
  std::string text;
  for (int i = 0; i < NameListCapacity; ++i)
    if (Names[i][0]) text += std::string(Names[i]) + "=" + std::to_string(Counts[i]) + "; ";
  return text;
}

// An item without a count gets 0. Reading stops at the first name that finds no free slot.
void Q7NameList::Read(std::string_view text) {
  Clear();
  for (const ListItem& item : SplitListItems(text)) {
    if (item.Name.empty()) continue;
    if (!Set(item.Name, item.HasCount ? item.Count : 0)) return;
  }
}
