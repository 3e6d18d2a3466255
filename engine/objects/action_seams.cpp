// action_seams.cpp -- the steps actions hand on, as far as the round can take them so far.
#include "engine/objects/action_seams.h"

#include <algorithm>

#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "engine/game/message_list.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/players/player_list.h"

namespace {
constexpr int StuckMessage = 51238;
}

bool BuildStep(Q7RoundParts& round, Q7Object& builder, Q7Object& site, int amount) {
  (void)builder;
  if (site.Status == 0 || !site.Def || site.Con >= FullCompletion) return false;
  // The site grows by the work alone: the materials a site asks for are not counted yet.
  DoCon(round, site, static_cast<int>(std::int64_t{amount} * 15000 / std::max(site.Def->Core.Mass, 1)));
  if (site.Status == 0) return true;
  if (site.Def->Core.ConstructTo) ChangeDef(round, site, site.Def->Core.ConstructTo);
  site.Damage = 0;
  return true;
}

bool ChopStep(Q7RoundParts&, Q7Object&, Q7Object& tree) {
  // The tree takes no damage yet: it stands, and the chopper goes on.
  return tree.Status == 1 && tree.Def && !tree.Contained && (tree.OCF & OCF_Chop);
}

void CommandExit(Q7RoundParts&, Q7Object&) {}
void CommandWait(Q7RoundParts&, Q7Object&) {}
void GainExperience(Q7RoundParts& round, Q7Object& object, int points) { round.Players.GainExperience(object, points); }

void MessageAtObject(Q7RoundParts& round, const Q7Object& object, std::string_view text, int colour) {
  round.Messages.New(text, object.Number, MessageAtPlace, -1, -1, colour);
}

void ReportStuck(Q7RoundParts& round, Q7Object& object) {
  MessageAtObject(round, object, lang::FormatResStr(StuckMessage, {object.Def->Name}));
  round.Objects.Call(object, "~Stuck", {});
}
