// scenario_core.cpp -- the scenario core: its description table, defaults and operations.
#include "common/scenario/scenario_core.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/definition/def_list.h"
#include "common/group/group.h"
#include "common/os/charset.h"

// Nested member designators in offsetof are what the table is made of.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

const CoreRow ScenarioCoreTable[] = {
    {"Head", CoreKind::Section, 0, 0},
    {"Icon", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.Icon), 1},
    {"Title", CoreKind::Text, offsetof(Q7ScenarioCore, Head.Title), 512},
    {"Version", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.Version), 3},
    {"RoundOptions", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.RoundOptions), 1},
    {"MaxPlayer", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.MaxPlayer), 1},
    {"SaveGame", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.SaveGame), 1},
    {"NoInitialize", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.NoInitialize), 1},
    {"NetworkGame", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.NetworkGame), 1},
    {"NetworkReference", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.NetworkReference), 1},
    {"NetworkLobby", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.NetworkLobby), 1},
    {"NetworkHostName", CoreKind::Text, offsetof(Q7ScenarioCore, Head.NetworkHostName), 512},
    {"NetworkHostAddress", CoreKind::Text, offsetof(Q7ScenarioCore, Head.NetworkHostAddress), 512},
    {"NetworkFilename", CoreKind::Text, offsetof(Q7ScenarioCore, Head.NetworkFilename), 512},
    {"NetworkFileCreation", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.NetworkFileCreation), 1},
    {"RestartOnGameOver", CoreKind::IntArray, offsetof(Q7ScenarioCore, Head.RestartOnGameOver), 1},
    {"Definitions", CoreKind::Section, 0, 0},
    {"LocalOnly", CoreKind::IntArray, offsetof(Q7ScenarioCore, Definitions.LocalOnly), 1},
    {"Definition1", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[0]), 260},
    {"Definition2", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[1]), 260},
    {"Definition3", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[2]), 260},
    {"Definition4", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[3]), 260},
    {"Definition5", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[4]), 260},
    {"Definition6", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[5]), 260},
    {"Definition7", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[6]), 260},
    {"Definition8", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[7]), 260},
    {"Definition9", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[8]), 260},
    {"Definition10", CoreKind::Text, offsetof(Q7ScenarioCore, Definitions.Definition[9]), 260},
    {"Game", CoreKind::Section, 0, 0},
    {"Mode", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.Mode), 1},
    {"Elimination", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.Elimination), 1},
    {"CooperativeGoal", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.CooperativeGoal), 1},
    {"CreateObjects", CoreKind::IdList, offsetof(Q7ScenarioCore, Game.CreateObjects), 0},
    {"ClearObjects", CoreKind::IdList, offsetof(Q7ScenarioCore, Game.ClearObjects), 0},
    {"ClearMaterials", CoreKind::NameList, offsetof(Q7ScenarioCore, Game.ClearMaterials), 0},
    {"ValueGain", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.ValueGain), 1},
    {"EnableRemoveFlag", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.EnableRemoveFlag), 1},
    {"EnableSurrender", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.EnableSurrender), 1},
    {"ShareCooperativeScore", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.ShareCooperativeScore), 1},
    {"RemoveEliminatedCrew", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.RemoveEliminatedCrew), 1},
    {"StructNeedMaterial", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.StructNeedMaterial), 1},
    {"StructNeedEnergy", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.StructNeedEnergy), 1},
    {"StructSnowIn", CoreKind::IntArray, offsetof(Q7ScenarioCore, Game.StructSnowIn), 1},
    {"Player1", CoreKind::Section, 0, 0},
    {"StandardCrew", CoreKind::IdArray, offsetof(Q7ScenarioCore, Player[0].StandardCrew), 1},
    {"Vexils", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[0].Vexils.Std), 2},
    {"Wealth", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[0].Wealth.Std), 2},
    {"Position", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[0].Position), 2},
    {"EnforcePosition", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[0].EnforcePosition), 1},
    {"Crew", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Crew), 0},
    {"Buildings", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Buildings), 0},
    {"Vehicles", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Vehicles), 0},
    {"Material", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Material), 0},
    {"Knowledge", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Knowledge), 0},
    {"HomeBaseMaterial", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].HomeBaseMaterial), 0},
    {"HomeBaseProduction", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].HomeBaseProduction), 0},
    {"Magic", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[0].Magic), 0},
    {"Player2", CoreKind::Section, 0, 0},
    {"StandardCrew", CoreKind::IdArray, offsetof(Q7ScenarioCore, Player[1].StandardCrew), 1},
    {"Vexils", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[1].Vexils.Std), 2},
    {"Wealth", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[1].Wealth.Std), 2},
    {"Position", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[1].Position), 2},
    {"EnforcePosition", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[1].EnforcePosition), 1},
    {"Crew", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Crew), 0},
    {"Buildings", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Buildings), 0},
    {"Vehicles", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Vehicles), 0},
    {"Material", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Material), 0},
    {"Knowledge", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Knowledge), 0},
    {"HomeBaseMaterial", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].HomeBaseMaterial), 0},
    {"HomeBaseProduction", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].HomeBaseProduction), 0},
    {"Magic", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[1].Magic), 0},
    {"Player3", CoreKind::Section, 0, 0},
    {"StandardCrew", CoreKind::IdArray, offsetof(Q7ScenarioCore, Player[2].StandardCrew), 1},
    {"Vexils", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[2].Vexils.Std), 2},
    {"Wealth", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[2].Wealth.Std), 2},
    {"EnforcePosition", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[2].EnforcePosition), 1},
    {"Position", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[2].Position), 2},
    {"Crew", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Crew), 0},
    {"Buildings", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Buildings), 0},
    {"Vehicles", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Vehicles), 0},
    {"Material", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Material), 0},
    {"Knowledge", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Knowledge), 0},
    {"HomeBaseMaterial", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].HomeBaseMaterial), 0},
    {"HomeBaseProduction", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].HomeBaseProduction), 0},
    {"Magic", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[2].Magic), 0},
    {"Player4", CoreKind::Section, 0, 0},
    {"StandardCrew", CoreKind::IdArray, offsetof(Q7ScenarioCore, Player[3].StandardCrew), 1},
    {"Vexils", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[3].Vexils.Std), 2},
    {"Wealth", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[3].Wealth.Std), 2},
    {"Position", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[3].Position), 2},
    {"EnforcePosition", CoreKind::IntArray, offsetof(Q7ScenarioCore, Player[3].EnforcePosition), 1},
    {"Crew", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Crew), 0},
    {"Buildings", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Buildings), 0},
    {"Vehicles", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Vehicles), 0},
    {"Material", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Material), 0},
    {"Knowledge", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Knowledge), 0},
    {"HomeBaseMaterial", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].HomeBaseMaterial), 0},
    {"HomeBaseProduction", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].HomeBaseProduction), 0},
    {"Magic", CoreKind::IdList, offsetof(Q7ScenarioCore, Player[3].Magic), 0},
    {"Landscape", CoreKind::Section, 0, 0},
    {"ExactLandscape", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.ExactLandscape), 1},
    {"StaticLandscape", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.StaticLandscape), 1},
    {"Vegetation", CoreKind::IdList, offsetof(Q7ScenarioCore, Landscape.Vegetation), 0},
    {"VegetationLevel", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.VegetationLevel.Std), 2},
    {"InEarth", CoreKind::IdList, offsetof(Q7ScenarioCore, Landscape.InEarth), 0},
    {"InEarthLevel", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.InEarthLevel.Std), 2},
    {"Sky", CoreKind::Text, offsetof(Q7ScenarioCore, Landscape.Sky), 100},
    {"SkyFade", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.SkyFade), 6},
    {"NoSky", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.NoSky), 1},
    {"BottomOpen", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.BottomOpen), 1},
    {"TopOpen", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.TopOpen), 1},
    {"LeftOpen", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.LeftOpen), 1},
    {"RightOpen", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.RightOpen), 1},
    {"AutoScanSideOpen", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.AutoScanSideOpen), 1},
    {"MapWidth", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.MapWidth.Std), 2},
    {"MapHeight", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.MapHeight.Std), 2},
    {"MapZoom", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.MapZoom.Std), 2},
    {"Amplitude", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.Amplitude.Std), 2},
    {"Phase", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.Phase.Std), 2},
    {"Period", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.Period.Std), 2},
    {"Random", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.Random.Std), 2},
    {"Liquid", CoreKind::Text, offsetof(Q7ScenarioCore, Landscape.Liquid), 31},
    {"LiquidLevel", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.LiquidLevel.Std), 2},
    {"MapPlayerExtend", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.MapPlayerExtend), 1},
    {"Layers", CoreKind::NameList, offsetof(Q7ScenarioCore, Landscape.Layers), 0},
    {"Gravity", CoreKind::IntArray, offsetof(Q7ScenarioCore, Landscape.Gravity.Std), 2},
    {"Animals", CoreKind::Section, 0, 0},
    {"Animal", CoreKind::IdList, offsetof(Q7ScenarioCore, Animals.Animal), 0},
    {"Nest", CoreKind::IdList, offsetof(Q7ScenarioCore, Animals.Nest), 0},
    {"Weather", CoreKind::Section, 0, 0},
    {"Climate", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.Climate.Std), 2},
    {"StartSeason", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.StartSeason.Std), 2},
    {"YearSpeed", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.YearSpeed.Std), 2},
    {"Rain", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.Rain.Std), 2},
    {"Wind", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.Wind.Std), 2},
    {"Lightning", CoreKind::IntArray, offsetof(Q7ScenarioCore, Weather.Lightning.Std), 2},
    {"Precipitation", CoreKind::Text, offsetof(Q7ScenarioCore, Weather.Precipitation), 15},
    {"Disasters", CoreKind::Section, 0, 0},
    {"Meteorite", CoreKind::IntArray, offsetof(Q7ScenarioCore, Disasters.Meteorite.Std), 2},
    {"Volcano", CoreKind::IntArray, offsetof(Q7ScenarioCore, Disasters.Volcano.Std), 2},
    {"Earthquake", CoreKind::IntArray, offsetof(Q7ScenarioCore, Disasters.Earthquake.Std), 2},
    {nullptr, CoreKind::End, 0, 0},
};

