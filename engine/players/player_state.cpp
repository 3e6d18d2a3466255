// player_state.cpp -- the saved state of a player: its keys, its hostility list, its sections in
// "Game.txt".
#include <algorithm>
#include <cstddef>

#include "engine/players/player.h"

// Each row names a saved key by stringising the member, so renaming a field also renames its key
// in the saved section; the third column is the member's byte offset in Q7PlayerState and the
// fourth its element count.
#define PLAYER_INT(name, size) \
  { #name, CoreKind::IntArray, offsetof(Q7PlayerState, name), size }
// Identifier lists always take a count of 1, unlike the integer rows, whose count can be an array
// length such as HostileLimit.
#define PLAYER_IDS(name) \
  { #name, CoreKind::IdList, offsetof(Q7PlayerState, name), 1 }

// The table is read row by row up to the nullptr End row; the first row opens a section whose name
// carries a %s placeholder. "Index" is written out by hand because its key differs from the member
// it stores, Number. Text rows give a buffer size in place of a count.
const CoreRow PlayerStateTable[] = {
    {"Player%s", CoreKind::Section, 0, 0},
    PLAYER_INT(Status, 1),
    PLAYER_INT(AtClient, 1),
    {"AtClientName", CoreKind::Text, offsetof(Q7PlayerState, AtClientName), 512},
    {"Index", CoreKind::IntArray, offsetof(Q7PlayerState, Number), 1},
    PLAYER_INT(Eliminated, 1),
    PLAYER_INT(Surrendered, 1),
    PLAYER_INT(Winning, 1),
    PLAYER_INT(Color, 1),
    PLAYER_INT(Control, 1),
    PLAYER_INT(Position, 1),
    PLAYER_INT(ViewMode, 1),
    PLAYER_INT(ViewX, 1),
    PLAYER_INT(ViewY, 1),
    PLAYER_INT(ViewWealth, 1),
    PLAYER_INT(ViewValue, 1),
    PLAYER_INT(ShowStartup, 1),
    PLAYER_INT(ShowControl, 1),
    PLAYER_INT(ShowControlPos, 1),
    PLAYER_INT(Wealth, 1),
    PLAYER_INT(Points, 1),
    PLAYER_INT(Value, 1),
    PLAYER_INT(InitialValue, 1),
    PLAYER_INT(ValueGain, 1),
    PLAYER_INT(ObjectsOwned, 1),
    PLAYER_INT(Hostile, HostileLimit),
    PLAYER_INT(ProductionDelay, 1),
    PLAYER_INT(ProductionUnit, 1),
    PLAYER_INT(SelectCount, 1),
    PLAYER_INT(SelectFlash, 1),
    PLAYER_INT(CursorFlash, 1),
    PLAYER_INT(Cursor, 1),
    PLAYER_INT(Captain, 1),
    PLAYER_INT(LastCom, 1),
    PLAYER_INT(LastComDel, 1),
    PLAYER_INT(LastComDownDouble, 1),
    PLAYER_INT(CursorSelection, 1),
    PLAYER_INT(CursorToggled, 1),
    PLAYER_INT(MessageStatus, 1),
    {"MessageBuf", CoreKind::Text, offsetof(Q7PlayerState, MessageBuf), 256},
    PLAYER_IDS(HomeBaseMaterial),
    PLAYER_IDS(HomeBaseProduction),
    PLAYER_IDS(Knowledge),
    PLAYER_IDS(Magic),
    PLAYER_INT(CrewOrder, SavedCrewLimit),
    {nullptr, CoreKind::End, 0, 0},
};

#undef PLAYER_INT
#undef PLAYER_IDS

// Slots hold other + 1, so 0 can mark a free slot while player 0 is still storable as 1.
bool Q7Player::IsHostileTo(int other) const {
  return std::find(std::begin(Hostile), std::end(Hostile), other + 1) != std::end(Hostile);
}

bool Q7Player::ChangeHostility(int other, bool hostile) {
  // Returns false without changing anything for a negative index, for the player itself, or when
  // the state asked for already holds.
  if (other < 0 || other == Number || IsHostileTo(other) == hostile) return false;
  // Declaring hostility looks for a free 0 slot, and ending it looks for the stored value; for
  // example, player 3 hostile writes 4 into the first 0 slot, and peace clears the slot holding 4.
  std::int32_t* const slot = std::find(std::begin(Hostile), std::end(Hostile), hostile ? 0 : other + 1);
  // With every slot taken, a new hostility is refused.
  if (slot == std::end(Hostile)) return false;
  *slot = hostile ? other + 1 : 0;
  return true;
}

bool Q7Player::InCrew(ObjectNumber number) const {
  // Object number 0 never counts as crew, even if Crew holds zeros.
  return number && std::find(Crew.begin(), Crew.end(), number) != Crew.end();
}
