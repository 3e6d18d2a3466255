// game_text.cpp -- writing and compiling "Game.txt".
#include "engine/game/game_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/config/config.h"
#include "common/log/log.h"
#include "common/textcore/text_core.h"
#include "engine/game/command_line.h"
#include "engine/game/game.h"
#include "engine/objects/object_enumeration.h"

namespace {

// The values of the named sections, gathered from their subsystems.
struct GameTextRecord {
  // Every field is an int32, even those holding a bool or an unsigned value, because GameTextTable
  // reads and writes each field as an integer array at its offset in this struct.
  std::int32_t Time, Frame, ControlTick, ControlRate, SyncTick, SyncRate;
  std::int32_t Tick2, Tick3, Tick5, Tick10, Tick35, Tick255, Tick500, Tick1000, StartupPlayerCount;
  std::int32_t Go, Counter, Globals[ScriptGlobalCount];
  std::int32_t Season, YearSpeed, SeasonDelay, Wind, TargetWind, Temperature, TemperatureRange, Climate;
  std::int32_t MeteoriteLevel, VolcanoLevel, EarthquakeLevel, LightningLevel;
  std::int32_t ScanX, LeftOpen, RightOpen, TopOpen, BottomOpen, Gravity;
  // Beyond the classic keys: what a loaded round needs to go on exactly as the saved one would.
  std::int32_t ScanComplete, ScanCount[MaxMaterials], MaterialCount[MaxMaterials], DigCount[MaxMaterials];
  // RandomState holds the generator's unsigned state cast to int32; Restore casts it back, so the
  // bits survive the round trip.
  std::int32_t RandomSeed, RandomState, RandomCount, Table100Index, Table3Index;
  // UnallocatedChunks holds chunk numbers plus one, so in a zero-initialised record every unused
  // entry reads 0 and lists no chunk.
  std::int32_t PXSCount, UnallocatedChunks[PXSChunkCount];
  std::int32_t MoverCount, MoverCreatePosition;
  std::int32_t NextObjectNumber;
};

// A keyed row is an integer array of `size` entries at the field's offset, so a single value is an
// array of size 1; rows with CoreKind::Section open a section, and the CoreKind::End row closes
// the table.
#define GAME_ROW(name, field, size) {name, CoreKind::IntArray, offsetof(GameTextRecord, field), size}

// clang-format off
const CoreRow GameTextTable[] = {
    {"Game", CoreKind::Section, 0, 0},
    GAME_ROW("Time", Time, 1), GAME_ROW("Frame", Frame, 1), GAME_ROW("ControlTick", ControlTick, 1),
    GAME_ROW("ControlRate", ControlRate, 1), GAME_ROW("SyncTick", SyncTick, 1), GAME_ROW("SyncRate", SyncRate, 1),
    GAME_ROW("Tick2", Tick2, 1), GAME_ROW("Tick3", Tick3, 1), GAME_ROW("Tick5", Tick5, 1), GAME_ROW("Tick10", Tick10, 1),
    GAME_ROW("Tick35", Tick35, 1), GAME_ROW("Tick255", Tick255, 1), GAME_ROW("Tick500", Tick500, 1),
    GAME_ROW("Tick1000", Tick1000, 1), GAME_ROW("StartupPlayerCount", StartupPlayerCount, 1),
    {"Script", CoreKind::Section, 0, 0},
    GAME_ROW("Go", Go, 1), GAME_ROW("Counter", Counter, 1), GAME_ROW("Globals", Globals, ScriptGlobalCount),
    {"Weather", CoreKind::Section, 0, 0},
    GAME_ROW("Season", Season, 1), GAME_ROW("YearSpeed", YearSpeed, 1), GAME_ROW("SeasonDelay", SeasonDelay, 1),
    GAME_ROW("Wind", Wind, 1), GAME_ROW("TargetWind", TargetWind, 1), GAME_ROW("Temperature", Temperature, 1),
    GAME_ROW("TemperatureRange", TemperatureRange, 1), GAME_ROW("Climate", Climate, 1),
    GAME_ROW("MeteoriteLevel", MeteoriteLevel, 1), GAME_ROW("VolcanoLevel", VolcanoLevel, 1),
    GAME_ROW("EarthquakeLevel", EarthquakeLevel, 1), GAME_ROW("LightningLevel", LightningLevel, 1),
    {"Landscape", CoreKind::Section, 0, 0},
    GAME_ROW("ScanX", ScanX, 1), GAME_ROW("LeftOpen", LeftOpen, 1), GAME_ROW("RightOpen", RightOpen, 1),
    GAME_ROW("TopOpen", TopOpen, 1), GAME_ROW("BottomOpen", BottomOpen, 1), GAME_ROW("Gravity", Gravity, 1),
    // Beyond the classic keys, here and in the sections below: what a loaded round needs to go on
    // exactly as the saved one would.
    GAME_ROW("ScanComplete", ScanComplete, 1), GAME_ROW("ScanCount", ScanCount, MaxMaterials),
    GAME_ROW("MaterialCount", MaterialCount, MaxMaterials), GAME_ROW("DigCount", DigCount, MaxMaterials),
    {"Random", CoreKind::Section, 0, 0},
    GAME_ROW("Seed", RandomSeed, 1), GAME_ROW("State", RandomState, 1), GAME_ROW("Count", RandomCount, 1),
    GAME_ROW("Table100Index", Table100Index, 1), GAME_ROW("Table3Index", Table3Index, 1),
    {"PXS", CoreKind::Section, 0, 0},
    GAME_ROW("Count", PXSCount, 1), GAME_ROW("Unallocated", UnallocatedChunks, PXSChunkCount),
    {"MassMovers", CoreKind::Section, 0, 0},
    GAME_ROW("Count", MoverCount, 1), GAME_ROW("CreatePosition", MoverCreatePosition, 1),
    {"Objects", CoreKind::Section, 0, 0},
    GAME_ROW("NextNumber", NextObjectNumber, 1),
    {nullptr, CoreKind::End, 0, 0},
};
// clang-format on

#undef GAME_ROW

// The values kept as they are, each with its place in the round: one list serves saving and
// loading alike.
template <typename Record, typename Game, typename Copy>
void ForEachPlainValue(Record& record, Game& game, Copy copy) {
  // The callback decides the direction, and the template lets the record or the game be const, so
  // Capture copies live into saved and Restore copies saved into live over the same pairs.
  for (const auto& [saved, live] : {std::pair{&record.Time, &game.Time}, {&record.Frame, &game.FrameCounter},
                                    {&record.ControlTick, &game.ControlTick}, {&record.ControlRate, &game.ControlRate},
                                    {&record.SyncTick, &game.SyncTick}, {&record.SyncRate, &game.SyncRate},
                                    {&record.Tick2, &game.Tick2}, {&record.Tick3, &game.Tick3}, {&record.Tick5, &game.Tick5},
                                    {&record.Tick10, &game.Tick10}, {&record.Tick35, &game.Tick35},
                                    {&record.Tick255, &game.Tick255}, {&record.Tick500, &game.Tick500},
                                    {&record.Tick1000, &game.Tick1000},
                                    {&record.StartupPlayerCount, &game.StartupPlayerCount}})
    copy(*saved, *live);
  auto& weather = game.Weather;
  // The landscape's four open flags ride in this list beside the weather values, since each braced
  // list only needs its pairs to share one pointer type.
  for (const auto& [saved, live] :
       {std::pair{&record.Season, &weather.Season}, {&record.YearSpeed, &weather.YearSpeed},
        {&record.SeasonDelay, &weather.SeasonDelay}, {&record.Wind, &weather.Wind}, {&record.TargetWind, &weather.TargetWind},
        {&record.Temperature, &weather.Temperature}, {&record.TemperatureRange, &weather.TemperatureRange},
        {&record.Climate, &weather.Climate}, {&record.MeteoriteLevel, &weather.MeteoriteLevel},
        {&record.VolcanoLevel, &weather.VolcanoLevel}, {&record.EarthquakeLevel, &weather.EarthquakeLevel},
        {&record.LightningLevel, &weather.LightningLevel}, {&record.LeftOpen, &game.Landscape.LeftOpen},
        {&record.RightOpen, &game.Landscape.RightOpen}, {&record.TopOpen, &game.Landscape.TopOpen},
        {&record.BottomOpen, &game.Landscape.BottomOpen}})
    copy(*saved, *live);
  // Each braced list deduces a single pair type, so these values are copied one at a time and need
  // not share the pointer type of the lists above.
  copy(record.Go, game.Script.Go);
  copy(record.Counter, game.Script.Counter);
  copy(record.Gravity, game.Landscape.Gravity);
}

// The record starts zeroed, which matters for the UnallocatedChunks entries no chunk fills: they
// must read 0 so Restore skips them.
GameTextRecord Capture(const Q7Game& game) {
  GameTextRecord record{};
  ForEachPlainValue(record, game, [](std::int32_t& saved, const auto& live) { saved = live; });
  const Q7Landscape& landscape = game.Landscape;
  record.ScanX = landscape.ScanX;
  // The bool becomes 0 or 1, and Restore treats any nonzero value as true.
  record.ScanComplete = landscape.ScanComplete ? 1 : 0;
  std::copy(landscape.ScanCount.begin(), landscape.ScanCount.end(), record.ScanCount);
  std::copy(landscape.MaterialCount.begin(), landscape.MaterialCount.end(), record.MaterialCount);
  std::copy(landscape.DigCount.begin(), landscape.DigCount.end(), record.DigCount);
  const Q7Random& random = game.Generator;
  record.RandomSeed = game.RandomSeed;
  record.RandomState = static_cast<std::int32_t>(random.State);
  record.RandomCount = random.Count;
  record.Table100Index = random.Table100Index;
  record.Table3Index = random.Table3Index;
  record.PXSCount = game.PXS.Count;
  // Chunk numbers + 1, so 0 can stand for none.
  std::size_t listed = 0;
  // Free chunks 0 and 3 are listed as 1 and 4; the rest of the array stays 0.
  for (const int chunk : game.PXS.UnallocatedChunks()) record.UnallocatedChunks[listed++] = chunk + 1;
  record.MoverCount = game.MassMovers.Count;
  record.MoverCreatePosition = game.MassMovers.CreatePosition;
  record.NextObjectNumber = game.Objects.NextNumber;
  // Objects by the numbers "Objects.txt" names them by.
  const Q7ObjectEnumeration numbers(game.Objects);
  // Each global passes through SavedValue, so a global holding an object is written by its saved
  // number; Restore maps it back with LoadedObjectValue.
  for (int i = 0; i < ScriptGlobalCount; ++i) record.Globals[i] = numbers.SavedValue(game.Script.Globals[i]);
  return record;
}

// Values here may come from a file, so they are bounded as they are copied in: negative counts
// become 0 and indices are clamped into their tables.
void Restore(const GameTextRecord& record, Q7Game& game) {
  ForEachPlainValue(record, game, [](const std::int32_t& saved, auto& live) { live = saved; });
  Q7Landscape& landscape = game.Landscape;
  // Values from a file: the scan column must lie on the map.
  landscape.ScanX = record.ScanX >= 0 && record.ScanX < landscape.Width ? record.ScanX : 0;
  landscape.ScanComplete = record.ScanComplete != 0;
  const auto restoreCounts = [](const std::int32_t* saved, MaterialCounts& counts) {
    // A negative saved count becomes 0; `saved` is read for as many entries as `counts` holds.
    for (std::size_t m = 0; m < counts.size(); ++m) counts[m] = std::max(saved[m], 0);
  };
  restoreCounts(record.ScanCount, landscape.ScanCount);
  restoreCounts(record.MaterialCount, landscape.MaterialCount);
  restoreCounts(record.DigCount, landscape.DigCount);
  // A file without the generator's state (an older one) keeps the round's own: any real state has
  // counted the thousand draws that fill the tables.
  if (record.RandomCount != 0) {
    game.RandomSeed = record.RandomSeed;
    Q7Random& random = game.Generator;
    // InitRandom runs first, with the saved seed, so the tables it fills match that seed; the
    // saved state, count and indices then overwrite it to put the generator where the saved one
    // stood.
    random.InitRandom(static_cast<std::uint32_t>(record.RandomSeed));
    random.State = static_cast<std::uint32_t>(record.RandomState);
    random.Count = record.RandomCount;
    // A saved index of -3 becomes 0, and one at or past RandomTableSize becomes RandomTableSize -
    // 1.
    random.Table100Index = std::clamp(record.Table100Index, 0, RandomTableSize - 1);
    random.Table3Index = std::clamp(record.Table3Index, 0, RandomTableSize - 1);
  }
  game.PXS.Count = std::max(record.PXSCount, 0);
  std::vector<int> unallocated;
  // Entries 1 and 4 give chunks 0 and 3; zero entries list nothing.
  for (const std::int32_t chunk : record.UnallocatedChunks)
    if (chunk > 0) unallocated.push_back(chunk - 1);
  game.PXS.ReleaseChunks(unallocated);
  game.MassMovers.Count = std::max(record.MoverCount, 0);
  game.MassMovers.CreatePosition = std::clamp(record.MoverCreatePosition, 0, MassMoverCapacity - 1);
  // The larger of the saved and the live counter is kept, so the counter never goes back below a
  // number the live round has already reached.
  game.Objects.NextNumber = std::max(record.NextObjectNumber, game.Objects.NextNumber);
  for (int i = 0; i < ScriptGlobalCount; ++i)
    game.Script.Globals[i] = LoadedObjectValue(game.Objects, record.Globals[i]);
}

// The defaults are a fresh Q7Game captured once, on the first call; the local static keeps that
// record for every later call, and both WriteCore and CompileGameText compare against it.
const GameTextRecord& Defaults() {
  static const GameTextRecord defaults = [] {
    const auto fresh = std::make_unique<Q7Game>();
    return Capture(*fresh);
  }();
  return defaults;
}

// "[MassMoverSlots]": the slots of the movers, comma-separated in rising order (too many for a
// core line).
std::string MoverSlotsText(const Q7MassMoverSet& movers) {
  std::string text;
  // Slots 3, 7 and 12 give "3,7,12"; with no active slots the text is empty, and WriteGameText
  // leaves the section out.
  for (const int slot : movers.ActiveSlots()) text += (text.empty() ? "" : ",") + std::to_string(slot);
  return text;
}

// Returns no slots when the header or its "Slots=" key is missing, or when the value holds
// anything but digits and single commas: "3,7" gives {3,7}, "3," gives {3}, "3,,7" and "3,x" give
// none.
std::vector<int> ParseMoverSlots(std::string_view text) {
  std::vector<int> slots;
  const std::string_view header = "[MassMoverSlots]";
  std::size_t at = text.find(header);
  if (at == std::string_view::npos) return slots;
  // The key is searched for anywhere after the header, not only within that section.
  at = text.find("Slots=", at + header.size());
  if (at == std::string_view::npos) return slots;
  // Skips the six characters of "Slots=".
  at += 6;
  long long value = -1;
  for (; at < text.size() && text[at] != '\r' && text[at] != '\n'; ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      // Each number stops growing at MassMoverCapacity, so a long run of digits stays within range
      // instead of overflowing.
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), static_cast<long long>(MassMoverCapacity));
    } else if (c == ',' && value >= 0) {
      slots.push_back(static_cast<int>(value));
      value = -1;
    } else {
      return {};  // not a list of numbers: ignored
    }
    // A list longer than MassMoverCapacity is rejected whole.
    if (slots.size() > static_cast<std::size_t>(MassMoverCapacity)) return {};
  }
  if (value >= 0) slots.push_back(static_cast<int>(value));
  return slots;
}

