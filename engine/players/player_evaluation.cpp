// player_evaluation.cpp -- the results of a round for this machine's players, and their files saved
// with them when the round is cleared.
#include <cstring>

#include "common/config/config.h"
#include "common/core/semicolon_list.h"
#include "common/log/log.h"
#include "common/player/player_file.h"
#include "common/player/text_field.h"
#include "engine/players/player_list.h"

namespace {

// Counters of a file grow without overflow.
void Grow(std::int32_t& counter, std::int64_t amount) {
  counter = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{counter} + amount, INT32_MIN, INT32_MAX));
}

}  // namespace

void Q7PlayerList::Evaluate(const Q7RoundResult& result) {
  for (Q7Player& player : Players) {
    if (!player.Local || player.Evaluated) continue;
    Q7PlayerCore& core = player.Core;
    const bool won = player.Winning || (result.CooperativeGoalMet && !player.Eliminated);
    Grow(core.Rounds, 1);
    Grow(won ? core.RoundsWon : core.RoundsLost, 1);
    Grow(core.TotalPlayingTime, result.Seconds);
    SetTextField(core.LastRoundTitle, result.Title);
    core.LastRoundDate = static_cast<std::int32_t>(result.Date);
    core.LastRoundDuration = result.Seconds;
    core.LastRoundWon = won ? 1 : 0;
    core.LastRoundScore = player.Points;
    core.LastRoundFinalScore = player.ValueGain;
    core.LastRoundBonus = 0;
    core.LastRoundTotalScore = core.LastRoundScore + core.LastRoundBonus;
    core.LastRoundLevel = result.Level;
    Grow(core.Score, core.LastRoundTotalScore);
    for (const auto& info : player.Infos.Infos) {
      if (!info->InAction && !info->HasDied) continue;
      Grow(info->Core.Rounds, 1);
      if (info->HasDied) Grow(info->Core.DeathCount, 1);
    }
    player.Evaluated = true;
  }
}

void Q7PlayerList::SaveEvaluated() {
  for (Q7Player& player : Players) {
    if (!player.Local || !player.Evaluated) continue;
    std::string error;
    if (!SavePlayerFile(player.Filename, player.Core, player.Infos, error)) {
      Log("Cannot save the player " + player.Filename + ": " + error);
      continue;
    }
    // The frontend reads the saved file again (and promotes the player).
    AddToSemicolonList(Config.Explorer.Reload, player.Filename);
    player.Evaluated = false;
  }
}
