// player_menu.cpp -- the player menu's entries and commands.
#include "engine/players/player_menu.h"

#include <charconv>

#include "common/lang/language.h"
#include "common/scenario/scenario_core.h"
#include "engine/players/control.h"
#include "engine/players/player_list.h"

namespace {

// Text resource numbers for the menu captions. Only HostileCaption and FriendlyCaption take an
// argument, the other player's name.
constexpr int HostileCaption = 50901, FriendlyCaption = 50914, HostilityCaption = 50905, NewPlayerCaption = 50907,
              SurrenderCaption = 50909, ReallySurrenderCaption = 50917;

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal
// instead of throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<Q7PlayerMenuEntry> PlayerMenuEntries(const Q7PlayerList& players, const Q7ScenarioCore& scenario) {
  std::vector<Q7PlayerMenuEntry> entries;
  // The hostility entry appears only when there is a second player to be hostile to.
  if (players.Count() > 1) entries.push_back({lang::LoadResStr(HostilityCaption), "ActivateMenu:Hostility"});
  if (scenario.Game.EnableSurrender) entries.push_back({lang::LoadResStr(SurrenderCaption), "ActivateMenu:Surrender"});
  // The new-player entry appears while the round has fewer players than the scenario's MaxPlayer.
  if (players.Count() < scenario.Head.MaxPlayer)
    entries.push_back({lang::LoadResStr(NewPlayerCaption), "ActivateMenu:NewPlayer"});
  return entries;
}

std::vector<Q7PlayerMenuEntry> HostilityMenuEntries(const Q7PlayerList& players, const Q7Player& player) {
  std::vector<Q7PlayerMenuEntry> entries;
  for (const Q7Player& other : players.Players) {
    if (other.Number == player.Number) continue;
    const int caption = player.IsHostileTo(other.Number) ? HostileCaption : FriendlyCaption;
    // The command carries the other player's number, and ExecutePlayerMenuCommand parses it back.
    // The caption shows the current state, so the same entry reads differently after a toggle.
    entries.push_back({lang::FormatResStr(caption, {other.Name()}), "SetHostility:" + std::to_string(other.Number)});
  }
  return entries;
}

std::vector<Q7PlayerMenuEntry> SurrenderMenuEntries(const Q7Player& player) {
  // The single confirmation entry; its command matches the "Surrender" prefix in
  // ExecutePlayerMenuCommand.
  return {{lang::LoadResStr(ReallySurrenderCaption), "SurrenderPlayer:" + std::to_string(player.Number)}};
}

PlayerMenuAction ExecutePlayerMenuCommand(std::string_view command, const Q7Player& player, Q7Control& control,
                                          int localClient, std::string_view localName) {
  // Commands that open a menu only return an action; nothing is queued through the control.
  if (command == "ActivateMenu:Hostility") return PlayerMenuAction::OpenHostility;
  if (command == "ActivateMenu:Surrender") return PlayerMenuAction::OpenSurrender;
  if (command == "ActivateMenu:NewPlayer") return PlayerMenuAction::OpenNewPlayer;
  if (StartsWith(command, "JoinPlayer:")) {
    // 11 is the length of "JoinPlayer:", and the remainder is passed on as the player file's name.
    // A refused join gives None.
    return control.JoinPlayer(std::string(command.substr(11)), localClient, localName) ? PlayerMenuAction::Queued
                                                                                       : PlayerMenuAction::None;
  }
  if (StartsWith(command, "SetHostility:")) {
    // 13 is the length of "SetHostility:".
    const std::string_view number = command.substr(13);
    int other = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), other);
    // The whole remainder must be a number: an empty rest or one such as "3x" gives None and
    // queues nothing.
    if (error != std::errc() || end != number.data() + number.size()) return PlayerMenuAction::None;
    // The request is the opposite of the current state, so choosing a hostile player asks for
    // friendship and the other way round.
    control.SetHostility(player.Number, other, !player.IsHostileTo(other));
    return PlayerMenuAction::Queued;
  }
  // "Surrender…", the confirmation's "SurrenderPlayer:%i" among them, surrenders the menu's player.
  if (StartsWith(command, "Surrender")) {
    control.Surrender(player.Number);
    return PlayerMenuAction::Queued;
  }
  // Unknown commands are ignored.
  return PlayerMenuAction::None;
}
