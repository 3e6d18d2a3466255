// round_parts.h -- what the subsystems of one round use of each other: handed to each of them when
// the round is built, so none names a global round, and two rounds can run side by side in one
// process. Declarations only: the subsystems include the headers of what they use.
#pragma once

class ProgramHooks;
class Q7DefList;
class Q7Landscape;
class Q7MassMoverSet;
class Q7MaterialMap;
class Q7MessageList;
class Q7ObjectList;
class Q7PlayerList;
class Q7PXSSystem;
class Q7Random;
class Q7ScenarioCore;
class Q7TextureMap;
class Q7Weather;

// The frame counters of a round: periodic work runs when a counter is 0.
struct Q7FrameCounters {
  int FrameCounter = 0;
  int Tick2 = 0, Tick3 = 0, Tick5 = 0, Tick10 = 0, Tick35 = 0, Tick255 = 0, Tick500 = 0, Tick1000 = 0;
};

// How a subsystem ends the round (a script's GameOver): the game evaluates it as when its goals
// are met.
class RoundEnding {
 public:
  virtual ~RoundEnding() = default;
  // False when the round was over already.
  virtual bool EndRound() = 0;
};

struct Q7RoundParts {
  Q7Random& Generator;  // the synchronised generator
  const Q7FrameCounters& Counters;
  ProgramHooks* const& Hooks;  // the program around the round; never null
  const Q7ScenarioCore& Scenario;
  const Q7DefList& Definitions;
  Q7MaterialMap& Materials;
  Q7TextureMap& Textures;
  Q7Landscape& Landscape;
  Q7PXSSystem& PXS;
  Q7MassMoverSet& MassMovers;
  Q7Weather& Weather;
  Q7ObjectList& Objects;
  Q7PlayerList& Players;
  Q7MessageList& Messages;  // on-screen texts: shown, never part of the synchronised state
  RoundEnding& Ending;
};
