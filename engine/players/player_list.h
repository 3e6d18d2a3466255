// player_list.h -- Q7PlayerList, the players of a round: joining from player files, their start
// (crew, home base, equipment), the frame step (production, value, winning, elimination), trading,
// hostility, the round's evaluation and the player sections of "Game.txt".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/players/crew_commands.h"
#include "engine/players/player.h"

class DigestWriter;
class ObjectScriptCalls;
class Q7RankTable;
struct Q7RoundParts;

// What a round's evaluation tells each player.
struct Q7RoundResult {
  std::string Title;
  std::int64_t Date = 0;     // seconds since 1970
  std::int32_t Seconds = 0;  // the round's playing time
  std::int32_t Level = 0;    // the scenario's difficulty
  bool CooperativeGoalMet = false;
};

class Q7PlayerList {
 public:
  explicit Q7PlayerList(Q7RoundParts& round) : Round(&round) {}

  std::vector<Q7Player> Players;

  // Set by the game: scenario script calls, the crew rank names and the round's names list.
  void Attach(ObjectScriptCalls* calls, const Q7RankTable* crewRanks, const std::string* namesText, int localClient);

  // A player joins from a player file, renamed "NAME (2)", … while the name is taken; initialised
  // now unless `initialise` is false (a saved round restores it). False when the file cannot be
  // read.
  bool Join(std::string_view filename, int client, std::string_view clientName, bool initialise = false);
  // At the start of a round: new players are placed and equipped (a saved round's only restore),
  // then every player starts playing.
  void InitAll(bool restoreOnly, int startupPlayers);
  void Execute();
  // Results of the round for this machine's players (once), kept until SaveEvaluated writes their
  // files when the round is cleared; a round left before its end writes nothing.
  void Evaluate(const Q7RoundResult& result);
  void SaveEvaluated();
  int Count() const { return static_cast<int>(Players.size()); }
  int CountNotEliminated() const;
  bool AllNotEliminatedWinning() const;
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

  Q7Player* Get(int number);
  const Q7Player* Get(int number) const;
  // The crew info a crew member plays with; null for other objects.
  Q7ObjectInfo* InfoOf(const Q7Object& object) const;
  // The object joins its owner's crew, with an info of that player's (taken or new).
  bool MakeCrewMember(Q7Object& object, int player);
  // Experience for the member's crew info, and a promotion when it earns one (with its message and
  // the "Trumpet").
  void GainExperience(Q7Object& object, std::int32_t points);
  // Every reference to the object goes (crews, cursors, captains, view targets).
  void ObjectRemoved(const Q7Object& object);
  // Removes the player from the round with its crew (and flags); numbers of the others stay.
  void Remove(int number);

  // A control delivered to the player (by the control queue): a waiting press ends as its single,
  // a second press makes the double, selection codes act on the crew, others reach the crew
  // member under the cursor.
  void InCom(int player, int code);
  // The items of the object's open built-in menu.
  int MenuItems(const Q7Object& object) const;
  // An open built-in menu closes when its object can no longer use it (every frame).
  void MenuStep(Q7Object& object);

  // The money and points of a player, within their limits.
  void DoWealth(Q7Player& player, std::int32_t change);
  void DoScore(Q7Player& player, std::int32_t change);
  void SetHostility(Q7Player& player, int other, bool hostile);
  void Eliminate(Q7Player& player);
  void Surrender(Q7Player& player);
  // Sells the object (its contents first) at the player's home base; false for an eliminated player.
  bool Sell(Q7Player& player, Q7Object& object);
  // Buys one unit of `id` from the home base's owner into the base; false with a message otherwise.
  bool Buy(Q7Player& buyer, Q7ID id, Q7Object& base);
  // The value of the player's possessions, recounted.
  void UpdateValue(Q7Player& player);

  // The "Player%d" sections of "Game.txt", and reading them back (objects as saved numbers, turned
  // into live ones by RestoreObjects once the objects are loaded).
  std::string WriteSections() const;
  void CompileSections(std::string_view text);
  void RestoreObjects();

 private:
  void Initialise(Q7Player& player, int startupPlayers);
  void StartPlay(Q7Player& player);
  void ExecutePlayer(Q7Player& player);
  void Produce(Q7Player& player);
  void CheckWinning(Q7Player& player);
  void CheckElimination(Q7Player& player);
  void RemoveCrew(Q7Player& player);
  int NewNumber() const;
  // Controls (player_control.cpp, player_direct_control.cpp).
  void ControlTiming(Q7Player& player);
  // `frame` is the frame the code runs in (for the trace).
  void ExecuteControl(Q7Player& player, int code, int frame);
  void StepCursor(Q7Player& player, int step);
  void Toggle(Q7Player& player);
  void SelectAll(Q7Player& player);
  void EndCursorSelection(Q7Player& player);
  void ChooseCursor(Q7Player& player);
  void DirectCom(Q7Object& object, int code);
  void ProcedureControl(Q7Object& object, int code);
  void ContainedControl(Q7Object& object, Q7Object& container, int code);
  void MenuCommand(Q7Object& object, int code);
  void Steer(Q7Object& object, int comDir);
  void EnterOrJump(Q7Object& object);
  void Activate(Q7Object& object);
  void CrewOrder(Q7Object& object, CrewCommand command, Q7Object* target);
  std::int32_t CallControl(Q7Object& object, const std::string& function, Q7Object* parameter);
  void ShowParticipants() const;

  Q7RoundParts* Round;
  ObjectScriptCalls* Calls = nullptr;
  const Q7RankTable* CrewRanks = nullptr;
  const std::string* NamesText = nullptr;
  int LocalClient = -1;
};
