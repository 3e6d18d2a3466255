// game_text.cpp -- writing and compiling "Game.txt".
#include "engine/game/game_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/config/config.h"
#include "common/textcore/text_core.h"
#include "engine/game/command_line.h"
#include "engine/game/game.h"

namespace {

// The values of the named sections, gathered from their subsystems.
struct GameTextRecord {
  std::int32_t Time, Frame, ControlTick, ControlRate, SyncTick, SyncRate;
  std::int32_t Tick2, Tick3, Tick5, Tick10, Tick35, Tick255, Tick500, Tick1000, StartupPlayerCount;
  std::int32_t Go, Counter, Globals[ScriptGlobalCount];
  std::int32_t Season, YearSpeed, SeasonDelay, Wind, TargetWind, Temperature, TemperatureRange, Climate;
  std::int32_t MeteoriteLevel, VolcanoLevel, EarthquakeLevel, LightningLevel;
  std::int32_t ScanX, LeftOpen, RightOpen, TopOpen, BottomOpen, Gravity;
};

#define GAME_ROW(name, field, size) {name, CoreKind::IntArray, offsetof(GameTextRecord, field), size}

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
    {nullptr, CoreKind::End, 0, 0},
};

#undef GAME_ROW

GameTextRecord Capture(const Q7Game& game) {
  GameTextRecord record{};
  record.Time = game.Time;
  record.Frame = game.FrameCounter;
  record.ControlTick = game.ControlTick;
  record.ControlRate = game.ControlRate;
  record.SyncTick = game.SyncTick;
  record.SyncRate = game.SyncRate;
  record.Tick2 = game.Tick2;
  record.Tick3 = game.Tick3;
  record.Tick5 = game.Tick5;
  record.Tick10 = game.Tick10;
  record.Tick35 = game.Tick35;
  record.Tick255 = game.Tick255;
  record.Tick500 = game.Tick500;
  record.Tick1000 = game.Tick1000;
  record.StartupPlayerCount = game.StartupPlayerCount;
  record.Go = game.Script.Go;
  record.Counter = game.Script.Counter;
  std::memcpy(record.Globals, game.Script.Globals, sizeof record.Globals);
  const Q7Weather& weather = game.Weather;
  record.Season = weather.Season;
  record.YearSpeed = weather.YearSpeed;
  record.SeasonDelay = weather.SeasonDelay;
  record.Wind = weather.Wind;
  record.TargetWind = weather.TargetWind;
  record.Temperature = weather.Temperature;
  record.TemperatureRange = weather.TemperatureRange;
  record.Climate = weather.Climate;
  record.MeteoriteLevel = weather.MeteoriteLevel;
  record.VolcanoLevel = weather.VolcanoLevel;
  record.EarthquakeLevel = weather.EarthquakeLevel;
  record.LightningLevel = weather.LightningLevel;
  const Q7Landscape& landscape = game.Landscape;
  record.ScanX = landscape.ScanX;
  record.LeftOpen = landscape.LeftOpen;
  record.RightOpen = landscape.RightOpen;
  record.TopOpen = landscape.TopOpen;
  record.BottomOpen = landscape.BottomOpen;
  record.Gravity = landscape.Gravity;
  return record;
}

void Restore(const GameTextRecord& record, Q7Game& game) {
  game.Time = record.Time;
  game.FrameCounter = record.Frame;
  game.ControlTick = record.ControlTick;
  game.ControlRate = record.ControlRate;
  game.SyncTick = record.SyncTick;
  game.SyncRate = record.SyncRate;
  game.Tick2 = record.Tick2;
  game.Tick3 = record.Tick3;
  game.Tick5 = record.Tick5;
  game.Tick10 = record.Tick10;
  game.Tick35 = record.Tick35;
  game.Tick255 = record.Tick255;
  game.Tick500 = record.Tick500;
  game.Tick1000 = record.Tick1000;
  game.StartupPlayerCount = record.StartupPlayerCount;
  game.Script.Go = record.Go;
  game.Script.Counter = record.Counter;
  std::memcpy(game.Script.Globals, record.Globals, sizeof record.Globals);
  Q7Weather& weather = game.Weather;
  weather.Season = record.Season;
  weather.YearSpeed = record.YearSpeed;
  weather.SeasonDelay = record.SeasonDelay;
  weather.Wind = record.Wind;
  weather.TargetWind = record.TargetWind;
  weather.Temperature = record.Temperature;
  weather.TemperatureRange = record.TemperatureRange;
  weather.Climate = record.Climate;
  weather.MeteoriteLevel = record.MeteoriteLevel;
  weather.VolcanoLevel = record.VolcanoLevel;
  weather.EarthquakeLevel = record.EarthquakeLevel;
  weather.LightningLevel = record.LightningLevel;
  Q7Landscape& landscape = game.Landscape;
  landscape.ScanX = record.ScanX;
  landscape.LeftOpen = record.LeftOpen;
  landscape.RightOpen = record.RightOpen;
  landscape.TopOpen = record.TopOpen;
  landscape.BottomOpen = record.BottomOpen;
  landscape.Gravity = record.Gravity;
}

const GameTextRecord& Defaults() {
  static const GameTextRecord defaults = Capture(Q7Game());
  return defaults;
}

// The values of "Key%i=" lines of one section, in the order of their numbers.
std::string SectionList(std::string_view text, std::string_view section, std::string_view keyPrefix) {
  std::string list;
  const std::string header = "[" + std::string(section) + "]";
  std::size_t at = text.find(header);
  if (at == std::string_view::npos) return list;
  at += header.size();
  for (int number = 1;; ++number) {
    const std::string key = std::string(keyPrefix) + std::to_string(number) + "=";
    std::size_t line = at;
    std::string value;
    bool found = false;
    while (line < text.size() && text[line] != '[') {
      std::size_t end = text.find('\n', line);
      if (end == std::string_view::npos) end = text.size();
      std::string_view content = text.substr(line, end - line);
      if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
      if (content.substr(0, key.size()) == key) {
        value = std::string(content.substr(key.size()));
        found = true;
        break;
      }
      line = end + 1;
    }
    if (!found) break;
    AddToSemicolonList(list, value);
  }
  return list;
}

}  // namespace

std::string WriteGameText(const Q7Game& game) {
  const GameTextRecord record = Capture(game);
  std::string text;
  WriteCore(GameTextTable, &record, &Defaults(), text);
  const auto section = [&](const char* name) {
    if (!text.empty()) text += "\r\n";
    text += "[";
    text += name;
    text += "]\r\n";
  };
  section("PlayerFiles");
  int number = 1;
  for (const Q7Player& player : game.Players.Players)
    text += "Player" + std::to_string(number++) + "=" + player.Filename + "\r\n";
  section("DefinitionFiles");
  number = 1;
  for (std::string_view file : SplitSemicolonList(game.DefinitionFilenames)) {
    while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
    while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
    if (file.empty()) continue;
    text += "Definition" + std::to_string(number++) + "=" + Config.TruncateExePath(file) + "\r\n";
  }
  // The players' own sections follow once players have run-time state.
  return text;
}

void CompileGameText(Q7Game& game, std::string_view text) {
  if (text.empty()) return;
  GameTextRecord record = Capture(game);
  CompileCore(GameTextTable, text, &record);
  Restore(record, game);
}

std::string SavedPlayerFiles(std::string_view text) { return SectionList(text, "PlayerFiles", "Player"); }
std::string SavedDefinitionFiles(std::string_view text) { return SectionList(text, "DefinitionFiles", "Definition"); }
