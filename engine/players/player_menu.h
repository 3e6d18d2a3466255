// player_menu.h -- the player menu's entries as data: the menu a player opens with its menu key,
// the hostility menu and the surrender confirmation; and what their commands do. The menus
// themselves (drawing, choosing) show these entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Q7Control;
class Q7Player;
class Q7PlayerList;
class Q7ScenarioCore;

struct Q7PlayerMenuEntry {
  std::string Caption;
  std::string Command;
};

// Hostility (with more than one player), surrender (when the scenario allows it), a new player
// (while the round has room); empty when none applies, and the menu closes at once.
std::vector<Q7PlayerMenuEntry> PlayerMenuEntries(const Q7PlayerList& players, const Q7ScenarioCore& scenario);
// One entry per other player, hostile or friendly as the player now is towards it.
std::vector<Q7PlayerMenuEntry> HostilityMenuEntries(const Q7PlayerList& players, const Q7Player& player);
std::vector<Q7PlayerMenuEntry> SurrenderMenuEntries(const Q7Player& player);

enum class PlayerMenuAction { None, OpenHostility, OpenSurrender, OpenNewPlayer, Queued };

// A command of these menus for the player: opening another menu, or a change of the game queued
// for every machine (joining a player, toggling hostility, surrendering).
PlayerMenuAction ExecutePlayerMenuCommand(std::string_view command, const Q7Player& player, Q7Control& control,
                                          int localClient, std::string_view localName);
