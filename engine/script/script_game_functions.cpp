// script_game_functions.cpp -- players, commands, menus, music, messages, the round's end and the
// editor from scripts.
//
// A player number that names no player gives 0 and changes nothing. Seams: the commands, the menus,
// assembling contents and the editor's cursor are not part of the round yet; each answers with its
// neutral result in one named place below, so filling a seam in does not touch the table.
#include "engine/script/script_game_functions.h"

#include <algorithm>
#include <string>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"
#include "engine/objects/area_search.h"
#include "engine/players/player_list.h"
#include "engine/script/script_format.h"
#include "engine/script/script_object_access.h"

namespace gamefunctions {
namespace {

using namespace objectfunctions;

// Only the first 24 characters of a mask text count, so every bit ShowControlMask sets fits below
// bit 24 of the 32-bit mask.
constexpr std::size_t ShownControls = 24;

Q7PlayerList& PlayersOf(Q7ScriptEngine& engine) { return RoundOf(engine).Players; }
// The player list's Get answers null for a number that names no player, and every handler below
// treats that null as "give 0, change nothing".
Q7Player* PlayerOf(Q7ScriptEngine& engine, std::int32_t number) { return PlayersOf(engine).Get(number); }

// The seams, each with its neutral answer.
std::int32_t CommandSeam(Q7Object&) { return 1; }
// The menu and compose seams answer 0, so any script function routed through them reports failure
// even when its object exists; the command seam answers 1, so SetCommand reports success for any
// found object.
std::int32_t MenuSeam(Q7Object&) { return 0; }
std::int32_t ComposeSeam(Q7Object&, Q7ID) { return 0; }

// A value read from the player of the first argument; 0 without such a player.
template <typename Reader>
std::int32_t ReadPlayer(Q7ScriptEngine& engine, std::int32_t number, Reader read) {
  const Q7Player* const player = PlayerOf(engine, number);
  // The reader runs only when the player exists, so a lambda may dereference the player without
  // checking it again.
  return player ? read(*player) : 0;
}
// A change to the player of the first argument; 1 when there is such a player.
template <typename Changer>
std::int32_t ChangePlayer(Q7ScriptEngine& engine, std::int32_t number, Changer change) {
  Q7Player* const player = PlayerOf(engine, number);
  // The change is skipped entirely for an unknown number; the 1 only says the player was found,
  // not that the change took effect.
  if (!player) return 0;
  change(*player);
  return 1;
}

// The object of a crew member of the player by its place in the crew; null beyond it.
const Q7Object* CrewAt(Q7ScriptEngine& engine, const Q7Player& player, std::int32_t index) {
  // The negative check comes first so a negative index is never cast to a huge size_t. The crew
  // entry may still name an object that is no longer live, and FindLive then gives null.
  if (index < 0 || static_cast<std::size_t>(index) >= player.Crew.size()) return nullptr;
  return ObjectsOf(engine).FindLive(player.Crew[static_cast<std::size_t>(index)]);
}

bool KnownId(Q7ScriptEngine& engine, std::int32_t id) {
  // An ID of 0 is rejected before any lookup; any other ID must have a definition in the round.
  return id && RoundOf(engine).Definitions.Find(static_cast<Q7ID>(id));
}

}  // namespace

std::uint32_t ShowControlMask(std::string_view mask) {
  std::uint32_t bits = 0;
  // For example, the mask "ab _c" sets bits 0, 1 and 4, giving 19. An empty text gives 0, hiding
  // every control.
  for (std::size_t i = 0; i < std::min(mask.size(), ShownControls); ++i)
    if (mask[i] != ' ' && mask[i] != '_') bits |= 1u << i;
  return bits;
}

std::int32_t GetPlayerName(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const Q7Player* const player = PlayerOf(engine, a[0]);
  // The player's name becomes a new script text value through MadeText; an unknown player gives 0
  // instead of a text.
  return player ? engine.MadeText(player->Core.Name) : 0;
}
std::int32_t Hostile(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // Both players must exist; an unknown second player gives 0 before the first is even looked up.
  if (!PlayerOf(engine, a[1])) return 0;
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) { return player.IsHostileTo(a[1]) ? 1 : 0; });
}
std::int32_t SetPlrView(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The target is resolved before the player is checked. A missing target clears the view: target
  // 0 and mode 0.
  const Q7Object* const target = ObjectArgument(engine, call, a[1]);
  return ChangePlayer(engine, a[0], [&](Q7Player& player) {
    player.ViewTarget = target ? target->Number : 0;
    player.ViewMode = target ? 1 : 0;
  });
}
std::int32_t GetPlrView(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) {
    // A stored view target that is no longer live is handed back as a null handle.
    return Handle(player.ViewTarget ? ObjectsOf(engine).FindLive(player.ViewTarget) : nullptr);
  });
}
std::int32_t SetPlrKnowledge(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  if (!KnownId(engine, a[1])) return 0;
  return ChangePlayer(engine, a[0],
                      [&](Q7Player& player) { player.Knowledge.SetIdCount(static_cast<Q7ID>(a[1]), 1, true); });
}
// With an ID: whether the player knows it; without: the index-th known ID of the category.
std::int32_t GetPlrKnowledge(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) -> std::int32_t {
    // A nonzero second argument asks about that ID; only a 0 ID walks the list.
    if (a[1]) return player.Knowledge.GetIdCount(static_cast<Q7ID>(a[1]), 1) > 0 ? 1 : 0;
    std::int32_t found = 0;
    for (int i = 0; i < IdListCapacity; ++i) {
      const Q7ID id = player.Knowledge.GetId(i);
      const Q7Def* const definition = id ? RoundOf(engine).Definitions.Find(id) : nullptr;
      // The fourth argument is a category mask and the third a zero-based index among matches.
      // With a mask of 0, or a negative index, nothing matches and the answer is 0.
      if (definition && (definition->Core.Category & a[3]) && found++ == a[2]) return static_cast<std::int32_t>(id);
    }
    return 0;
  });
}
std::int32_t SetPlrMagic(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // Only IDs with a definition can be granted, and each grant sets a count of 1.
  if (!KnownId(engine, a[1])) return 0;
  return ChangePlayer(engine, a[0],
                      [&](Q7Player& player) { player.Magic.SetIdCount(static_cast<Q7ID>(a[1]), 1, true); });
}
std::int32_t GetPlrMagic(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) {
    return player.Magic.GetIdCount(static_cast<Q7ID>(a[1]), 1) > 0 ? 1 : 0;
  });
}
std::int32_t GetPlrDownDouble(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [](const Q7Player& player) { return player.LastComDownDouble; });
}
std::int32_t GetWealth(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [](const Q7Player& player) { return player.Wealth; });
}
std::int32_t SetWealth(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ChangePlayer(engine, a[0], [&](Q7Player& player) {
    // The target is clamped to 0..WealthLimit and only the difference is passed to DoWealth. For
    // example, with wealth 50, asking for -10 gives a target of 0 and a change of -50.
    PlayersOf(engine).DoWealth(player, static_cast<std::int32_t>(std::clamp(a[1], 0, WealthLimit) - player.Wealth));
  });
}
std::int32_t DoScore(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ChangePlayer(engine, a[0], [&](Q7Player& player) { PlayersOf(engine).DoScore(player, a[1]); });
}
std::int32_t GetPlrValue(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [](const Q7Player& player) { return player.Value; });
}
std::int32_t SetPlrShowControl(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // The mask is computed before the player is checked, so it is computed even for an unknown
  // player.
  const std::uint32_t mask = ShowControlMask(engine.TextOf(a[1]));
  return ChangePlayer(engine, a[0], [&](Q7Player& player) { player.ShowControl = static_cast<std::int32_t>(mask); });
}
std::int32_t SetPlrShowControlPos(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ChangePlayer(engine, a[0], [&](Q7Player& player) { player.ShowControlPos = a[1]; });
}
std::int32_t GetHiRank(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) {
    const Q7Object* best = nullptr;
    // Starting at -1 lets a member of rank 0 win. The strict comparison keeps the earliest crew
    // member when ranks tie.
    int bestRank = -1;
    for (const ObjectNumber number : player.Crew) {
      const Q7Object* const member = ObjectsOf(engine).FindLive(number);
      const Q7ObjectInfo* const info = member ? PlayersOf(engine).InfoOf(*member) : nullptr;
      // A crew entry counts only when it is live, alive and has info; with none, Handle gets null.
      if (member && member->Alive && info && info->Core.Rank > bestRank) {
        best = member;
        bestRank = info->Core.Rank;
      }
    }
    return Handle(best);
  });
}
std::int32_t GetCrew(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) { return Handle(CrewAt(engine, player, a[1])); });
}
std::int32_t GetCursor(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) {
    return Handle(player.Cursor ? ObjectsOf(engine).FindLive(player.Cursor) : nullptr);
  });
}
// Only a member of the player's crew can be its cursor.
std::int32_t SetCursor(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Both lookups happen before any check, and the member must already be in this player's crew.
  const Q7Object* const member = ObjectArgument(engine, call, a[1]);
  Q7Player* const player = PlayerOf(engine, a[0]);
  if (!player || !member || !player->InCrew(member->Number)) return 0;
  player->Cursor = member->Number;
  return 1;
}
std::int32_t GetSelectCount(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [](const Q7Player& player) { return player.SelectCount; });
}
std::int32_t GetHomebaseMaterial(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  return ReadPlayer(engine, a[0], [&](const Q7Player& player) {
    return player.HomeBaseMaterial.GetIdCount(static_cast<Q7ID>(a[1]));
  });
}
std::int32_t DoHomebaseMaterial(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  if (!KnownId(engine, a[1])) return 0;
  return ChangePlayer(engine, a[0], [&](Q7Player& player) {
    const Q7ID id = static_cast<Q7ID>(a[1]);
    // The sum is taken in 64 bits so that a large count plus a large change cannot overflow int32.
    // It is then clamped to 0..INT32_MAX; for example, 5 plus -8 stores 0.
    const std::int64_t count = std::int64_t{player.HomeBaseMaterial.GetIdCount(id)} + a[2];
    player.HomeBaseMaterial.SetIdCount(id, static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, INT32_MAX)),
                                       true);
  });
}
std::int32_t MakeCrewMember(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  Q7Object* const object = NamedObject(engine, a[0]);
  // The answer is 1 only when the object exists and the player list's MakeCrewMember accepts it.
  return object && PlayersOf(engine).MakeCrewMember(*object, a[1]) ? 1 : 0;
}
// The index-th home base of the player, in list order.
std::int32_t FindBase(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  if (!PlayerOf(engine, a[0])) return 0;
  std::int32_t index = 0;
  // Matches are counted in the order of the object list, so the index depends on that order. A
  // negative index never matches.
  for (const auto& object : ObjectsOf(engine).All())
    if (object->Status == 1 && object->Base == a[0] && index++ == a[1]) return Handle(object.get());
  return 0;
}

