// script_condition_functions.h -- the handlers of the script functions for an object's energy,
// damage, fire and blasts, the effect objects, punches and the announcement of a death.
#pragma once

#include <cstdint>

class Q7ScriptEngine;
struct Q7ScriptCall;

namespace conditionfunctions {

using Handler = std::int32_t(Q7ScriptEngine& engine, Q7ScriptCall& call, const std::int32_t* arguments);

Handler Explode, DoDamage, DoEnergy, DoMagicEnergy, EnergyCheck, CheckEnergyNeedChain, GetEnergy, Incinerate, Smoke,
    Stuck, InLiquid, Bubble, Punch, BlastObjects, DeathAnnounce;

}  // namespace conditionfunctions
