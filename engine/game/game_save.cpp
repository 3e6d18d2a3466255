// game_save.cpp -- saving a running round as a scenario or savegame, and bringing the players of
// a savegame back out of it.
#include <vector>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/paths.h"
#include "common/player/player_file.h"
#include "engine/game/command_line.h"
#include "engine/game/description.h"
#include "engine/game/game.h"
#include "engine/game/game_text.h"

namespace {

constexpr int SaveGameIcon = 29;
constexpr int SavedFromSaveGameIcon = 14;

// The title as a file name: characters that cannot stand in one become blanks.
std::string FileNameFromTitle(std::string_view title) {
  std::string name(title);
  for (char& c : name)
    if (std::string_view("\\/:?*\"<>|").find(c) != std::string_view::npos) c = ' ';
  return name + ".q7s";
}

// A path that names no existing file: the path itself, or with "(2)", "(3)" ... before the extension.
std::string UnusedPath(const std::string& path) {
  if (!os::FileExists(path)) return path;
  const std::string_view extension = os::ExtensionOf(path);
  const std::string base = path.substr(0, path.size() - extension.size() - (extension.empty() ? 0 : 1));
  for (int number = 2; number < 1000; ++number) {
    const std::string candidate = base + " (" + std::to_string(number) + ")" + (extension.empty() ? "" : ".") + std::string(extension);
    if (!os::FileExists(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::string Q7Game::WriteGameText() const { return ::WriteGameText(*this); }

void Q7Game::CompileGameText(std::string_view text) { ::CompileGameText(*this, text); }

bool Q7Game::ExtractSavegamePlayers() {
  const std::string listed = SavedPlayerFiles(GameText);
  if (GameText.empty()) {
    LogFormatted(50606);
    return false;
  }
  std::string result;
  for (const std::string_view path : SplitSemicolonList(listed)) {
    const bool networkGame = Scenario.Head.NetworkGame != 0;
    if (!networkGame && os::FileExists(path)) {
      AddToSemicolonList(result, path);
      continue;
    }
    // Names from the savegame are reduced to one file name, and nothing that exists is overwritten.
    const std::string name(os::FileNameOf(path));
    if (!IsSafeEntryName(name)) {
      LogFormatted(50607);
      return false;
    }
    LogFormatted(51453, {name});
    const std::string folder = networkGame ? std::string(Config.Network.WorkPath) : std::string(Config.General.PlayerPath);
    const std::string target = UnusedPath(os::JoinPath(folder.empty() ? "." : folder, name));
    if (target.empty() || !ScenarioFile->ExtractEntry(name, target)) {
      LogFormatted(50607);
      return false;
    }
    ExtractedPlayerFiles.push_back(target);
    AddToSemicolonList(result, target);
  }
  PlayerFilenames = result;
  return true;
}

void Q7Game::RemoveExtractedPlayers() {
  // Each was extracted to a name that was free, so removing it takes nothing of the user's.
  for (const std::string& file : ExtractedPlayerFiles)
    if (!EraseItem(file)) Log("Cannot remove " + file);
}

bool Q7Game::Save(Q7Group& group, bool saveGame, bool network) {
  // The saved core is a copy: saving leaves the running round as it was (a later save starts from
  // the round's own scenario again).
  Q7ScenarioCore saved = Scenario;
  const bool fromSaveGame = Scenario.Head.SaveGame && !saveGame;
  saved.Head.Version[0] = EngineVersionMajor;
  saved.Head.Version[1] = EngineVersionMinor;
  saved.Head.Version[2] = EngineVersionPatch;
  saved.Head.NoInitialize = 1;
  saved.Head.SaveGame = saveGame ? 1 : 0;
  saved.Head.NetworkGame = network ? 1 : 0;
  saved.Head.NetworkReference = 0;
  saved.Head.NetworkHostName[0] = '\0';
  saved.Head.NetworkHostAddress[0] = '\0';
  if (saveGame) {
    std::snprintf(saved.Head.Title, sizeof saved.Head.Title, "%s", Title.c_str());
    if (!network) saved.Head.Icon = SaveGameIcon;
  } else if (fromSaveGame) {
    saved.Head.Icon = SavedFromSaveGameIcon;
  }
  if (saveGame) saved.Landscape.StaticLandscape = 0;
  if (!saved.Landscape.StaticLandscape) saved.FixLandscape(Landscape.MapZoom);
  if (!saved.Save(group)) return false;
  // The order of the materials the saved pixels are numbered in, whatever the global group holds
  // when the round is loaded again.
  if (!Materials.SaveEnumeration(group)) return false;

  if (saved.Landscape.ExactLandscape) {
    if (!Landscape.Save(group, saved.Landscape.NoSky != 0) || !PXS.Save(group) || !MassMovers.Save(group)) return false;
  }
  if (!Objects.Save(group, saveGame)) return false;

  const auto addText = [&](const char* name, const std::string& text) {
    return text.empty() || group.AddMemory(name, std::vector<std::uint8_t>(text.begin(), text.end()), false);
  };
  if (!addText("Title.txt", TitleText) || !addText("Info.txt", InfoText)) return false;
  if (saveGame) {
    if (!addText("Game.txt", WriteGameText())) return false;
    // The players as they are now, for a machine that loads the round without their files.
    for (const Q7Player& player : Players.Players) {
      std::string error;
      if (!SavePlayerIntoGroup(group, os::FileNameOf(player.Filename), player.Filename, player.Core, player.Infos,
                               error)) {
        Log("Cannot save the player " + player.Filename + ": " + error);
        return false;
      }
    }
    // The scenario's title picture stays unless the program draws one of the round.
    for (const char* pattern : {"Icon.bmp", "Desc*.rtf", "Title.txt", "Info.txt"})
      if (group.FindEntry(pattern)) group.Delete(pattern);
    if (!WriteDescription(group, *this, false) || !Hooks->WriteTitlePicture(group)) return false;
  } else {
    for (const char* pattern : {"Game.txt", "*.q7p"})
      if (group.FindEntry(pattern)) group.Delete(pattern);
    if (network && group.FindEntry("Desc*.rtf")) group.Delete("Desc*.rtf");
  }
  SetRegistryInt("Software\\Hobblequarters\\Vexil 4\\RoundPage", "Reload", 1);
  return true;
}

bool Q7Game::SaveAs(const std::string& target, bool saveGame) {
  // Never a folder replaced by a file: the user's folder and what it holds stay.
  if (os::FolderExists(target)) {
    Log(target + ": a folder of this name is in the way; nothing saved.");
    return false;
  }
  // The whole file is written beside the target under a name of its own and replaces it only when
  // complete, so a failure leaves the old file as it was and nothing half written. A target reached
  // through a link is replaced where it really is, and the link stays.
  std::string place, temp;
  if (!ReserveReplacement(target, place, temp)) {
    Log(target + ": no temporary name beside it; nothing saved.");
    return false;
  }
  bool copied = false;
  if (os::FolderExists(ScenarioFilename)) {
    // A folder scenario is saved as one packed group file.
    std::string packed, error;
    copied = PackFolderCopy(ScenarioFilename, packed, error) && CopyItem(packed, temp);
    if (!packed.empty()) os::RemoveFile(packed);
  } else {
    copied = CopyItem(ScenarioFilename, temp);
  }
  Q7Group group;
  if (!copied || !group.Open(temp)) {
    LogFormatted(50127, {target});
    EraseItem(temp);
    return false;
  }
  bool saved = Save(group, saveGame, false);
  group.SortByList("Scenario.txt|Title.txt|Info.txt|Script*.c|Names.txt|Game.txt");
  saved = group.Close() && saved;
  if (!saved || !os::RenameFile(temp, place)) {
    if (!saved) Log("Cannot save " + target + ": " + group.GetError());
    EraseItem(temp);
    LogFormatted(50128);
    return false;
  }
  return true;
}

bool Q7Game::QuickSave(bool saveGame) {
  if (!Hooks->Fullscreen()) return false;
  if (Network.Active && Network.IsClient()) {
    LogFormatted(50701);
    return false;
  }
  if (Network.Active && saveGame) {
    LogFormatted(50702);
    return false;
  }
  LogFormatted(saveGame ? 50802 : 50803);
  if (!Config.General.SaveGameFolder[0]) SetConfigString(Config.General.SaveGameFolder, lang::LoadResStr(50705));
  if (!Config.General.SaveScenarioFolder[0]) SetConfigString(Config.General.SaveScenarioFolder, lang::LoadResStr(50706));
  const std::string folder = std::string(Config.General.RoundPath) +
                             (saveGame ? Config.General.SaveGameFolder : Config.General.SaveScenarioFolder);
  if (!os::FolderExists(folder)) {
    if (!os::CreateFolder(folder)) {
      LogFormatted(50703, {folder});
      return false;
    }
    Q7Config::AddToList(Config.Explorer.Reload, folder);
  }
  const std::string target = os::JoinPath(folder, FileNameFromTitle(Title));

  // Save into a copy of the scenario file, then play on from the original.
  ScenarioFile->Close();
  const bool saved = SaveAs(target, saveGame);
  const bool reopened = ScenarioFile->Open(ScenarioFilename);
  if (!saved || !reopened) {
    if (saved) LogFormatted(50128);
    return false;
  }
  Q7Config::AddToList(Config.Explorer.Reload, target);
  LogFormatted(saveGame ? 50108 : 50129);
  return true;
}
