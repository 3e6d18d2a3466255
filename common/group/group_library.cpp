// group_library.cpp -- the group code's process-wide settings and the standard sort table.
#include "common/group/group_library.h"

#include "common/os/file.h"

// Each call returns the same function-local static, made on first use, so what a program stores at
// start is seen by every later call in the process.
GroupLibrarySettings& GroupLibrary() {
  static GroupLibrarySettings settings;
  return settings;
}

const std::vector<GroupSortRule>& StandardSortTable() {
  // Built once; when installed as SortTable, a rewrite uses only the first row whose pattern
  // matches the group's name, so row order decides which list applies.
  static const std::vector<GroupSortRule> table = {
      {"Material.q7g", "TexMap.txt|*.bmp|*.q7m"},
      {"Graphics.q7g",
       "Portrait*.bmp|Loader*.bmp|Resource.bmp|Control.bmp|Fire.bmp|Background.bmp|Flag.bmp|Crew.bmp|Player.bmp|"
       "Arrow.bmp|Rank.bmp|Entry.bmp|Captain.bmp|Symbol.bmp|*.pal"},
      {"*.q7d",
       "DefCore.txt|Graphics.bmp|ActMap.txt|Q7Script.c|Script*.c|Names.txt|Title.txt|Desc*.txt|Title.bmp|Icon.bmp|"
       "Author.txt|*.wav|*.q7d"},
      {"*.q7p", "Player.txt|Portrait.bmp|*.q7i"},
      {"*.q7i", "ObjectInfo.txt|Portrait.bmp"},
      {"*.q7s",
       "Scenario.txt|Title.txt|Info.txt|Script*.c|Names.txt|Game.txt|Music.q7g|*.mid|*.wav|Desc*.rtf|Title.bmp|*.q7d|"
       "Material.q7g|MatMap.txt|Landscape.bmp|Sky.bmp|PXS.q7b|MassMover.q7b|Objects.txt|Icon.bmp|Author.txt"},
  };
  return table;
}

std::int32_t GroupTimeNow() {
  // A set FixedTime wins over the clock, so repeated rewrites stamp the same value.
  if (GroupLibrary().FixedTime) return *GroupLibrary().FixedTime;
  return static_cast<std::int32_t>(os::CurrentTime());
}

void GroupNotify(std::string_view text, int percent) {
  // With no Notify installed, progress is dropped.
  if (GroupLibrary().Notify) GroupLibrary().Notify(text, percent);
}