namespace {

// Copies at most size − 1 characters and always writes a NUL into the last byte, so a text longer
// than the field is cut rather than left unterminated; strncpy zero-fills any bytes between the
// copied text and that last byte.
void SetText(char* field, std::size_t size, const char* text) {
  std::strncpy(field, text, size - 1);
  field[size - 1] = '\0';
}

// A weighted average: each rating v with weight w adds trunc(v × w) and trunc(w × 100).
class Rating {
 public:
  // Because weights are stored times 100, a weight of 0.2 counts as 20 hundredths and a weight of
  // 0 adds nothing to either sum.
  void Add(long long value, double weight) {
    Sum += static_cast<long long>(static_cast<double>(value) * weight);
    Weights += static_cast<long long>(weight * 100);
  }
  // Weights of 0 give 0 instead of a division by zero. Otherwise Sum × 100 / Weights is the
  // weighted mean: ratings of 50 with weights 1, 2, 1, 0.2 and 0.2 give Sum 220 and Weights 440,
  // so 220 × 100 / 440 = 50; the result is clamped to 0–100.
  int Result() const {
    if (Weights == 0) return 0;
    return static_cast<int>(std::clamp<long long>(Sum * 100 / Weights, 0, 100));
  }

 private:
  long long Sum = 0;
  long long Weights = 0;
};

// Gives where Std lies between Min and Max as a percentage, computed in 64-bit so the differences
// cannot overflow: Std 30, Min −100 and Max 100 give 130 × 100 / 200 = 65. An empty range with Max
// equal to Min rates 0 instead of dividing by zero.
int RangeRating(const RangedValue& value) {
  if (value.Max == value.Min) return 0;
  return static_cast<int>((static_cast<long long>(value.Std) - value.Min) * 100 / (static_cast<long long>(value.Max) - value.Min));
}

}  // namespace