// The values of the "Key1=", "Key2=" … lines of one section, in the order of their numbers up to
// the first one missing (the first line of a key counts). The section is read once: a file may
// hold any number of lines.
std::vector<std::string> NumberedValues(std::string_view text, std::string_view section, std::string_view keyPrefix) {
  std::vector<std::string> values;
  const std::string header = "[" + std::string(section) + "]";
  std::size_t line = text.find(header);
  if (line == std::string_view::npos) return values;
  line += header.size();
  std::unordered_map<std::string, std::string> byKey;
  // The section ends at the first line starting with '[', or at the end of the text.
  while (line < text.size() && text[line] != '[') {
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(line, end - line);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    // A line counts only if it starts with the prefix and holds an '='; lines such as "ItemX=" are
    // stored but never looked up.
    if (const std::size_t equals = content.find('='); content.substr(0, keyPrefix.size()) == keyPrefix && equals != std::string_view::npos)
      byKey.try_emplace(std::string(content.substr(0, equals)), content.substr(equals + 1));
    line = end + 1;
  }
  // With Item1, Item2 and Item4 present, only the first two values are returned, because Item3 is
  // missing.
  for (std::size_t number = 1;; ++number) {
    const auto found = byKey.find(std::string(keyPrefix) + std::to_string(number));
    if (found == byKey.end()) return values;
    values.push_back(std::move(found->second));
  }
}

