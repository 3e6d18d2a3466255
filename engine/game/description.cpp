// description.cpp -- RTF descriptions of rounds.
#include "engine/game/description.h"

#include <ctime>
#include <vector>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/lang/language.h"
#include "common/lang/language_code.h"
#include "engine/game/game.h"

namespace {

// Opens the RTF document with a single font and writes the escaped title in bold at \fs20, which
// is 10 pt because RTF counts font sizes in half-points. It then switches to \fs16 for an empty
// paragraph, and every later Line keeps that size. The brace opened by "{\rtf1" stays open until
// Footer closes it.
std::string Header(const Q7Game& game) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl {\\f0\\fnil\\fcharset0 Times New Roman;}}\r\n"
         "\\uc1\\pard\\ulnone\\b\\f0\\fs20 " +
         RtfEscape(game.Title) + "\\par\r\n\\b0\\fs16\\par\r\n";
}

// Ends one paragraph. Line does no escaping itself, so each caller passes text that RtfEscape has
// already handled.
std::string Line(const std::string& text) { return text + "\\par\r\n"; }

// Closes the outer group that Header opened, so every document here is built as Header, then
// Lines, then Footer.
std::string Footer() { return "\r\n}\r\n \r\n"; }

bool AddDescription(Q7Group& group, const std::string& text) {
  // The entry name depends on the configured language, so descriptions written in different
  // languages go to different entries of the same group.
  const std::string name = "Desc" + lang::EntryLanguageCode(Config.General.Language) + ".rtf";
  return group.AddMemory(name, std::vector<std::uint8_t>(text.begin(), text.end()), false);
}

}  // namespace

// Each backslash, '{' and '}' gets a backslash in front and every other byte passes unchanged, so
// "a{b}" becomes "a\{b\}". Only these three are touched.
std::string RtfEscape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

// `now` is seconds since the epoch and is taken as a parameter, so a fixed time gives a fixed
// text. WriteDescription passes the current time.
std::string DescriptionText(const Q7Game& game, bool reference, long long now) {
  std::string text = Header(game);
  if (reference) {
    text += Line(RtfEscape(lang::FormatResStr(50405, {Config.Network.LocalName, Config.Network.LocalAddress})));
  } else {
    const std::time_t time = static_cast<std::time_t>(now);
    std::tm local{};
    // tm_mon counts from 0 and tm_year from 1900, which is why 1 and 1900 are added below.
    localtime_r(&time, &local);
    text += Line(RtfEscape(lang::FormatResStr(
        50401, {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min})));
  }
  // Time is in seconds, so 3725 gives 1 hour, 2 minutes and 5 seconds. The line is left out while
  // Time is zero.
  if (game.Time != 0)
    text += Line(RtfEscape(lang::FormatResStr(50402, {game.Time / 3600, game.Time / 60 % 60, game.Time % 60})));
  std::string players = lang::LoadResStr(50408);
  bool first = true;
  // The names follow the resource prefix and are separated by ", ". In network rounds each name
  // also carries its client's name in parentheses.
  for (const Q7Player& player : game.Players.Players) {
    if (!first) players += ", ";
    first = false;
    players += player.Core.Name;
    if (game.Network.Active) players += " (" + std::string(player.AtClientName) + ")";
  }
  text += Line(RtfEscape(players));
  if (game.Network.Active) {
    text += Line(RtfEscape(lang::FormatResStr(50407, {game.Scenario.Head.MaxPlayer})));
    text += Line(RtfEscape(lang::FormatResStr(50409, {EngineVersionMajor, EngineVersionMinor, EngineVersionPatch})));
  }
  if (reference && Config.Network.Comment[0])
    text += Line(RtfEscape(lang::FormatResStr(50400, {Config.Network.Comment})));
  return text + Footer();
}

// Unlike DescriptionText, this has no date and no player list, and it always shows the host line,
// the scenario path, a fixed resource line, the player limit and the engine version.
std::string LobbyDescriptionText(const Q7Game& game) {
  std::string text = Header(game);
  text += Line(RtfEscape(lang::FormatResStr(50405, {Config.Network.LocalName, Config.Network.LocalAddress})));
  text += Line(RtfEscape(lang::FormatResStr(50404, {Config.TruncateExePath(game.ScenarioFilename)})));
  text += Line(RtfEscape(lang::LoadResStr(50403)));
  text += Line(RtfEscape(lang::FormatResStr(50407, {game.Scenario.Head.MaxPlayer})));
  text += Line(RtfEscape(lang::FormatResStr(50409, {EngineVersionMajor, EngineVersionMinor, EngineVersionPatch})));
  if (Config.Network.Comment[0]) text += Line(RtfEscape(lang::FormatResStr(50400, {Config.Network.Comment})));
  return text + Footer();
}

bool WriteDescription(Q7Group& group, const Q7Game& game, bool reference) {
  return AddDescription(group, DescriptionText(game, reference, static_cast<long long>(std::time(nullptr))));
}

bool WriteLobbyDescription(Q7Group& group, const Q7Game& game) { return AddDescription(group, LobbyDescriptionText(game)); }
