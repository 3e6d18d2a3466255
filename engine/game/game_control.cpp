// game_control.cpp -- what the control items do to the round.
#include "engine/game/game_control.h"

#include <optional>
#include <string>

#include "common/config/config.h"
#include "common/lang/format.h"
#include "common/log/log.h"
#include "common/os/files.h"
#include "engine/game/game.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"

namespace {

// Text numbers handed to LogFormatted; FileNameLimit caps SafeFileComponent's result in bytes, and
// UniqueTries caps how many names NewWorkFile tries.
constexpr int PlayerLeftText = 51455, ControlRateText = 51103;
constexpr std::size_t FileNameLimit = 200;
constexpr int UniqueTries = 1000;

// Looks a player up by its Number field, not by its place in the list; null when no player carries
// that number, which RemovePlayer takes as nothing to do.
const Q7Player* PlayerNumbered(const Q7PlayerList& players, std::int32_t number) {
  for (const Q7Player& player : players.Players)
    if (player.Number == number) return &player;
  return nullptr;
}

// Keeps what follows the last slash or backslash, whichever comes later, and the whole path when
// there is none, so "a/b\c.q7p" gives "c.q7p".
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A new file in the network work folder for the bytes; empty when none could be made.
std::string NewWorkFile(const std::string& name, std::string_view bytes) {
  // A dot at position 0 counts as no extension, so ".q7p" stays whole as the stem and its numbered
  // tries become ".q7p(2)" and so on.
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  os::CreateFolder(Config.Network.WorkPath);
  for (int i = 1; i <= UniqueTries; ++i) {
    // The first try uses the name as it stands; later tries number it before the extension, so
    // "Ann-Hero.q7p" becomes "Ann-Hero(2).q7p", then "(3)", up to UniqueTries.
    const std::string path = Config.AtNetworkPath(i == 1 ? name : stem + "(" + std::to_string(i) + ")" + extension);
    // Only a file this call made itself is written, so an existing item is never overwritten; any
    // other creation result moves on to the next number.
    if (os::CreateNewItem(path, os::NewItem::File) != os::Creation::Made) continue;
    if (os::WriteWholeFile(path, bytes)) return path;
    // A write that fails removes the file just made and gives up, rather than trying another name.
    os::RemoveFile(path);
    return {};
  }
  return {};
}

}  // namespace

// Control bytes, 0x7F, slash, backslash and colon each become '_', and dots and blanks are then
// trimmed from both ends, so "../x. " gives "_x".
std::string SafeFileComponent(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '/' || c == '\\' || c == ':' || byte == 0x7F) {
      safe += '_';
    } else {
      safe += c;
    }
  }
  while (!safe.empty() && (safe.front() == '.' || safe.front() == ' ')) safe.erase(safe.begin());
  while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
  // The limit counts bytes and is applied after the trimming.
  if (safe.size() > FileNameLimit) safe.resize(FileNameLimit);
  // An empty name, or one made only of dots and blanks, gives "Player".
  return safe.empty() ? "Player" : safe;
}

// The name is everything before the first colon and must equal a player's Name exactly; the first
// such player in the list is the speaker.
std::optional<SpokenChat> SpokenByCursor(const Q7PlayerList& players, std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, colon);
  const Q7Player* speaker = nullptr;
  for (const Q7Player& player : players.Players)
    if (name == player.Name()) {
      speaker = &player;
      break;
    }
  // The quote stands after the colon and its blank.
  const std::size_t quote = colon + 2;
  // A missing speaker, text that ends at or before the quote position, no quote there, or a
  // speaker without a cursor object all leave the text as ordinary chat; in `Ann: "hi` the colon
  // is at 3 and the quote at 5.
  if (!speaker || quote >= text.size() || text[quote] != '"' || !speaker->Cursor) return std::nullopt;
  // The kept text starts at the opening quote, and the colour is the player's Color plus 2.
  SpokenChat spoken{std::string(text.substr(quote)), speaker->Cursor, speaker->Color + 2};
  // A lone quote, or text that does not end in a quote, gets one appended: `"hi` becomes `"hi"`.
  if (spoken.Text.size() < 2 || spoken.Text.back() != '"') spoken.Text += '"';
  return spoken;
}

// Each character is replaced one for one, so the length stays the same.
std::string LoggableChat(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (c == '|' || static_cast<unsigned char>(c) < 0x20) c = ' ';
  return shown;
}

