// player_file.h -- a player file (".q7p") read and written as a whole: the player core, its
// portrait and every crew info group. Written in one atomic rewrite: a failed save leaves the old
// file as it was.
#pragma once

#include <string>
#include <string_view>

class Q7Group;

#include "common/player/object_info.h"
#include "common/player/player_core.h"

bool LoadPlayerFile(const std::string& path, Q7PlayerCore& core, Q7ObjectInfoList& infos, std::string& error);
bool SavePlayerFile(const std::string& path, const Q7PlayerCore& core, const Q7ObjectInfoList& infos,
                    std::string& error);
// The player file at `sourcePath` (when it is a file), brought up to date with the core and infos,
// stored into another group (a savegame) as `entryName`.
bool SavePlayerIntoGroup(Q7Group& group, std::string_view entryName, const std::string& sourcePath,
                         const Q7PlayerCore& core, const Q7ObjectInfoList& infos, std::string& error);
