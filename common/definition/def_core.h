// def_core.h -- Q7DefCore, the core of an object definition ("DefCore.txt"): identity, size,
// shape, value and the many behaviour flags, plus the physical abilities that crew infos share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/id.h"
#include "common/textcore/id_list.h"
#include "common/textcore/text_core.h"
#include "common/core/version_number.h"

class Q7Group;

inline constexpr int MaxVertices = 30;
inline constexpr std::int32_t CategoryCrewMember = 0x40000;

// The physical abilities (0 … 100000) and flags; the field order keeps Float last.
struct Q7PhysicalInfo {
  std::int32_t Energy;
  std::int32_t Breath;
  std::int32_t Walk;
  std::int32_t Jump;
  std::int32_t Scale;
  std::int32_t Hangle;
  std::int32_t Dig;
  std::int32_t Swim;
  std::int32_t Throw;
  std::int32_t Push;
  std::int32_t Fight;
  std::int32_t Magic;
  std::int32_t CanScale;
  std::int32_t CanHangle;
  std::int32_t CanDig;
  std::int32_t CanConstruct;
  std::int32_t CanChop;
  std::int32_t CanSwimDig;
  std::int32_t CorrosionResist;
  std::int32_t BreatheWater;
  std::int32_t Float;
};

struct Q7DefCore {
  Q7ID id;
  std::int32_t Version[3];
  char Name[31];
  std::int32_t Category;
  std::int32_t MaxUserSelect;
  char TimerCall[31];
  std::int32_t ContactCalls;
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t Offset[2];
  std::int32_t Value;
  std::int32_t Mass;
  Q7IDList Components;
  std::int32_t SolidMask[6];
  std::int32_t TopFace[6];
  std::int32_t Picture[4];
  std::int32_t Vertices;
  std::int32_t VertexX[MaxVertices];
  std::int32_t VertexY[MaxVertices];
  std::int32_t VertexCNAT[MaxVertices];
  std::int32_t VertexFriction[MaxVertices];
  std::int32_t Entrance[4];
  std::int32_t Collection[4];
  std::int32_t CollectionLimit;
  std::int32_t FireTop;
  std::int32_t Placement;
  std::int32_t Exclusive;
  std::int32_t ContactIncinerate;
  std::int32_t BlastIncinerate;
  Q7ID BurnTo;
  std::int32_t Base;
  std::int32_t Line;
  std::int32_t LineConnect;
  std::int32_t LineIntersect;
  std::int32_t Prey;
  std::int32_t Edible;
  std::int32_t CrewMember;
  std::int32_t NoStandardCrew;
  std::int32_t Growth;
  std::int32_t Rebuy;
  std::int32_t Construction;
  Q7ID ConstructTo;
  std::int32_t Grab;
  std::int32_t GrabPutGet;
  std::int32_t Collectible;
  std::int32_t Rotate;
  std::int32_t Chop;
  std::int32_t Float;
  std::int32_t ContainBlast;
  std::int32_t ColorByOwner;
  char ColorByMaterial[16];
  std::int32_t HorizontalFix;
  std::int32_t BorderBound;
  std::int32_t LiftTop;
  std::int32_t UprightAttach;
  std::int32_t StretchGrowth;
  std::int32_t Basement;
  std::int32_t NoBurnDecay;
  std::int32_t IncompleteActivity;
  std::int32_t AttractLightning;
  std::int32_t Oversize;
  std::int32_t Fragile;
  std::int32_t NoPushEnter;
  Q7PhysicalInfo Physical;

  Q7DefCore() { Default(); }
  void Default();
  void Compile(std::string_view text);
  std::string Write() const;
  // Reads "DefCore.txt"; crew members get the crew category bit. False when the entry is missing.
  bool Load(Q7Group& group);
  // The version as one number: 100 × first + 10 × second + third.
  long long VersionNumber() const { return ::VersionNumber(Version[0], Version[1], Version[2]); }
};

extern const CoreRow DefCoreTable[];
extern const CoreRow PhysicalInfoTable[];
