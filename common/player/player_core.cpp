// player_core.cpp -- the player core's description table, loading (the text, or the older binary
// record), saving and promotion.
#include "common/player/player_core.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "common/core/little_endian.h"
#include "common/group/group.h"
#include "common/player/rank_table.h"
#include "common/player/text_field.h"

// "Score" appears twice, once under Player and once under LastRound, each bound to its own field
// by offset. Text rows give one less than the array sizes (30 for 31, 100 for 101, 512 for 513).
const CoreRow PlayerCoreTable[] = {
    {"Player", CoreKind::Section, 0, 0},
    {"Name", CoreKind::Text, offsetof(Q7PlayerCore, Name), 30},
    {"Comment", CoreKind::Text, offsetof(Q7PlayerCore, Comment), 100},
    {"Rank", CoreKind::IntArray, offsetof(Q7PlayerCore, Rank), 1},
    {"RankName", CoreKind::Text, offsetof(Q7PlayerCore, RankName), 30},
    {"Score", CoreKind::IntArray, offsetof(Q7PlayerCore, Score), 1},
    {"Rounds", CoreKind::IntArray, offsetof(Q7PlayerCore, Rounds), 1},
    {"RoundsWon", CoreKind::IntArray, offsetof(Q7PlayerCore, RoundsWon), 1},
    {"RoundsLost", CoreKind::IntArray, offsetof(Q7PlayerCore, RoundsLost), 1},
    {"TotalPlayingTime", CoreKind::IntArray, offsetof(Q7PlayerCore, TotalPlayingTime), 1},
    {"Preferences", CoreKind::Section, 0, 0},
    {"Color", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefColor), 1},
    {"Control", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefControl), 1},
    {"Position", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefPosition), 1},
    {"LastRound", CoreKind::Section, 0, 0},
    {"Title", CoreKind::Text, offsetof(Q7PlayerCore, LastRoundTitle), 512},
    {"Date", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundDate), 1},
    {"Duration", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundDuration), 1},
    {"Won", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundWon), 1},
    {"Score", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundScore), 1},
    {"FinalScore", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundFinalScore), 1},
    {"TotalScore", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundTotalScore), 1},
    {"Bonus", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundBonus), 1},
    {"Level", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundLevel), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// Zeroing the whole record first means strncpy's copy of at most 30 characters always ends in the
// NUL left in the 31st byte; a null rankName gives "Rang".
void Q7PlayerCore::Default(const char* rankName) {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  std::strcpy(Name, "Neuling");
  std::strncpy(RankName, rankName ? rankName : "Rang", sizeof RankName - 1);
}

void Q7PlayerCore::Compile(std::string_view text) { CompileCore(PlayerCoreTable, text, this); }

// Unlike the crew core, the defaults come from the constructor, so they carry "Neuling" and
// "Rang".
std::string Q7PlayerCore::Write() const {
  const Q7PlayerCore defaults;
  return WriteCoreText(PlayerCoreTable, this, &defaults);
}

