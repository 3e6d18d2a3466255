// player_list.cpp -- joining, the frame step, crews and removal of the players of a round.
#include "engine/players/player_list.h"

#include <algorithm>
#include <cstring>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/core/digest_writer.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/player/crew_names.h"
#include "common/player/player_file.h"
#include "common/player/rank_table.h"
#include "common/player/text_field.h"
#include "common/scenario/scenario_core.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"

namespace {

// Text resource numbers for the round's log; LogFormatted fills each with the player's name as the
// only argument.
constexpr int EliminatedText = 51449, SurrenderedText = 51451;
// Built once from its text. CheckElimination and RemoveCrew use it to find the flags of a player:
// live objects (Status 1) of this ID that the player owns.
const Q7ID FlagId = IdFromText("FLAG");

}  // namespace

// The pointers are kept as given and used later. Each use checks for null first, so a null rank
// table, names text or script calls only turns that feature off. LocalClient decides which players
// count as Local here and in CompileSections.
void Q7PlayerList::Attach(ObjectScriptCalls* calls, const Q7RankTable* crewRanks, const std::string* namesText,
                          int localClient) {
  Calls = calls;
  CrewRanks = crewRanks;
  NamesText = namesText;
  LocalClient = localClient;
}

// The lowest number no present player holds, found by a linear scan. Numbers freed by Remove are
// reused: with players 0, 1 and 3 present, the next one gets 2.
int Q7PlayerList::NewNumber() const {
  int number = 0;
  while (Get(number)) ++number;
  return number;
}

bool Q7PlayerList::Join(std::string_view filename, int client, std::string_view clientName, bool initialise) {
  Q7Player player;
  std::string error;
  // A failed load with an empty error message logs nothing and adds no player.
  if (!LoadPlayerFile(std::string(filename), player.Core, player.Infos, error)) {
    if (!error.empty()) Log(error);
    return false;
  }
  // Two players of one name: the later one is numbered, "NAME (2)", "NAME (3)", …
  const std::string base = player.Core.Name;
  // The new name is compared with every player already in the list, not with itself.
  const auto taken = [this](std::string_view name) {
    return std::any_of(Players.begin(), Players.end(), [name](const Q7Player& other) { return name == other.Name(); });
  };
  std::string name = base;
  // The bound is Count()+2. That gives the base name plus Count()+1 numbered names, which is more
  // candidates than there are players, so the loop always ends on a free name. With the base name
  // and its "(2)" both taken, "(3)" is used.
  for (int number = 2; taken(name) && number <= Count() + 2; ++number) name = NumberedName(base, number);
  SetTextField(player.Core.Name, name);
  // The number is given after renaming and is independent of the join order.
  player.Number = NewNumber();
  player.Filename = filename;
  player.AtClient = client;
  SetTextField(player.AtClientName, clientName);
  // Client -1 also counts as this machine.
  player.Local = client == -1 || client == LocalClient;
  // Preferences are copied for now; Initialise later chooses the actual colour and control set
  // against the players already placed.
  player.Color = player.Core.PrefColor;
  player.Control = player.Core.PrefControl;
  Players.push_back(std::move(player));
  // The reference is taken from the vector after push_back, because the local player has been
  // moved from. Any reference to another element held across this push_back may be invalidated.
  Q7Player& joined = Players.back();
  // True marks a join, and Remove traces the same call with false.
  Round->Hooks->TracePlayer(Round->Counters.FrameCounter, true, joined.Number, joined.Name());
  ShowParticipants();
  // Only a join made during a running round places and starts its player here; at the start of a
  // round InitAll does this for everyone.
  if (initialise) {
    Initialise(joined, 1);
    StartPlay(joined);
  }
  return true;
}

void Q7PlayerList::ShowParticipants() const {
  // The frontend shows the last round's participants: the first four in join order.
  constexpr int Shown = 4;
  constexpr const char* Key = "Software\\Hobblequarters\\Vexil 4\\PlayerPage";
  for (int i = 0; i < Shown; ++i) {
    const std::string file = i < Count() ? Players[static_cast<std::size_t>(i)].Filename : std::string();
    // Slots past the player count are written as empty strings, so entries left from an earlier,
    // larger round are overwritten.
    SetRegistryString(Key, "Participant" + std::to_string(i), file);
  }
}

void Q7PlayerList::InitAll(bool restoreOnly, int startupPlayers) {
  // With restoreOnly set, nothing is placed or started; the players' state comes from
  // CompileSections and RestoreObjects instead.
  if (restoreOnly) return;
  // Every player is initialised before the first StartPlay runs, and startupPlayers spreads the
  // start points over that many slots.
  for (Q7Player& player : Players) Initialise(player, startupPlayers);
  for (Q7Player& player : Players) StartPlay(player);
}