std::int32_t GetBase(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Base, NoOwner);
}
std::int32_t GetMenu(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::Menu, -1);
}
std::int32_t SetEntrance(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Any nonzero first argument stores true, and 0 stores false.
  return Change(engine, call, 0, [&](Q7Object& object) { object.EntranceStatus = a[0] != 0; });
}
std::int32_t GetEntrance(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  return ReadField(engine, call, a[0], &Q7Object::EntranceStatus);
}
std::int32_t ComposeContents(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[1]);
  // The ID is the first argument and the object the second.
  return object ? ComposeSeam(*object, a[0]) : 0;
}
// The place is searched around the point in the caller's variables, and written back there.
std::int32_t FindConstructionSite(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  constexpr int Tolerance = 20;
  // Both arguments are indices into the caller's variables, so each must lie in
  // 0..ScriptParameterCount-1 before Var is read.
  const bool indices = a[1] >= 0 && a[1] < ScriptParameterCount && a[2] >= 0 && a[2] < ScriptParameterCount;
  Q7RoundParts& round = RoundOf(engine);
  const Q7Def* const definition = round.Definitions.Find(static_cast<Q7ID>(a[0]));
  if (!indices || !definition) return 0;
  const Q7DefCore& core = definition->Core;
  // For example, with arguments 1 = 0 and 2 = 1, the search starts at Var[0] and Var[1]. The site
  // must fit the definition's width, height and category, within a tolerance of 20.
  int x = call.Var[a[1]], y = call.Var[a[2]];
  if (!::FindConstructionSite(round.Landscape, round.Objects, x, y, core.Width, core.Height, core.Category, Tolerance))
    return 0;
  // The variables are written only after a successful search; on failure they keep their old
  // values.
  call.Var[a[1]] = x;
  call.Var[a[2]] = y;
  return 1;
}

