// player_control.cpp -- controls delivered to a player: single and double presses, the selection
// codes, and what a control means for the crew member under the cursor.
#include <algorithm>
#include <array>
#include <string>

#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_list.h"
#include "engine/players/control_codes.h"
#include "engine/players/player_list.h"

namespace {

constexpr int PressFrames = 10;
constexpr int FlashFrames = 30;
constexpr std::array<const char*, 8> BaseNames = {"Left", "Right", "Up", "Down", "Throw", "Dig", "Special", "Special2"};
constexpr std::array<int, ControlKeys> KeyCodes = {ComPrevious, ComToggle,     ComNext,    ComThrow,
                                                   ComUp,       ComDig,        ComLeft,    ComDown,
                                                   ComRight,    ComPlayerMenu, ComSpecial, ComSpecial2};

// Codes that wait for a second press: the base controls and toggle.
bool Pending(int code) { return IsBaseControl(code) || code == ComToggle; }

}  // namespace

std::string ControlName(int code) {
  const int base = code & ~(ComSingle | ComDouble);
  if (!IsBaseControl(base) || (code & ComSingle && code & ComDouble)) return "Undefined";
  std::string name = BaseNames[static_cast<std::size_t>(base - 1)];
  if (code & ComSingle) name += "Single";
  if (code & ComDouble) name += "Double";
  return name;
}

int KeyControl(int key) { return key >= 1 && key <= ControlKeys ? KeyCodes[static_cast<std::size_t>(key - 1)] : 0; }

void Q7PlayerList::InCom(int number, int code) {
  Q7Player* const player = Get(number);
  if (!player) return;
  // The frame a control runs in is named as its sounds and control items are: by the frame counter
  // as the frame begins (the control queue runs before the counters move on).
  const int frame = Round->Counters.FrameCounter;
  player->ViewTarget = 0;
  if (player->ViewMode == 1) player->ViewMode = 0;
  // An open menu of the cursor takes the codes as menu commands.
  if (const Q7Object* const cursor = Round->Objects.FindLive(player->Cursor); cursor && cursor->Menu) {
    switch (code) {
      case ComLeft:
      case ComThrow:
        code = ComMenuLeft;
        break;
      case ComRight:
      case ComDig:
        code = ComMenuRight;
        break;
      case ComUp:
        code = ComMenuSelect;
        break;
      case ComDown:
        code = ComMenuClose;
        break;
      default:
        break;
    }
  }
  // Another press ends a waiting one as its single (toggle has none); the same press makes the double.
  if (player->LastCom && player->LastCom != code) {
    const int waiting = player->LastCom;
    player->LastCom = 0;
    if (waiting != ComToggle) ExecuteControl(*player, waiting | ComSingle, frame);
  }
  if (player->LastCom && player->LastCom == code) {
    player->LastCom = 0;
    code |= ComDouble;
  } else {
    player->LastCom = Pending(code) ? code : 0;
  }
  player->LastComDel = 0;
  if (code == (ComDown | ComDouble)) player->LastComDownDouble = PressFrames;
  ExecuteControl(*player, code, frame);
}

void Q7PlayerList::ControlTiming(Q7Player& player) {
  if (player.LastComDownDouble > 0) --player.LastComDownDouble;
  if (!player.LastCom) return;
  if (++player.LastComDel <= PressFrames) return;
  const int single = player.LastCom | ComSingle;
  const bool toggle = player.LastCom == ComToggle;
  player.LastCom = 0;
  player.LastComDel = 0;
  if (!toggle) ExecuteControl(player, single, Round->Counters.FrameCounter - 1);
}

void Q7PlayerList::ExecuteControl(Q7Player& player, int code, int frame) {
  Round->Hooks->TracePlayerControl(frame, player.Number, code);
  switch (code) {
    case ComPrevious:
      StepCursor(player, -1);
      return;
    case ComNext:
      StepCursor(player, +1);
      return;
    case ComToggle:
      Toggle(player);
      return;
    case ComSelectAll:
      SelectAll(player);
      return;
    default:
      break;
  }
  // Only the selection codes act for an eliminated player.
  if (player.Eliminated) return;
  player.ShowStartup = 0;
  if (code < ComSingle && player.CursorSelection) EndCursorSelection(player);
  if (Q7Object* const cursor = Round->Objects.FindLive(player.Cursor)) DirectCom(*cursor, code);
}

void Q7PlayerList::StepCursor(Q7Player& player, int step) {
  const std::vector<ObjectNumber>& crew = player.Crew;
  if (crew.empty()) return;
  const auto at = std::find(crew.begin(), crew.end(), player.Cursor);
  const long long count = static_cast<long long>(crew.size());
  long long index = at == crew.end() ? (step > 0 ? -1 : count) : at - crew.begin();
  // The next member that is part of the round; with none the cursor stays.
  for (long long k = 0; k < count; ++k) {
    index = ((index + step) % count + count) % count;
    const Q7Object* const member = Round->Objects.FindLive(crew[static_cast<std::size_t>(index)]);
    if (!member) continue;
    player.Cursor = member->Number;
    player.CursorFlash = FlashFrames;
    player.CursorSelection = 1;
    return;
  }
}

void Q7PlayerList::Toggle(Q7Player& player) {
  if (player.CursorSelection) {
    if (Q7Object* const cursor = Round->Objects.FindLive(player.Cursor)) {
      cursor->Selected = !cursor->Selected;
      player.CursorToggled = 1;
    }
  } else {
    for (const ObjectNumber number : player.Crew)
      if (Q7Object* const member = Round->Objects.FindLive(number)) member->Selected = !member->Selected;
    ChooseCursor(player);
  }
  player.SelectFlash = FlashFrames;
}

void Q7PlayerList::SelectAll(Q7Player& player) {
  for (const ObjectNumber number : player.Crew)
    if (Q7Object* const member = Round->Objects.FindLive(number)) member->Selected = 1;
  ChooseCursor(player);
  player.CursorSelection = player.CursorToggled = 0;
  player.SelectFlash = FlashFrames;
  if (player.Local) Round->Hooks->SoundEffect("Ding", 100);
}

void Q7PlayerList::EndCursorSelection(Q7Player& player) {
  if (!player.CursorToggled) {
    for (const ObjectNumber number : player.Crew)
      if (Q7Object* const member = Round->Objects.FindLive(number)) member->Selected = member->Number == player.Cursor;
    player.CursorFlash = FlashFrames;
  }
  ChooseCursor(player);
  player.CursorSelection = player.CursorToggled = 0;
}

void Q7PlayerList::ChooseCursor(Q7Player& player) {
  // The highest in rank among the selected, else among all; the earlier of equals.
  const auto best = [&](bool selectedOnly) -> Q7Object* {
    Q7Object* found = nullptr;
    int foundRank = -1;
    for (const ObjectNumber number : player.Crew) {
      Q7Object* const member = Round->Objects.FindLive(number);
      if (!member || (selectedOnly && !member->Selected)) continue;
      const Q7ObjectInfo* const info = InfoOf(*member);
      const int rank = info ? info->Core.Rank : 0;
      if (rank > foundRank) {
        found = member;
        foundRank = rank;
      }
    }
    return found;
  };
  Q7Object* cursor = best(true);
  if (!cursor) cursor = best(false);
  if (!cursor) return;
  cursor->Selected = 1;
  player.Cursor = cursor->Number;
  player.CursorFlash = FlashFrames;
}