void Q7PlayerList::Execute() {
  // Only players of Status 1 run their frame step.
  for (Q7Player& player : Players)
    if (player.Status == 1) ExecutePlayer(player);
  // At most one player leaves per frame: the first whose elimination has run its delay.
  for (const Q7Player& player : Players)
    if (player.Eliminated && player.EliminatedDelay == 0) {
      // Remove erases the player from Players, which invalidates this range loop, so the loop has
      // to end right after it.
      Remove(player.Number);
      break;
    }
}

void Q7PlayerList::ExecutePlayer(Q7Player& player) {
  // Members that died or left the round leave the crew; their infos remember a death.
  std::erase_if(player.Crew, [&](ObjectNumber number) {
    // A crew number that no longer finds a live object is dropped without a death record. Only a
    // member that is still found but not Alive marks its info as dead.
    const Q7Object* const member = Round->Objects.FindLive(number);
    if (member && member->Alive) return false;
    if (member)
      if (Q7ObjectInfo* const info = InfoOf(*member)) info->HasDied = true;
    return true;
  });
  // SelectCount is recounted every frame from the members that remain, not kept up to date
  // elsewhere.
  int selected = 0;
  for (const ObjectNumber number : player.Crew)
    if (const Q7Object* const member = Round->Objects.FindLive(number); member && member->Selected) ++selected;
  player.SelectCount = selected;
  // View mode 0 follows the cursor and mode 1 follows ViewTarget. Any other mode, or a followed
  // object that is gone, leaves ViewX and ViewY where they were.
  const ObjectNumber followed = player.ViewMode == 0 ? player.Cursor : player.ViewMode == 1 ? player.ViewTarget : 0;
  if (const Q7Object* const view = followed ? Round->Objects.FindLive(followed) : nullptr) {
    player.ViewX = view->X;
    player.ViewY = view->Y;
  }
  ControlTiming(player);
  for (const ObjectNumber number : player.Crew)
    if (Q7Object* const member = Round->Objects.FindLive(number)) MenuStep(*member);
  // These steps run only on frames where Tick35 is zero. UpdateValue runs before CheckWinning
  // because winning compares the ValueGain it has just computed.
  if (Round->Counters.Tick35 == 0) {
    Produce(player);
    UpdateValue(player);
    CheckWinning(player);
    CheckElimination(player);
  }
  // Each display counter counts down by one per frame and stops at zero.
  for (std::int32_t* counter :
       {&player.MessageStatus, &player.ViewWealth, &player.ViewValue, &player.CursorFlash, &player.SelectFlash})
    if (*counter > 0) --*counter;
  // Once this reaches zero, Execute removes the player on a later frame.
  if (player.EliminatedDelay > 0) --player.EliminatedDelay;
}

void Q7PlayerList::CheckElimination(Q7Player& player) {
  if (player.Eliminated) return;
  // An empty crew eliminates the player under every elimination rule. Rules other than 0 and 2
  // check nothing else.
  bool out = player.Crew.empty();
  switch (Round->Scenario.Game.Elimination) {
    case 0: {
      // With rule 0, a Captain of 0 (none), a captain that is gone or a dead captain eliminates
      // the player.
      const Q7Object* const captain = player.Captain ? Round->Objects.FindLive(player.Captain) : nullptr;
      out = out || !captain || !captain->Alive;
      break;
    }
    case 2: {
      const auto& all = Round->Objects.All();
      // With rule 2, a player without at least one live flag of its own is out.
      out = out || std::none_of(all.begin(), all.end(), [&](const auto& object) {
              return object->Status == 1 && object->Id == FlagId && object->Owner == player.Number;
            });
      break;
    }
    default:
      break;
  }
  if (out) Eliminate(player);
}

void Q7PlayerList::Eliminate(Q7Player& player) {
  // Repeated calls do nothing, so the delay is not restarted and the sound and log entry come only
  // once.
  if (player.Eliminated) return;
  player.Eliminated = 1;
  // The player stays in the list for EliminationDelay frames, counted down in ExecutePlayer,
  // before Execute removes it.
  player.EliminatedDelay = EliminationDelay;
  Round->Hooks->SoundEffect("Eliminated", 100);
  LogFormatted(EliminatedText, {player.Name()});
}

void Q7PlayerList::Surrender(Q7Player& player) {
  // An already eliminated player cannot surrender afterwards: Surrendered stays unset.
  if (player.Eliminated) return;
  player.Surrendered = 1;
  player.Eliminated = 1;
  player.EliminatedDelay = EliminationDelay;
  Round->Hooks->SoundEffect("Eliminated", 100);
  LogFormatted(SurrenderedText, {player.Name()});
}

