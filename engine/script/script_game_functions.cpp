// script_game_functions.cpp -- players, commands, menus, music, messages, the round's end and the
// editor from scripts.
//
// Seams: the player runtime (wealth, knowledge, crews, cursors, views, home bases), the commands,
// the menus, assembling contents, the placement search and the editor's cursor are not part of the
// round yet. Each function checks its arguments as it will then (a player number that names no
// player gives 0 and changes nothing) and answers with the neutral result in one named place
// below, so filling a seam in does not touch the table.
#include "engine/script/script_game_functions.h"

#include <algorithm>
#include <string>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "engine/game/program_hooks.h"
#include "engine/objects/area_search.h"
#include "engine/players/player_list.h"
#include "engine/script/script_format.h"
#include "engine/script/script_object_access.h"

namespace gamefunctions {
namespace {

using namespace objectfunctions;

constexpr std::size_t ShownControls = 24;
constexpr std::int32_t WealthLimit = 10000;

const Q7Player* PlayerOf(Q7ScriptEngine& engine, std::int32_t number) {
  for (const Q7Player& player : RoundOf(engine).Players.Players)
    if (player.Number == number) return &player;
  return nullptr;
}

// The seams, each with its neutral answer.
std::int32_t PlayerRuntimeSeam(const Q7Player&) { return 0; }
std::int32_t ShowControlSeam(const Q7Player&, std::uint32_t) { return 0; }
std::int32_t WealthSeam(const Q7Player&, std::int32_t) { return 0; }
std::int32_t CommandSeam(Q7Object&) { return 1; }
std::int32_t MenuSeam(Q7Object&) { return 0; }
std::int32_t ComposeSeam(Q7Object&, Q7ID) { return 0; }

// A player function: 0 for a number that names no player, else the seam's answer.
std::int32_t ForPlayer(Q7ScriptEngine& engine, std::int32_t number) {
  const Q7Player* const player = PlayerOf(engine, number);
  return player ? PlayerRuntimeSeam(*player) : 0;
}

}  // namespace

std::uint32_t ShowControlMask(std::string_view mask) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < std::min(mask.size(), ShownControls); ++i)
    if (mask[i] != ' ' && mask[i] != '_') bits |= 1u << i;
  return bits;
}

std::int32_t OfPlayer(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) { return ForPlayer(engine, a[0]); }

std::int32_t GetPlayerName(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Q7Player* const player = PlayerOf(engine, a[0]);
  return player ? engine.MadeText(player->Core.Name) : 0;
}
std::int32_t Hostile(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return PlayerOf(engine, a[1]) ? ForPlayer(engine, a[0]) : 0;
}
std::int32_t SetWealth(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Q7Player* const player = PlayerOf(engine, a[0]);
  return player ? WealthSeam(*player, std::clamp(a[1], 0, WealthLimit)) : 0;
}
std::int32_t SetPlrShowControl(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Q7Player* const player = PlayerOf(engine, a[0]);
  return player ? ShowControlSeam(*player, ShowControlMask(engine.TextOf(a[1]))) : 0;
}
std::int32_t MakeCrewMember(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return NamedObject(engine, a[0]) ? ForPlayer(engine, a[1]) : 0;
}

std::int32_t GetBase(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Base, NoOwner);
}
std::int32_t GetMenu(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Menu, -1);
}
std::int32_t SetEntrance(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return Change(engine, call, 0, [&](Q7Object& object) { object.EntranceStatus = a[0] != 0; });
}
std::int32_t GetEntrance(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::EntranceStatus);
}
std::int32_t ComposeContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  return object ? ComposeSeam(*object, a[0]) : 0;
}
// The place is searched around the point in the caller's variables, and written back there.
std::int32_t FindConstructionSite(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  constexpr int Tolerance = 20;
  const bool indices = a[1] >= 0 && a[1] < ScriptParameterCount && a[2] >= 0 && a[2] < ScriptParameterCount;
  Q7RoundParts& round = RoundOf(engine);
  const Q7Def* const definition = round.Definitions.Find(static_cast<Q7ID>(a[0]));
  if (!indices || !definition) return 0;
  const Q7DefCore& core = definition->Core;
  int x = call.Var[a[1]], y = call.Var[a[2]];
  if (!::FindConstructionSite(round.Landscape, round.Objects, x, y, core.Width, core.Height, core.Category, Tolerance))
    return 0;
  call.Var[a[1]] = x;
  call.Var[a[2]] = y;
  return 1;
}

std::int32_t SetCommand(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  return object ? CommandSeam(*object) : 0;
}
std::int32_t GetCommand(Q7ScriptEngine&, Q7ScriptCall&, Arguments) { return 0; }
std::int32_t ActivateMenu(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  return object ? MenuSeam(*object) : 0;
}
std::int32_t CreateMenu(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  return object ? MenuSeam(*object) : 0;
}
std::int32_t AddMenuItem(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[3]);
  return object ? MenuSeam(*object) : 0;
}

std::int32_t Music(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Hooks->PlayMusic(engine.TextOf(a[0]));
  return 1;
}
std::int32_t SoundLevel(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const std::string_view name = engine.TextOf(a[0]);
  if (name.empty()) return 0;
  RoundOf(engine).Hooks->SoundLevel(name, std::clamp(a[1], 0, 100));
  return 1;
}
std::int32_t Msg(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  RoundOf(engine).Hooks->ObjectMessage(0, engine.TextOf(a[0]), 0);
  return 1;
}
std::int32_t GameOver(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments) {
  return RoundOf(engine).Ending.EndRound() ? 1 : 0;
}
// The editor's selection is this machine's own: a script never sees it (a network round would
// part ways), and the editor does not exist yet.
std::int32_t EditCursor(Q7ScriptEngine&, Q7ScriptCall&, Arguments) { return 0; }

}  // namespace gamefunctions
