// action_map.h -- the actions of a definition (animations with their procedures, phases, sounds
// and script calls), read from "ActMap.txt" or from the binary "ActMap.q7b" of 332-byte records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Q7Group;

inline constexpr std::size_t ActionRecordSize = 332;
inline constexpr std::int32_t NextActionHold = -2;

// Procedure numbers, in the order of their names.
enum ActionProcedure : std::int32_t {
  DFA_NONE = -1, DFA_WALK = 0, DFA_FLIGHT, DFA_KNEEL, DFA_SCALE, DFA_HANGLE, DFA_DIG, DFA_SWIM, DFA_THROW,
  DFA_BRIDGE, DFA_BUILD, DFA_PUSH, DFA_CHOP, DFA_LIFT, DFA_FLOAT, DFA_ATTACH, DFA_FIGHT, DFA_CONNECT,
};

struct Q7Action {
  char Name[31];
  char ProcedureName[31];
  std::int32_t Procedure;  // resolved
  std::int32_t Directions;
  std::int32_t Length;
  std::int32_t Delay;
  char NextActionName[31];
  std::int32_t NextAction;  // resolved: an index, -1 none, -2 hold
  char InLiquidAction[31];
  std::int32_t FacetBase;
  std::int32_t Facet[6];
  std::int32_t FacetTopFace;
  std::int32_t NoOtherAction;
  std::int32_t ObjectDisabled;
  std::int32_t DigFree;
  std::int32_t FacetTargetStretch;
  char Sound[31];
  std::int32_t EnergyUsage;
  std::int32_t Reverse;
  char StartCall[31];
  char EndCall[31];
  char PhaseCall[31];

  Q7Action() { Default(); }
  void Default();
};

struct Q7ActionMap {
  std::vector<Q7Action> Actions;

  // From "ActMap.txt", else "ActMap.q7b"; a group with neither has no actions (success). False
  // for a text without sections or a binary file that is not a whole number of records.
  bool Load(Q7Group& group);
  bool CompileText(std::string_view text);
  bool ReadBinary(const std::vector<std::uint8_t>& bytes);
  // Procedure numbers and next-action indices from their names; "None" calls cleared.
  void Resolve();
  // The last action of a name (next actions resolve to it); -1 for none.
  int Find(std::string_view name) const;
  // The first action of a name (actions set by name); -1 for none.
  int FindFirst(std::string_view name) const;
};

// The binary form of one action.
void DecodeAction(const std::uint8_t* bytes, Q7Action& action);
void EncodeAction(const Q7Action& action, std::uint8_t* bytes);

extern const char* const ProcedureNames[];
