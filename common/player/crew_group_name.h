// crew_group_name.h -- the entry names of crew info groups inside a player group. The name comes
// from the crew member's name, which may come from anywhere: it must stay one harmless file name
// that the player group can hold, open as a group and find again as "*.q7i".
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether `name` can stand as an info group's entry name as it is.
bool IsCrewGroupName(std::string_view name);
// "NAME.q7i" for a crew member's name ("Crew.q7i" when nothing of the name is usable), numbered
// "NAME 2.q7i", … while `taken` says the name is in use.
std::string NewCrewGroupName(std::string_view crewName, const std::function<bool(std::string_view)>& taken);
