// id_list.h -- Q7IDList and Q7NameList: the fixed-capacity lists of (definition ID, count) and
// (name, count) that cores embed. Both are plain fixed layouts: a list is written only when its
// bytes differ from the default record's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/id.h"

inline constexpr int IdListCapacity = 150;
inline constexpr int NameListCapacity = 10;
inline constexpr std::size_t NameListNameLimit = 30;

struct Q7IDList {
  std::int32_t Capacity = IdListCapacity;
  Q7ID Ids[IdListCapacity] = {};
  std::int32_t Counts[IdListCapacity] = {};

  void Clear();
  bool IsEmpty() const;
  int UsedCount() const;
  // The ID at an index (0 outside) and its count.
  Q7ID GetId(int index, std::int32_t* count = nullptr) const;
  std::int32_t GetCount(int index) const;
  bool SetCount(int index, std::int32_t count);
  // The count of an ID; `zeroDefault` when its count is 0; 0 when the ID is absent.
  std::int32_t GetIdCount(Q7ID id, std::int32_t zeroDefault = 0) const;
  // False when absent and not added, or when the list is full.
  bool SetIdCount(Q7ID id, std::int32_t count, bool add = false);
  bool IncreaseIdCount(Q7ID id, bool add = true);
  bool DecreaseIdCount(Q7ID id, bool removeEmpty = true);
  // Moves used slots forward into empty ones, keeping their order.
  void Consolidate();

  // "ID=count;" for each used slot (counts left out without `withCounts`).
  std::string Write(bool withCounts = true) const;
  // Clears, then reads "ID=count;" items; an item without a count gets `defaultCount`.
  void Read(std::string_view text, std::int32_t defaultCount = 0);
};
static_assert(sizeof(Q7IDList) == 1204, "Q7IDList is a fixed layout");

struct Q7NameList {
  char Names[NameListCapacity][NameListNameLimit + 1] = {};
  char Padding[2] = {};
  std::int32_t Counts[NameListCapacity] = {};

  void Clear();
  // The slot of that exact name, else the first empty one; false when all are taken.
  bool Set(std::string_view name, std::int32_t count);
  bool IsEmpty() const;
  // "name=count; " for each used slot.
  std::string Write() const;
  void Read(std::string_view text);
};
static_assert(sizeof(Q7NameList) == 352, "Q7NameList is a fixed layout");