std::int32_t SetCommand(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  Q7Object* const object = ObjectArgument(engine, call, a[0]);
  return object ? CommandSeam(*object) : 0;
}
// No seam stands behind this one: every object reads as having no command.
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
  // The answer is 1 for any text, including an empty one, since nothing here checks it.
  RoundOf(engine).Hooks->PlayMusic(engine.TextOf(a[0]));
  return 1;
}
std::int32_t SoundLevel(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const std::string_view name = engine.TextOf(a[0]);
  // An empty name is refused before the hooks are called.
  if (name.empty()) return 0;
  // The level is clamped to 0..100; for example, 150 becomes 100.
  RoundOf(engine).Hooks->SoundLevel(name, std::clamp(a[1], 0, 100));
  return 1;
}
std::int32_t Msg(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // The message goes to everyone and is not tied to a position or an object.
  RoundOf(engine).Messages.New(engine.TextOf(a[0]), 0, MessageForEveryone, -1, -1, 0);
  return 1;
}
std::int32_t GameOver(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments) {
  // The answer is 1 only when EndRound reports that the round was ended.
  return RoundOf(engine).Ending.EndRound() ? 1 : 0;
}
// The editor's selection is this machine's own: a script never sees it (a network round would
// part ways), and the editor does not exist yet.
std::int32_t EditCursor(Q7ScriptEngine&, Q7ScriptCall&, Arguments) { return 0; }

}  // namespace gamefunctions