// Resets the whole core. Everything is first cleared to zero bytes, then the nested game, player
// and list members are assigned freshly constructed values, and only the fields that should not
// start at zero are set after that.
void Q7ScenarioCore::Default() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  // Head is not reassigned as a whole, so its fields other than these four stay at the zero from
  // the memset.
  Head.Icon = 18;
  SetText(Head.Title, sizeof Head.Title, "Default Title");
  Head.RoundOptions = 1;
  Head.MaxPlayer = 4;
  // The game section is value-initialised as a whole, then its three lists get fresh
  // default-constructed values and five rule flags are set to 1.
  Game = ScenarioGame{};
  Game.CreateObjects = Q7IDList();
  Game.ClearObjects = Q7IDList();
  Game.ClearMaterials = Q7NameList();
  Game.Elimination = 1;
  Game.EnableSurrender = 1;
  Game.ShareCooperativeScore = 1;
  Game.RemoveEliminatedCrew = 1;
  Game.StructNeedEnergy = 1;
  // Every player slot gets the same defaults, including Position −1, −1 and eight freshly
  // constructed id lists.
  for (ScenarioPlayer& player : Player) {
    player = ScenarioPlayer{};
    player.Vexils = MakeRanged(1, 0, 1, 10);
    player.Wealth = MakeRanged(0, 0, 0, 250);
    player.Position[0] = player.Position[1] = -1;
    for (Q7IDList* list : {&player.Crew, &player.Buildings, &player.Vehicles, &player.Material, &player.Knowledge,
                           &player.HomeBaseMaterial, &player.HomeBaseProduction, &player.Magic})
      *list = Q7IDList();
  }
  // The remaining sections are set member by member rather than reassigned whole, so their members
  // not named here keep the zero from the memset.
  Landscape.Vegetation = Q7IDList();
  Landscape.InEarth = Q7IDList();
  Landscape.Layers = Q7NameList();
  Landscape.VegetationLevel = MakeRanged(50, 30, 0, 100);
  Landscape.InEarthLevel = MakeRanged(50, 0, 0, 100);
  Landscape.TopOpen = 1;
  Landscape.AutoScanSideOpen = 1;
  Landscape.MapWidth = MakeRanged(100, 0, 64, 250);
  Landscape.MapHeight = MakeRanged(50, 0, 40, 250);
  Landscape.MapZoom = MakeRanged(10, 0, 5, 15);
  Landscape.Amplitude = MakeRanged(0, 0, 0, 100);
  Landscape.Phase = MakeRanged(50, 0, 0, 100);
  Landscape.Period = MakeRanged(15, 0, 0, 100);
  Landscape.Random = MakeRanged(0, 0, 0, 100);
  // Liquid and Precipitation default to the text "Water", cut by SetText to their field sizes.
  SetText(Landscape.Liquid, sizeof Landscape.Liquid, "Water");
  Landscape.LiquidLevel = MakeRanged(0, 0, 0, 100);
  Landscape.Gravity = MakeRanged(100, 0, 10, 200);
  Animals.Animal = Q7IDList();
  Animals.Nest = Q7IDList();
  Weather.Climate = MakeRanged(50, 10, 0, 100);
  Weather.StartSeason = MakeRanged(50, 50, 0, 100);
  Weather.YearSpeed = MakeRanged(50, 0, 0, 100);
  Weather.Rain = MakeRanged(0, 0, 0, 100);
  Weather.Wind = MakeRanged(0, 70, -100, 100);
  Weather.Lightning = MakeRanged(0, 0, 0, 100);
  SetText(Weather.Precipitation, sizeof Weather.Precipitation, "Water");
  Disasters.Meteorite = MakeRanged(0, 0, 0, 100);
  Disasters.Volcano = MakeRanged(0, 0, 0, 100);
  Disasters.Earthquake = MakeRanged(0, 0, 0, 100);
}

