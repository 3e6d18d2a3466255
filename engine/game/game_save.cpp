// game_save.cpp -- saving a running round as a scenario or savegame, and bringing the players of
// a savegame back out of it.
#include <vector>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/config/settings_file.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/paths.h"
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
    AddToSemicolonList(result, target);
  }
  PlayerFilenames = result;
  return true;
}

bool Q7Game::Save(Q7Group& group, bool saveGame, bool network) {
  const bool fromSaveGame = Scenario.Head.SaveGame && !saveGame;
  Scenario.Head.Version[0] = EngineVersionMajor;
  Scenario.Head.Version[1] = EngineVersionMinor;
  Scenario.Head.Version[2] = EngineVersionPatch;
  Scenario.Head.NoInitialize = 1;
  Scenario.Head.SaveGame = saveGame ? 1 : 0;
  Scenario.Head.NetworkGame = network ? 1 : 0;
  Scenario.Head.NetworkReference = 0;
  Scenario.Head.NetworkHostName[0] = '\0';
  Scenario.Head.NetworkHostAddress[0] = '\0';
  if (saveGame) {
    std::snprintf(Scenario.Head.Title, sizeof Scenario.Head.Title, "%s", Title.c_str());
    if (!network) Scenario.Head.Icon = SaveGameIcon;
  } else if (fromSaveGame) {
    Scenario.Head.Icon = SavedFromSaveGameIcon;
  }
  if (saveGame) Scenario.Landscape.StaticLandscape = 0;
  if (!Scenario.Landscape.StaticLandscape) Scenario.FixLandscape();
  if (!Scenario.Save(group)) return false;

  if (Scenario.Landscape.ExactLandscape) {
    if (!Landscape.Save(group, Scenario.Landscape.NoSky != 0) || !PXS.Save(group) || !MassMovers.Save(group)) return false;
  }
  if (!Objects.Save(group, saveGame)) return false;

  const auto addText = [&](const char* name, const std::string& text) {
    return text.empty() || group.AddMemory(name, std::vector<std::uint8_t>(text.begin(), text.end()), false);
  };
  if (!addText("Title.txt", TitleText) || !addText("Info.txt", InfoText)) return false;
  if (saveGame) {
    if (!addText("Game.txt", WriteGameText())) return false;
    for (const char* pattern : {"Title.bmp", "Icon.bmp", "Desc*.rtf", "Title.txt", "Info.txt"})
      if (group.FindEntry(pattern)) group.Delete(pattern);
    if (!WriteDescription(group, *this, false) || !Host->WriteTitlePicture(group)) return false;
  } else {
    for (const char* pattern : {"Game.txt", "*.q7p"})
      if (group.FindEntry(pattern)) group.Delete(pattern);
    if (network && group.FindEntry("Desc*.rtf")) group.Delete("Desc*.rtf");
  }
  SetRegistryInt("Software\\Hobblequarters\\Vexil 4\\RoundPage", "Reload", 1);
  return true;
}

bool Q7Game::QuickSave(bool saveGame) {
  if (!Host->Fullscreen()) return false;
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
  Q7Group copy;
  if (!CopyItem(ScenarioFilename, target) || !copy.Open(target)) {
    LogFormatted(50127, {target});
    ScenarioFile->Open(ScenarioFilename);
    return false;
  }
  bool saved = Save(copy, saveGame, false);
  if (saved) {
    copy.SortByList("Scenario.txt|Title.txt|Info.txt|Script*.c|Names.txt|Game.txt");
    saved = copy.Close();
  } else {
    copy.Close();
  }
  const bool reopened = ScenarioFile->Open(ScenarioFilename);
  if (!saved || !reopened) {
    LogFormatted(50128);
    return false;
  }
  Q7Config::AddToList(Config.Explorer.Reload, target);
  LogFormatted(saveGame ? 50108 : 50129);
  return true;
}
