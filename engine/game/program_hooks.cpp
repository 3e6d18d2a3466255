// program_hooks.cpp -- the defaults of the game host.
#include "engine/game/program_hooks.h"

#include <ctime>

#include "common/log/log.h"

std::int64_t ProgramHooks::TimeOfDay() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void ProgramHooks::ShowMessage(std::string_view text) { Log(text); }
