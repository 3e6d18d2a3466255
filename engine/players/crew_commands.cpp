// crew_commands.cpp -- crew commands done at once, until commands are carried out over frames.
#include "engine/players/crew_commands.h"

#include "engine/game/round_parts.h"
#include "engine/objects/action.h"
#include "engine/objects/action_seams.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/standard_actions.h"

// Each case returns at once. Commands needing a target do nothing without one, and Follow does
// nothing at all.
void GiveCommand(Q7RoundParts& round, Q7Object& member, CrewCommand command, Q7Object* target) {
  switch (command) {
    case CrewCommand::Jump:
      JumpCommand(round, member);
      return;
    case CrewCommand::Throw:
      ObjectThrow(round, member);
      return;
    case CrewCommand::Enter:
      // Only a target whose Status is 1 can be entered.
      if (target && target->Status == 1) Enter(round, member, *target);
      return;
    case CrewCommand::Exit:
      CommandExit(round, member);
      return;
    case CrewCommand::Build:
      if (target) ObjectBuild(round, member, target->Number);
      return;
    case CrewCommand::Grab:
      if (target) ObjectPush(round, member, target->Number);
      return;
    case CrewCommand::Chop:
      if (target) ObjectChop(round, member, target->Number);
      return;
    case CrewCommand::UnGrab:
      // Letting go only stops a member that is pushing; otherwise nothing happens.
      if (CurrentProcedure(member) == DFA_PUSH) ObjectStop(round, member);
      return;
    case CrewCommand::Follow:
      return;
  }
}
