// player_sections.cpp -- the players' sections of "Game.txt": written with objects by their saved
// numbers, read back into the players who joined from the saved round's player files.
#include <algorithm>
#include <string>
#include <vector>

#include "common/core/semicolon_list.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_enumeration.h"
#include "engine/objects/object_list.h"
#include "engine/players/player_list.h"

namespace {

constexpr int SectionSearchLimit = 256;

std::string SectionArgument(int number) { return std::to_string(number + 1); }

// The numbers of the player sections a text holds, in ascending order.
std::vector<int> SectionNumbers(std::string_view text) {
  std::vector<int> numbers;
  for (int number = 0; number < SectionSearchLimit; ++number)
    if (text.find("[Player" + SectionArgument(number) + "]") != std::string_view::npos) numbers.push_back(number);
  return numbers;
}

}  // namespace

std::string Q7PlayerList::WriteSections() const {
  const Q7ObjectEnumeration numbers(Round->Objects);
  static const Q7PlayerState defaults;
  std::string text;
  for (const Q7Player& player : Players) {
    Q7PlayerState state = player;
    state.Cursor = numbers.Saved(player.Cursor);
    state.Captain = numbers.Saved(player.Captain);
    for (std::size_t i = 0; i < player.Crew.size() && i < SavedCrewLimit; ++i)
      state.CrewOrder[i] = numbers.Saved(player.Crew[i]);
    std::string section;
    WriteCore(PlayerStateTable, &state, &defaults, section, SectionArgument(player.Number));
    // A player whose state is all defaults still has its section.
    if (section.empty()) section = "[Player" + SectionArgument(player.Number) + "]\r\n";
    if (!text.empty()) text += "\r\n";
    text += section;
  }
  return text;
}

void Q7PlayerList::CompileSections(std::string_view text) {
  // The players joined in the order of the saved player files, which is the order of their
  // sections: the n-th player takes the n-th section, and with it its number.
  const std::vector<int> sections = SectionNumbers(text);
  for (std::size_t i = 0; i < Players.size() && i < sections.size(); ++i) {
    Q7Player& player = Players[i];
    Q7PlayerState state;
    CompileCore(PlayerStateTable, text, &state, SectionArgument(sections[i]));
    // Values a file may hold out of range are put back into it.
    state.Number = sections[i];
    state.Color = std::clamp(state.Color, 0, PlayerColours - 1);
    state.Control = std::clamp(state.Control, -1, PlayerControlSets - 1);
    state.Position = std::max(state.Position, 0);
    state.Wealth = std::clamp(state.Wealth, 0, WealthLimit);
    state.Points = std::clamp(state.Points, 0, PointsLimit);
    static_cast<Q7PlayerState&>(player) = state;
    player.Local = player.AtClient == -1 || player.AtClient == LocalClient;
    player.Placed = true;
  }
  // Hostility only towards players that are in the round.
  for (Q7Player& player : Players)
    for (std::int32_t& hostile : player.Hostile)
      if (hostile && (hostile - 1 == player.Number || !Get(hostile - 1))) hostile = 0;
}

void Q7PlayerList::RestoreObjects() {
  const auto& loaded = Round->Objects.LoadedNumbers;
  const auto own = [&](std::int32_t saved) -> ObjectNumber { return loaded ? loaded->Own(saved) : saved; };
  for (Q7Player& player : Players) {
    player.Cursor = own(player.Cursor);
    player.Captain = own(player.Captain);
    // The crew: the player's objects that play with one of its crew infos, in the saved order,
    // then any others in list order.
    std::vector<Q7Object*> members;
    for (const std::int32_t saved : player.CrewOrder)
      if (Q7Object* const member = saved ? Round->Objects.FindLive(own(saved)) : nullptr) members.push_back(member);
    const std::size_t ordered = members.size();
    for (const auto& object : Round->Objects.All())
      if (std::find(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(ordered), object.get()) ==
          members.begin() + static_cast<std::ptrdiff_t>(ordered))
        members.push_back(object.get());
    std::fill(std::begin(player.CrewOrder), std::end(player.CrewOrder), 0);
    player.Crew.clear();
    for (Q7Object* const object : members) {
      if (object->Status != 1 || object->Owner != player.Number || object->InfoName.empty()) continue;
      // A member whose info the player's file does not hold (a file older than the round) gets a
      // new one of its name.
      Q7ObjectInfo* info = player.Infos.Find(object->InfoName);
      if (info && info->InAction) continue;  // another member plays with it already
      if (!info) info = &player.Infos.New(object->Id, &Round->Definitions, object->InfoName);
      info->InAction = true;
      object->InfoName = info->Core.Name;
      object->InfoPhysical = &info->Core.Physical;
      player.Crew.push_back(object->Number);
    }
  }
}
