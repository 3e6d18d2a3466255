// stress_round.h -- the stress round of the simulation benchmark and the determinism checks: an
// exact 4000 × 800 landscape with a lake of water over sand in a granite basin, a hole dug at the
// lake's bottom so it drains into a cavern, heaps of sand that slide, the mass mover set full and
// 10000 loose pixels in the air. Written as a scenario folder beside nothing else; it plays with
// the program folder's materials.
#pragma once

#include <string>

// Writes the round into `folder` (created) with the materials of the group at `materialGroup`;
// false with a reason.
bool WriteStressRound(const std::string& folder, const std::string& materialGroup, std::string& error);
// The same landscape with a lake 600 rows deep that pours through a narrow slit in its granite floor
// into a cavern with an open floor: it still pours after 600 frames, longer than a benchmark measures
// it, so every frame timed is a busy one.
bool WriteFlowingStressRound(const std::string& folder, const std::string& materialGroup, std::string& error);