void Q7PlayerList::GainExperience(Q7Object& object, std::int32_t points) {
  // PromotionText is a text resource filled with the member's name and new rank name. The colour
  // value is passed through to the message.
  constexpr int PromotionText = 51237, PromotionColour = 0;
  Q7ObjectInfo* const info = InfoOf(object);
  // Objects that play without a crew info gain nothing.
  if (!info) return;
  info->Core.Experience =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{info->Core.Experience} + points, 0, INT32_MAX));
  // Without a rank table experience still grows, but nobody is promoted and no message appears.
  if (!CrewRanks || !info->Core.Promote(*CrewRanks)) return;
  Round->Messages.New(lang::FormatResStr(PromotionText, {info->Core.Name, info->Core.RankName}), object.Number,
                      MessageAtPlace, -1, -1, PromotionColour);
  Round->Hooks->SoundEffect("Trumpet", 100);
}

void Q7PlayerList::RemoveCrew(Q7Player& player) {
  // The loop walks a copy, so the removals cannot disturb the vector being iterated, even if
  // removing a member ends up erasing its number from Crew.
  const std::vector<ObjectNumber> crew = player.Crew;
  for (const ObjectNumber number : crew)
    if (Q7Object* const member = Round->Objects.FindLive(number)) Round->Objects.Remove(*member);
  // Flags are collected first and removed afterwards, so the object list is not changed while
  // All() is being iterated.
  std::vector<Q7Object*> flags;
  for (const auto& object : Round->Objects.All())
    if (object->Status == 1 && object->Id == FlagId && object->Owner == player.Number) flags.push_back(object.get());
  for (Q7Object* const flag : flags)
    if (flag->Status == 1) Round->Objects.Remove(*flag);
  player.Crew.clear();
}

void Q7PlayerList::Remove(int number) {
  Q7Player* const player = Get(number);
  if (!player) return;
  // A player that leaves without being eliminated always takes its crew along. An eliminated
  // player's crew stays in the round unless the scenario sets RemoveEliminatedCrew.
  if (!player->Eliminated || Round->Scenario.Game.RemoveEliminatedCrew) RemoveCrew(*player);
  // Members left behind play on without the infos that leave with the player.
  for (const ObjectNumber member : player->Crew)
    if (Q7Object* const object = Round->Objects.FindLive(member)) {
      // InfoPhysical points into this player's infos, set by MakeCrewMember, and the erase at the
      // end destroys them. Clearing InfoName also makes InfoOf return null for these objects.
      object->InfoPhysical = nullptr;
      object->InfoName.clear();
    }
  Round->Hooks->CloseViewport(number);
  Round->Hooks->TracePlayer(Round->Counters.FrameCounter, false, number, player->Name());
  // The others forget their hostility towards a player that is gone.
  for (Q7Player& other : Players) other.ChangeHostility(number, false);
  // This is the last step, because the erase invalidates the player pointer used above and any
  // other pointer into Players.
  std::erase_if(Players, [number](const Q7Player& each) { return each.Number == number; });
}

Q7Player* Q7PlayerList::Get(int number) {
  // The search is by player number, not by index, because numbers can have gaps after Remove.
  for (Q7Player& player : Players)
    if (player.Number == number) return &player;
  return nullptr;
}

const Q7Player* Q7PlayerList::Get(int number) const {
  for (const Q7Player& player : Players)
    if (player.Number == number) return &player;
  return nullptr;
}

Q7ObjectInfo* Q7PlayerList::InfoOf(const Q7Object& object) const {
  // Three tests must all pass: the object has an info name, its owner is a present player, and
  // that player's crew lists the object. Even then, Find may return null.
  if (object.InfoName.empty()) return nullptr;
  const Q7Player* const player = Get(object.Owner);
  return player && player->InCrew(object.Number) ? player->Infos.Find(object.InfoName) : nullptr;
}