// The Random(100) draw advances the synchronised generator before Table3Index and RandomCount are
// read, so the record holds the state after the draw.
Q7SyncRecord MakeSyncRecord(Q7Game& game, int client) {
  Q7SyncRecord record;
  record.Client = client;
  record.Frame = game.FrameCounter;
  record.Random100 = game.Generator.Random(100);
  record.Random3Index = game.Generator.Table3Index;
  record.RandomCount = game.Generator.RandomCount();
  // Wraps as an unsigned sum: the same on every machine however far it goes.
  std::uint32_t crewPositions = 0;
  // Only crew members that FindLive still finds add their X; numbers of removed objects add
  // nothing.
  for (const Q7Player& player : game.Players.Players)
    for (const ObjectNumber number : player.Crew)
      if (const Q7Object* const member = game.Objects.FindLive(number))
        crewPositions += static_cast<std::uint32_t>(member->X);
  record.CrewPositionSum = static_cast<std::int32_t>(crewPositions);
  record.LoosePixelCount = game.PXS.Count;
  record.MassMoverCreatePosition = game.MassMovers.CreatePosition;
  record.ObjectCount = game.Objects.Count();
  return record;
}

void GameControl::Executing(const Q7ControlItem& item) {
  // Only reports the item's type and data size, with the current frame, to the program's trace
  // hook.
  Game.Hooks->TraceControlItem(Game.FrameCounter, item.Type, item.Data.size());
}

// This only logs, and only on the host; the join itself is not acted on here.
void GameControl::RuntimeJoin(const Q7RuntimeJoinItem& join) {
  // The ticket names a connection waiting on the host; no connection waits before network play.
  if (Game.Network.IsHost())
    LogNet(lang::FormatText("Runtime join of %s: no waiting connection %d", {join.ClientName, join.Ticket}));
}

void GameControl::RemoveClient(std::int32_t client, std::string_view name) {
  // This is logged only while network play is active.
  if (Game.Network.Active) LogNet(lang::FormatText("Client %d (%s) removed", {client, std::string(name)}));
}

// Every machine joins from the bytes the item carries, the one that sent it too: a file changed
// on its disk in between cannot make it join another player than the others do.
void GameControl::JoinPlayer(const Q7JoinItem& join) {
  // Both parts come from another machine, so the joined name is made safe: "Ann" and
  // "C:\x\Hero.q7p" give "Ann-Hero.q7p".
  const std::string name = SafeFileComponent(join.ClientName + "-" + BaseName(join.Filename));
  const std::string path = NewWorkFile(name, join.File);
  // A work file that cannot be made and a join that fails are only logged, and the item then has
  // no effect on this machine.
  if (path.empty() || !Game.Players.Join(path, join.Client, join.ClientName, true)) {
    Log("Cannot join player " + name);
    return;
  }
  // The machine that sent the item keeps the player's results in its own file.
  if (join.Client == Game.LocalClient()) Game.Players.Players.back().Filename = join.Filename;
}

// An unknown number is ignored; the name is read for the log before Remove is called.
void GameControl::RemovePlayer(std::int32_t player) {
  const Q7Player* const leaving = PlayerNumbered(Game.Players, player);
  if (!leaving) return;
  LogFormatted(PlayerLeftText, {leaving->Core.Name});
  Game.Players.Remove(player);
}

// Only the host compares records, and any outcome other than OutOfSync ends here silently.
void GameControl::SyncCheck(const Q7SyncRecord& record) {
  if (!Game.Network.IsHost()) return;
  if (Game.SyncChecks.Check(record, record.Client) != Q7SyncCheck::Outcome::OutOfSync) return;
  LogNet(lang::FormatText("Client %d out of sync!", {record.Client}));
  Game.Hooks->SoundEffect("SyncError", 100);
  for (const std::string& line : Game.SyncChecks.ReportLines(record)) LogNet(line);
  // In fullscreen the round runs on after the report; otherwise it is halted and the console is
  // updated.
  if (!Game.Hooks->Fullscreen()) {
    Game.Halt = 1;
    Game.Hooks->UpdateConsole();
  }
}

// Chat that SpokenByCursor accepts is shown as a message at the cursor object and is not logged;
// any other chat goes to the log with '|' and control characters blanked.
void GameControl::Message(std::string_view text) {
  if (const std::optional<SpokenChat> spoken = SpokenByCursor(Game.Players, text)) {
    Game.Messages.New(spoken->Text, spoken->Cursor, MessageAtPlace, -1, -1, spoken->Colour);
    return;
  }
  Log(LoggableChat(text));
}

void GameControl::PlayerControl(std::int32_t player, std::int32_t control) { Game.Players.InCom(player, control); }

// An unknown player number does nothing here or in Hostility.
void GameControl::Surrender(std::int32_t player) {
  if (Q7Player* const surrendering = Game.Players.Get(player)) Game.Players.Surrender(*surrendering);
}
void GameControl::Hostility(std::int32_t player, std::int32_t target, bool hostile) {
  if (Q7Player* const changing = Game.Players.Get(player)) Game.Players.SetHostility(*changing, target, hostile);
}

// The rate is stored as sent, with no range check, and logged together with the frame it arrived
// in.
void GameControl::ControlRate(std::int32_t rate) {
  Game.ControlRate = rate;
  LogFormatted(ControlRateText, {rate, Game.FrameCounter});
}

void GameControl::SyncRate(std::int32_t rate) {
  Game.SyncRate = rate;
  LogNet(lang::FormatText("Sync rate %d", {rate}));
}
