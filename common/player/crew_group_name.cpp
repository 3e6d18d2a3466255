// crew_group_name.cpp -- entry names of crew info groups.
#include "common/player/crew_group_name.h"

#include <algorithm>
#include <optional>

#include "common/group/group.h"
#include "common/group/wildcard.h"
#include "common/net/safe_file_name.h"
#include "common/player/crew_names.h"

namespace {

constexpr std::string_view Extension = ".q7i";
constexpr std::string_view FallbackStem = "Crew";

// A name the group code takes as a pattern or refuses as an entry is no entry name: "*" would make
// the group search for other names, a drive colon is refused when the group is unpacked.
bool HasPatternOrDriveCharacter(std::string_view name) { return name.find_first_of("*:") != std::string_view::npos; }

}  // namespace

bool IsCrewGroupName(std::string_view name) {
  const std::optional<std::string> safe = SafeFileName(name);
  return safe && *safe == name && IsSafeEntryName(name) && !HasPatternOrDriveCharacter(name) &&
         WildcardMatch("*.q7i", name);
}

std::string NewCrewGroupName(std::string_view crewName, const std::function<bool(std::string_view)>& taken) {
  // Never a path: only the last part of the name counts, and a part that is no file name gives way.
  std::string stem = SafeFileName(crewName).value_or(std::string(FallbackStem));
  std::replace_if(stem.begin(), stem.end(), [](char c) { return HasPatternOrDriveCharacter({&c, 1}); }, '_');
  const auto stemTaken = [&](std::string_view candidate) { return taken(std::string(candidate) + std::string(Extension)); };
  // Checked once made: shortening the name can leave a name that is none (nothing but blanks).
  std::string name = UniqueName(stem, stemTaken) + std::string(Extension);
  if (!IsCrewGroupName(name)) name = UniqueName(FallbackStem, stemTaken) + std::string(Extension);
  return name;
}