bool Q7PlayerList::MakeCrewMember(Q7Object& object, int number) {
  Q7Player* const player = Get(number);
  // Fails for an unknown player, an object that is not live (Status 1) or an object already in
  // this crew. Nothing is changed in those cases.
  if (!player || object.Status != 1 || player->InCrew(object.Number)) return false;
  // An info the player already has for this ID is tried first; a new, named info is made only when
  // none is given.
  Q7ObjectInfo* info = player->Infos.TakeForCrew(object.Id);
  if (!info) {
    // A name from the scenario's names list, else from the names file beside the program.
    Q7Random& random = Round->Generator;
    // The scenario's names text is used only when it is set and non-empty.
    const std::string name = NamesText && !NamesText->empty() ? NameFromList(*NamesText, random)
                                                              : RandomName(Config.AtExePath("Names.txt"), random);
    info = &player->Infos.New(object.Id, &Round->Definitions, name);
  }
  // Ownership passes to this player even when another player owned the object before, and the
  // object takes the new owner's colour.
  object.Owner = number;
  TakeOwnerColour(*Round, object);
  object.InfoName = info->Core.Name;
  object.InfoPhysical = &info->Core.Physical;
  player->Crew.push_back(object.Number);
  // The first member to join a crew without a cursor becomes the cursor.
  if (!player->Cursor) player->Cursor = object.Number;
  return true;
}

void Q7PlayerList::ObjectRemoved(const Q7Object& object) {
  // This must run before the erase below, because InfoOf requires the object to still be in its
  // owner's crew.
  if (Q7ObjectInfo* const info = InfoOf(object)) info->InAction = false;
  for (Q7Player& player : Players) {
    std::erase(player.Crew, object.Number);
    // Zero means no cursor and no captain. CheckElimination under rule 0 then treats the missing
    // captain as the player being out.
    for (std::int32_t* reference : {&player.Cursor, &player.Captain})
      if (*reference == object.Number) *reference = 0;
    if (player.ViewTarget == object.Number) player.ViewTarget = 0;
  }
}

void Q7PlayerList::DoWealth(Q7Player& player, std::int32_t change) {
  // The sum is taken in 64 bits and clamped to 0 to WealthLimit. The sound follows the real
  // change: a wealth of 10 with a change of -30 ends at 0 and plays "UnCash", and adding at the
  // limit plays nothing.
  const std::int64_t wealth = std::clamp<std::int64_t>(std::int64_t{player.Wealth} + change, 0, WealthLimit);
  if (wealth > player.Wealth) Round->Hooks->SoundEffect("Cash", 100);
  if (wealth < player.Wealth) Round->Hooks->SoundEffect("UnCash", 100);
  player.Wealth = static_cast<std::int32_t>(wealth);
  // The display counter restarts even when the clamp left the wealth unchanged.
  player.ViewWealth = ViewChangeFrames;
}

void Q7PlayerList::DoScore(Q7Player& player, std::int32_t change) {
  // The same 64-bit sum and clamp as DoWealth, within 0 to PointsLimit, but without any sound.
  player.Points =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{player.Points} + change, 0, PointsLimit));
  player.ViewValue = ViewChangeFrames;
}

int Q7PlayerList::CountNotEliminated() const {
  return static_cast<int>(
      std::count_if(Players.begin(), Players.end(), [](const Q7Player& p) { return !p.Eliminated; }));
}

bool Q7PlayerList::AllNotEliminatedWinning() const {
  // True for an empty list, and also when every player is eliminated.
  return std::all_of(Players.begin(), Players.end(), [](const Q7Player& p) { return p.Eliminated || p.Winning; });
}

// Evaluated results that have not been saved go with the players, so SaveEvaluated has to run
// before this.
void Q7PlayerList::Clear() { Players.clear(); }

void Q7PlayerList::AddToDigest(DigestWriter& digest) const {
  // The player count and each crew size are added before their elements, so differently split
  // lists cannot give the same stream of values. Local, SelectCount, the view and flash counters
  // and the view position are not part of the digest.
  digest.Add(static_cast<std::int64_t>(Players.size()));
  for (const Q7Player& player : Players) {
    for (const std::int32_t value :
         {player.Number, player.Eliminated, player.Surrendered, player.Winning, player.Color, player.Control,
          player.Position, player.Wealth, player.Points, player.Value, player.InitialValue, player.ObjectsOwned,
          player.ProductionDelay, player.ProductionUnit, player.Cursor, player.Captain})
      digest.Add(value);
    for (const std::int32_t hostile : player.Hostile) digest.Add(hostile);
    for (const Q7IDList* list :
         {&player.HomeBaseMaterial, &player.HomeBaseProduction, &player.Knowledge, &player.Magic})
      for (int i = 0; i < IdListCapacity; ++i) {
        digest.Add(static_cast<std::int64_t>(list->Ids[i]));
        digest.Add(list->Counts[i]);
      }
    digest.Add(static_cast<std::int64_t>(player.Crew.size()));
    for (const ObjectNumber number : player.Crew) digest.Add(number);
    // Only experience, rank and InAction of each info are covered, and the number of infos is not
    // added.
    for (const auto& info : player.Infos.Infos) {
      digest.Add(info->Core.Experience);
      digest.Add(info->Core.Rank);
      digest.Add(info->InAction);
    }
  }
}
