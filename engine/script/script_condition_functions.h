// script_condition_functions.h -- the handlers of the script functions for an object's energy,
// damage, fire and blasts, the effect objects, punches and the announcement of a death.
#pragma once

#include <cstdint>

#include "engine/script/script_handler.h"

namespace conditionfunctions {

using Handler = ScriptFunctionHandler;

Handler Explode, DoDamage, DoEnergy, DoMagicEnergy, EnergyCheck, CheckEnergyNeedChain, GetEnergy, Incinerate, Smoke,
    Stuck, InLiquid, Bubble, Punch, BlastObjects, DeathAnnounce;

}  // namespace conditionfunctions
