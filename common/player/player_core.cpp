// player_core.cpp -- the player core's description table, loading and saving.
#include "common/player/player_core.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "common/group/group.h"

const CoreRow PlayerCoreTable[] = {
    {"Player", CoreKind::Section, 0, 0},
    {"Name", CoreKind::Text, offsetof(Q7PlayerCore, Name), 30},
    {"Comment", CoreKind::Text, offsetof(Q7PlayerCore, Comment), 100},
    {"Rank", CoreKind::IntArray, offsetof(Q7PlayerCore, Rank), 1},
    {"RankName", CoreKind::Text, offsetof(Q7PlayerCore, RankName), 30},
    {"Score", CoreKind::IntArray, offsetof(Q7PlayerCore, Score), 1},
    {"Rounds", CoreKind::IntArray, offsetof(Q7PlayerCore, Rounds), 1},
    {"RoundsWon", CoreKind::IntArray, offsetof(Q7PlayerCore, RoundsWon), 1},
    {"RoundsLost", CoreKind::IntArray, offsetof(Q7PlayerCore, RoundsLost), 1},
    {"TotalPlayingTime", CoreKind::IntArray, offsetof(Q7PlayerCore, TotalPlayingTime), 1},
    {"Preferences", CoreKind::Section, 0, 0},
    {"Color", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefColor), 1},
    {"Control", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefControl), 1},
    {"Position", CoreKind::IntArray, offsetof(Q7PlayerCore, PrefPosition), 1},
    {"LastRound", CoreKind::Section, 0, 0},
    {"Title", CoreKind::Text, offsetof(Q7PlayerCore, LastRoundTitle), 512},
    {"Date", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundDate), 1},
    {"Duration", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundDuration), 1},
    {"Won", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundWon), 1},
    {"Score", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundScore), 1},
    {"FinalScore", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundFinalScore), 1},
    {"TotalScore", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundTotalScore), 1},
    {"Bonus", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundBonus), 1},
    {"Level", CoreKind::IntArray, offsetof(Q7PlayerCore, LastRoundLevel), 1},
    {nullptr, CoreKind::End, 0, 0},
};

void Q7PlayerCore::Default(const char* rankName) {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  std::strcpy(Name, "Neuling");
  std::strncpy(RankName, rankName ? rankName : "Rang", sizeof RankName - 1);
}

void Q7PlayerCore::Compile(std::string_view text) { CompileCore(PlayerCoreTable, text, this); }

std::string Q7PlayerCore::Write() const {
  const Q7PlayerCore defaults;
  return WriteCoreText(PlayerCoreTable, this, &defaults);
}

bool Q7PlayerCore::Load(Q7Group& group) {
  std::string text;
  if (!group.FindEntry("Player.txt") || !group.LoadEntryString("Player.txt", text)) return false;
  Default();
  Compile(text);
  return true;
}

bool Q7PlayerCore::Save(Q7Group& group) const {
  const std::string text = Write();
  if (!group.AddMemory("Player.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false)) return false;
  if (group.FindEntry("Q7Player.q7b")) group.Delete("Q7Player.q7b");
  return true;
}
