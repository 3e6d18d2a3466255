// game_menu.cpp -- the player menu of a player at this machine: hostility, surrender and new
// players. Opening and steering it stay on this machine; its commands reach the round through the
// control queue.
#include <algorithm>
#include <string>

#include "common/config/config.h"
#include "common/lang/language.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/player/player_file.h"
#include "engine/game/game.h"
#include "engine/players/player_menu.h"

namespace {

// Text numbers of the menu captions, loaded through lang.
constexpr int PlayerMenuCaption = 50906, NewPlayerCaption = 50915, JoinCaption = 50913;

// The symbol an entry shows, from what its command does.
Q7MenuEntry EntryOf(const Q7PlayerMenuEntry& entry, const Q7PlayerList& players, const Q7Player& player) {
  Q7MenuEntry shown{entry.Caption, entry.Command};
  const std::string_view command = entry.Command;
  if (command == "ActivateMenu:Hostility") {
    shown.Symbol = MenuSymbol::Hostility;
  } else if (command == "ActivateMenu:NewPlayer") {
    shown.Symbol = MenuSymbol::NewPlayer;
  } else if (command.substr(0, 13) == "SetHostility:") {
    shown.Symbol = MenuSymbol::Player;
    for (const Q7Player& other : players.Players)
      if (command.substr(13) == std::to_string(other.Number)) shown.Colour = other.Color;
  } else {
    shown.Symbol = MenuSymbol::Flag;
    shown.Colour = player.Color;
  }
  return shown;
}

void Fill(Q7Menu& menu, const std::vector<Q7PlayerMenuEntry>& entries, const Q7PlayerList& players,
          const Q7Player& player) {
  for (const Q7PlayerMenuEntry& entry : entries) menu.Add(EntryOf(entry, players, player));
}

}  // namespace

void Q7Game::OpenPlayerMenu(Q7Player& player) {
  const std::vector<Q7PlayerMenuEntry> entries = PlayerMenuEntries(Players, Scenario);
  // A menu with nothing to choose closes at once.
  if (entries.empty()) return;
  // The menu belongs to the player, carries their Number, and is filled only when there are
  // entries.
  player.Menu.Init(MenuSymbol::Flag, player.Color, lang::LoadResStr(PlayerMenuCaption), player.Number);
  Fill(player.Menu, entries, Players, player);
}

void Q7Game::PlayerMenuCommand(Q7Player& player, const std::string& command) {
  // ExecutePlayerMenuCommand carries out the command or queues it through Control; here only the
  // follow-up menus it asks for are opened, and any other action leaves the menu as it is.
  switch (ExecutePlayerMenuCommand(command, player, Control, LocalClient(), Config.Network.LocalName)) {
    case PlayerMenuAction::OpenHostility:
      player.Menu.Init(MenuSymbol::Hostility, player.Color, lang::LoadResStr(50905), player.Number);
      Fill(player.Menu, HostilityMenuEntries(Players, player), Players, player);
      break;
    case PlayerMenuAction::OpenSurrender:
      player.Menu.Init(MenuSymbol::Flag, player.Color, lang::LoadResStr(50909), player.Number);
      Fill(player.Menu, SurrenderMenuEntries(player), Players, player);
      break;
    case PlayerMenuAction::OpenNewPlayer:
      OpenNewPlayerMenu(player);
      break;
    default:
      break;
  }
}

// Init runs before the folder is read, so a folder that cannot be listed returns false after the
// menu has already been reset.
bool Q7Game::OpenNewPlayerMenu(Q7Player& player) {
  player.Menu.Init(MenuSymbol::NewPlayer, player.Color, lang::LoadResStr(NewPlayerCaption), player.Number);
  std::vector<os::FolderEntry> files;
  // An empty PlayerPath setting means the program's folder; file names are appended to it
  // directly, with no separator added.
  const std::string folder = Config.General.PlayerPath[0] ? std::string(Config.General.PlayerPath) : Config.ExePath;
  if (!os::ListFolder(folder, files)) return false;
  for (const os::FolderEntry& file : files) {
    // Special entries and names shorter than four characters are skipped, and the rest must end in
    // ".q7p" in any letter case.
    if (file.IsSpecial || file.Name.size() < 4 || !os::EqualNoCase(file.Name.substr(file.Name.size() - 4), ".q7p"))
      continue;
    // Player files are groups: packed in a file or unpacked in a folder.
    const std::string path = folder + file.Name;
    bool joined = false;
    // A file some player has already joined from, compared by path without regard to case, is not
    // offered again.
    for (const Q7Player& other : Players.Players) joined = joined || os::EqualNoCase(other.Filename, path);
    if (joined) continue;
    Q7PlayerCore core;
    Q7ObjectInfoList infos;
    std::string error;
    // Files that fail to load as player files are left out without a message.
    if (!LoadPlayerFile(path, core, infos, error)) continue;
    // The command carries the full path, and the preferred colour is clamped to 0..7, so 12 shows
    // as 7 and -1 as 0.
    player.Menu.Add({lang::FormatResStr(JoinCaption, {std::string(core.Name)}), "JoinPlayer:" + path,
                     MenuSymbol::Player, std::clamp<int>(core.PrefColor, 0, 7)});
  }
  return true;
}