namespace {

// The older binary form: one raw record of fixed size, little-endian, texts NUL-terminated within
// their fields. Only version 0.9 has this layout.
constexpr std::size_t BinaryRecordSize = 996;
// The check below computes 10 × first number + second number, so only a record holding 0 and 9 in
// its first two words matches.
constexpr std::int64_t BinaryVersion = 9;

struct BinaryText {
  std::size_t Offset, Size;
};
struct BinaryNumber {
  std::size_t Offset;
  std::int32_t Q7PlayerCore::*Field;
};

// The fields follow one another: Name 8 + 31 = 39, Comment 39 + 101 = 140, then Rank at 140 and
// RankName 144 + 32 = 176 where Score starts; Title 396 + 516 = 912 where the last-round numbers
// start. The last number, at 992, ends exactly at the 996 bytes of the record.
constexpr BinaryText BinaryName{8, 31}, BinaryComment{39, 101}, BinaryRankName{144, 32}, BinaryTitle{396, 516};
constexpr BinaryNumber BinaryNumbers[] = {
    {140, &Q7PlayerCore::Rank},
    {176, &Q7PlayerCore::Score},
    {180, &Q7PlayerCore::Rounds},
    {184, &Q7PlayerCore::RoundsWon},
    {188, &Q7PlayerCore::RoundsLost},
    {192, &Q7PlayerCore::TotalPlayingTime},
    {912, &Q7PlayerCore::LastRoundDate},
    {916, &Q7PlayerCore::LastRoundDuration},
    {920, &Q7PlayerCore::LastRoundWon},
    {924, &Q7PlayerCore::LastRoundScore},
    {928, &Q7PlayerCore::LastRoundFinalScore},
    {932, &Q7PlayerCore::LastRoundTotalScore},
    {936, &Q7PlayerCore::LastRoundBonus},
    {940, &Q7PlayerCore::LastRoundLevel},
    {984, &Q7PlayerCore::PrefColor},
    {988, &Q7PlayerCore::PrefControl},
    {992, &Q7PlayerCore::PrefPosition},
};

// The caller has checked the record size, so every offset of BinaryNumbers plus its four bytes
// lies inside it.
std::int32_t ReadNumber(const std::vector<std::uint8_t>& record, std::size_t offset) {
  return static_cast<std::int32_t>(ReadLE32(&record[offset]));
}

// A field without its NUL is taken whole; the text is cut again where our field is shorter.
std::string_view ReadText(const std::vector<std::uint8_t>& record, BinaryText field) {
  const auto start = record.begin() + static_cast<std::ptrdiff_t>(field.Offset);
  // The search stops at the end of the field, so its length is at most the field's size.
  const auto end = std::find(start, start + static_cast<std::ptrdiff_t>(field.Size), std::uint8_t{0});
  return std::string_view(reinterpret_cast<const char*>(&*start), static_cast<std::size_t>(end - start));
}

bool ReadBinaryRecord(const std::vector<std::uint8_t>& record, Q7PlayerCore& core) {
  // Checked before any read, since ReadNumber and ReadText index the record without bounds checks.
  if (record.size() != BinaryRecordSize) return false;
  // In 64 bits: the version numbers are whatever the file holds.
  if (10 * std::int64_t{ReadNumber(record, 0)} + ReadNumber(record, 4) != BinaryVersion) return false;
  core.Default();
  SetTextField(core.Name, ReadText(record, BinaryName));
  SetTextField(core.Comment, ReadText(record, BinaryComment));
  SetTextField(core.RankName, ReadText(record, BinaryRankName));
  SetTextField(core.LastRoundTitle, ReadText(record, BinaryTitle));
  // Each entry writes its number straight into its member through the member pointer; all 17
  // integer fields of the core are covered.
  for (const BinaryNumber& number : BinaryNumbers) core.*number.Field = ReadNumber(record, number.Offset);
  return true;
}

// Preferences the round would index with: out of range, they fall back to their defaults.
void KeepPreferencesInRange(Q7PlayerCore& core) {
  // Colors 0 … 7 and controls −1 … 4 are kept; a position only needs to be non-negative, with no
  // upper bound here.
  if (core.PrefColor < 0 || core.PrefColor > 7) core.PrefColor = 0;
  if (core.PrefControl < -1 || core.PrefControl > 4) core.PrefControl = 0;
  if (core.PrefPosition < 0) core.PrefPosition = 0;
}

}  // namespace

bool Q7PlayerCore::Load(Q7Group& group) {
  // The text wins over a binary record left beside it.
  if (group.FindEntry("Player.txt")) {
    std::string text;
    // A failed read returns before Default, so the core keeps what it held.
    if (!group.LoadEntryString("Player.txt", text)) return false;
    // Keys the text leaves out keep their defaults.
    Default();
    Compile(text);
  } else {
    GroupEntryInfo info;
    std::vector<std::uint8_t> record;
    // The size is checked before loading, so a wrong-sized entry is never read; a record failing
    // the checks returns false with the core untouched.
    if (!group.FindEntry("Q7Player.q7b", &info) || info.Size != BinaryRecordSize ||
        !group.LoadEntry("Q7Player.q7b", record) || !ReadBinaryRecord(record, *this))
      return false;
  }
  // Both paths end here, so the binary record's preferences are checked as well.
  KeepPreferencesInRange(*this);
  return true;
}

bool Q7PlayerCore::Save(Q7Group& group) const {
  const std::string text = Write();
  if (!group.AddMemory("Player.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false)) return false;
  // The binary record is removed only after the text was added, so a failed add leaves it in the
  // group.
  if (group.FindEntry("Q7Player.q7b")) group.Delete("Q7Player.q7b");
  return true;
}

// Unlike the crew core, a player's rank brings no abilities.
void Q7PlayerCore::SetRank(int rank, const Q7RankTable& table) {
  Rank = rank;
  if (table.HasName(rank)) SetTextField(RankName, table.GetName(rank));
}

bool Q7PlayerCore::Promote(const Q7RankTable& table) {
  if (Rank == std::numeric_limits<std::int32_t>::max()) return false;
  // Score is not clamped, and unlike the crew core the next rank need not be named: the rank still
  // rises, keeping the old rank name.
  if (Score < table.Experience(Rank + 1)) return false;
  SetRank(Rank + 1, table);
  return true;
}