// Joins the numbered values in order through AddToSemicolonList.
std::string SectionList(std::string_view text, std::string_view section, std::string_view keyPrefix) {
  std::string list;
  for (const std::string& value : NumberedValues(text, section, keyPrefix)) AddToSemicolonList(list, value);
  return list;
}

}  // namespace

// Writes the core sections first, through WriteCore against the defaults, so keys equal to a fresh
// round's value are left out; then the file lists and the optional sections, each in CRLF lines.
std::string WriteGameText(const Q7Game& game) {
  const GameTextRecord record = Capture(game);
  std::string text;
  WriteCore(GameTextTable, &record, &Defaults(), text);
  const auto section = [&](const char* name) {
    // Every section header after the first is preceded by a blank line.
    if (!text.empty()) text += "\r\n";
    text += "[";
    text += name;
    text += "]\r\n";
  };
  section("PlayerFiles");
  int number = 1;
  // Players are numbered from 1 without gaps, matching how NumberedValues reads them back.
  for (const Q7Player& player : game.Players.Players)
    text += "Player" + std::to_string(number++) + "=" + player.Filename + "\r\n";
  section("DefinitionFiles");
  number = 1;
  // Entries are trimmed of spaces, and empty ones are skipped without using up a number, since
  // reading stops at the first missing number.
  for (std::string_view file : SplitSemicolonList(game.DefinitionFilenames)) {
    while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
    while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
    if (file.empty()) continue;
    text += "Definition" + std::to_string(number++) + "=" + Config.TruncateExePath(file) + "\r\n";
  }
  if (const std::string queue = game.Control.WriteQueue(); !queue.empty()) {
    section("ControlQueue");
    text += queue;
  }
  // A count of 0 is not written; CompileGameText reads a missing digest as 0.
  if (game.Control.Executed != 0) {
    // The control items executed so far, as the digest counts them.
    section("ControlDigest");
    char hex[17];
    // Sixteen zero-padded hex digits: 255 is written as "00000000000000ff", and CompileGameText
    // reads it back with strtoull in base 16.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(game.Control.Executed));
    text += "Executed1=" + std::string(hex) + "\r\n";
  }
  if (const std::string texts = game.Script.Texts.Write(); !texts.empty()) {
    section("ScriptTexts");
    text += texts;
  }
  if (const std::string slots = MoverSlotsText(game.MassMovers); !slots.empty()) {
    section("MassMoverSlots");
    text += "Slots=" + slots + "\r\n";
  }
  if (const std::string players = game.Players.WriteSections(); !players.empty()) {
    text += "\r\n";
    text += players;
  }
  return text;
}

