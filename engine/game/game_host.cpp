// game_host.cpp -- the defaults of the game host.
#include "engine/game/game_host.h"

#include <ctime>

#include "common/log/log.h"

std::int64_t GameHost::TimeOfDay() const { return static_cast<std::int64_t>(std::time(nullptr)); }

void GameHost::ShowMessage(std::string_view text) { Log(text); }