// Compile does not call Default itself; callers that want a clean core, as Load does, reset it
// first.
void Q7ScenarioCore::Compile(std::string_view text) { CompileCore(ScenarioCoreTable, text, this); }

std::string Q7ScenarioCore::Write() const {
  // A default-constructed core is handed to WriteCoreText together with this one, and both are
  // read through the same table of offsets.
  const Q7ScenarioCore defaults;
  return WriteCoreText(ScenarioCoreTable, this, &defaults);
}

bool Q7ScenarioCore::Load(Q7Group& group) {
  std::string text;
  // A group without a Scenario.txt entry gives false and leaves the core untouched.
  if (!group.LoadEntryString("Scenario.txt", text)) return false;
  // Default runs before Compile, so the compiled text is applied over a fully reset core.
  Default();
  Compile(text);
  return true;
}

bool Q7ScenarioCore::Save(Q7Group& group) const {
  const std::string text = Write();
  // The written text is copied byte for byte into the Scenario.txt entry, and AddMemory's result
  // is passed on.
  return group.AddMemory("Scenario.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false);
}

// Width and height are each evaluated from their ranged value with the caller's random source,
// width being drawn before height.
void Q7ScenarioCore::GetMapSize(int players, Q7Random& random, std::int32_t& width, std::int32_t& height) const {
  width = Landscape.MapWidth.Evaluate(random);
  height = Landscape.MapHeight.Evaluate(random);
  // With MapPlayerExtend set, the width is multiplied by the player count (at least 1) in 64-bit
  // and capped at MapWidth.Max. For example, 3 players and a width of 100 with a Max of 250 give
  // 250, and a player count of 0 counts as 1.
  if (Landscape.MapPlayerExtend)
    width = static_cast<std::int32_t>(std::min<long long>(static_cast<long long>(std::max(players, 1)) * width,
                                                          Landscape.MapWidth.Max));
}

// Builds a ';'-separated list of the named definitions with no entries that differ only in case.
// LocalOnly yields an empty list and true; otherwise the result is true only when at least one
// definition is named.
bool Q7ScenarioCore::GetDefinitionList(std::string& list) const {
  list.clear();
  if (Definitions.LocalOnly) return true;
  bool any = false;
  for (const auto& definition : Definitions.Definition) {
    // An entry whose first character is NUL is skipped and does not count as named.
    if (!definition[0]) continue;
    any = true;
    bool listed = false;
    std::size_t start = 0;
    // Scans the list segment by segment. With list "Alpha;Beta" and definition "beta", the first
    // segment fails, start moves to 6, and "Beta" matches ignoring case, so it is not added again.
    // On an empty list the single empty segment never matches, and start passes the end, which
    // stops the loop.
    while (start <= list.size() && !listed) {
      std::size_t end = list.find(';', start);
      if (end == std::string::npos) end = list.size();
      listed = os::EqualNoCase(std::string_view(list).substr(start, end - start), definition);
      start = end + 1;
    }
    if (listed) continue;
    // The separator goes only between entries, never in front of the first one.
    if (!list.empty()) list += ';';
    list += definition;
  }
  // any is set by each named definition, even one skipped as a duplicate.
  return any;
}

void Q7ScenarioCore::FixLandscape(int zoom) {
  // A landscape that is already exact is left alone, so repeated calls scale positions only once.
  if (Landscape.ExactLandscape) return;
  Landscape.ExactLandscape = 1;
  Landscape.StaticLandscape = 0;
  Landscape.MapZoom = MakeRanged(1, 0, 1, 1);
  // Each coordinate of −1 or more is multiplied by zoom in 64-bit and clamped to the int32 range,
  // so 12 at zoom 8 becomes 96; coordinates below −1 are kept as they are.
  for (ScenarioPlayer& player : Player)
    for (std::int32_t& coordinate : player.Position)
      if (coordinate >= -1)
        coordinate = static_cast<std::int32_t>(std::clamp<long long>(static_cast<long long>(coordinate) * zoom, INT32_MIN, INT32_MAX));
}

// Rates how hard the scenario is on a scale of 0–100 by averaging part ratings with Rating. A null
// definition list makes every list value 0, so only the numeric fields rate. A slot outside 0 to
// ScenarioPlayerSlots − 1 rates every slot at a quarter weight each.
int Q7ScenarioCore::GetDifficulty(int slot, const Q7DefList* definitions) const {
  const auto value = [&](const Q7IDList& list) -> long long {
    return definitions ? definitions->TotalValue(list) : 0;
  };
  // Each weather part is a RangeRating, telling where the standard value sits within its range.
  Rating weather;
  weather.Add(RangeRating(Weather.Climate), 1);
  weather.Add(RangeRating(Weather.Rain), 2);
  weather.Add(RangeRating(Weather.Lightning), 1);
  // Start season and year speed weigh 0.2, so they move the weather rating far less than rain at
  // weight 2; the five weights sum to 440 hundredths.
  weather.Add(RangeRating(Weather.StartSeason), 0.2);
  weather.Add(RangeRating(Weather.YearSpeed), 0.2);

  Rating structures;
  // Each rule value times 100 is a rating. With rule values of 0 or 1 and only StructNeedEnergy
  // set, as after Default, the result is 300 × 100 / 900 = 33.
  structures.Add(Game.StructNeedMaterial * 100ll, 5);
  structures.Add(Game.StructSnowIn * 100ll, 1);
  structures.Add(Game.StructNeedEnergy * 100ll, 3);

  // The three disasters count equally.
  Rating disasters;
  disasters.Add(RangeRating(Disasters.Earthquake), 1);
  disasters.Add(RangeRating(Disasters.Meteorite), 1);
  disasters.Add(RangeRating(Disasters.Volcano), 1);

  // The animals' total value divided by 3 and clamped to 0–100: a total of 150 gives 50, and 300
  // or more gives 100.
  const long long animals = std::clamp<long long>(value(Animals.Animal) / 3, 0, 100);

  const auto slotRating = [&](const ScenarioPlayer& player) {
    // The slot's resources in one sum: wealth, 25 per vexil, the full value of buildings, vehicles
    // and material, and a tenth of the knowledge and home-base values.
    const long long s = player.Wealth.Std + 25ll * player.Vexils.Std + value(player.Buildings) +
                        value(player.Vehicles) + value(player.Material) + value(player.Knowledge) / 10 +
                        value(player.HomeBaseMaterial) / 10 + value(player.HomeBaseProduction) / 10;
    // More resources give a lower rating: a sum of 25 gives 100 − 0 = 100, 2500 gives 50, and 5000
    // or more gives 0.
    return std::clamp<long long>(100 - s * 100 / 5000, 0, 100);
  };

  Rating total;
  total.Add(0, 0);  // game rules
  total.Add(0, 0);  // landscape
  // Weather, structures, disasters and animals each weigh 1 in the total.
  total.Add(weather.Result(), 1);
  total.Add(structures.Result(), 1);
  total.Add(disasters.Result(), 1);
  total.Add(animals, 1);
  // A named slot weighs 1; otherwise each slot adds 25 hundredths of weight, so four slots
  // together weigh as much as one named slot.
  if (slot >= 0 && slot < ScenarioPlayerSlots) {
    total.Add(slotRating(Player[slot]), 1);
  } else {
    for (const ScenarioPlayer& player : Player) total.Add(slotRating(player), 0.25);
  }
  // The total is again a clamped 0–100 mean: ratings of 60, 33, 0, 0 and 100 at weight 1 give 193
  // × 100 / 500 = 38.
  return total.Result();
}