// An empty text leaves the round untouched. Otherwise the core values are restored first, then the
// control queue, the digest count, the script texts and the mover slots.
void CompileGameText(Q7Game& game, std::string_view text) {
  if (text.empty()) return;
  // A key the text does not have stands for its default, whatever the round holds now: values
  // equal to the defaults are not written.
  GameTextRecord record = Defaults();
  CompileCore(GameTextTable, text, &record);
  Restore(record, game);
  game.Control.ReadQueue(NumberedValues(text, "ControlQueue", "Item"));
  const std::vector<std::string> executed = NumberedValues(text, "ControlDigest", "Executed");
  // When the digest section is missing, the count becomes 0.
  game.Control.Executed = executed.empty() ? 0 : std::strtoull(executed.front().c_str(), nullptr, 16);
  if (!game.Script.Texts.Read(NumberedValues(text, "ScriptTexts", "Text")))
    Log("Game.txt: a script text could not be read; it stays empty.");
  // Slots are applied only when a list was parsed; when Relocate refuses them, only a log line
  // follows.
  if (const std::vector<int> slots = ParseMoverSlots(text); !slots.empty() && !game.MassMovers.Relocate(slots))
    Log("Game.txt: the mover slots do not fit the movers; they keep the saved order.");
}

// Both return the numbered values of their section as a ';'-separated list, empty when the section
// is missing.
std::string SavedPlayerFiles(std::string_view text) { return SectionList(text, "PlayerFiles", "Player"); }
std::string SavedDefinitionFiles(std::string_view text) { return SectionList(text, "DefinitionFiles", "Definition"); }
