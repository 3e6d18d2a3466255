// def_list.cpp -- the definition list: adding with overloading, lookups and loading from groups.
#include "common/definition/def_list.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/group/wildcard.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/folder_trail.h"
#include "common/os/paths.h"
#include "common/textcore/id_list.h"

namespace {

// Mask -1 matches every definition, even one with Category 0. Any other mask needs a shared bit:
// mask 0x3 matches Category 0x2 but not 0x4.
bool SharesCategory(const Q7Def& definition, std::int32_t mask) {
  return mask == -1 || (definition.Core.Category & mask) != 0;
}

// "Name.q7d (3)" names "Name.q7d": the count and the blanks around it go.
std::string WithoutTrailingCount(std::string_view path) {
  // Trailing blanks go first, so "Name.q7d (3) " is handled too. Text that does not end in ')'
  // comes back with only those blanks removed.
  std::string text(path);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty() || text.back() != ')') return text;
  const std::size_t open = text.rfind('(');
  if (open == std::string::npos) return text;
  // Takes the text between '(' and the final ')': for "Name.q7d (3)", open is 9 and inner is "3".
  const std::string inner = text.substr(open + 1, text.size() - open - 2);
  // Only digits are stripped: "Name (v2)" and "Name ()" stay whole.
  if (inner.empty() || !std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; })) return text;
  // Cuts at '(', then removes the blank before it, leaving "Name.q7d".
  text.resize(open);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

// Ids stay unique: an entry with the same id is moved out first, and the new one goes to the
// front. With Overload::Refuse the call fails instead, and definition is destroyed with its
// unique_ptr.
bool Q7DefList::Add(std::unique_ptr<Q7Def> definition, Overload overload) {
  if (!definition) return false;
  const auto existing = std::find_if(Definitions.begin(), Definitions.end(),
                                     [&](const auto& listed) { return listed->Id() == definition->Id(); });
  if (existing != Definitions.end()) {
    if (overload == Overload::Refuse) return false;
    if (Config.Graphics.VerboseObjectLoading > 0)
      LogFormatted(51402, {(*existing)->Name, IdToText((*existing)->Id())});
    // Moved to Replaced, which keeps owning it, so pointers taken earlier from Find stay valid.
    Replaced.push_back(std::move(*existing));
    Definitions.erase(existing);
  }
  Definitions.insert(Definitions.begin(), std::move(definition));
  return true;
}

bool Q7DefList::Remove(Q7ID id) {
  const auto found =
      std::find_if(Definitions.begin(), Definitions.end(), [&](const auto& listed) { return listed->Id() == id; });
  if (found == Definitions.end()) return false;
  Replaced.push_back(std::move(*found));
  Definitions.erase(found);
  return true;
}

bool Q7DefList::Remove(const Q7Def* definition) {
  const auto found = std::find_if(Definitions.begin(), Definitions.end(),
                                  [&](const auto& listed) { return listed.get() == definition; });
  if (found == Definitions.end()) return false;
  Replaced.push_back(std::move(*found));
  Definitions.erase(found);
  return true;
}

Q7Def* Q7DefList::Find(Q7ID id) const {
  for (const auto& definition : Definitions)
    if (definition->Id() == id) return definition.get();
  return nullptr;
}

// index counts only definitions that share the mask, front to back (newest first): index 1 is the
// second match.
Q7Def* Q7DefList::GetDef(int index, std::int32_t categoryMask) const {
  if (index < 0) return nullptr;
  for (const auto& definition : Definitions)
    if (SharesCategory(*definition, categoryMask) && index-- == 0) return definition.get();
  return nullptr;
}

int Q7DefList::Count(std::int32_t categoryMask) const {
  return static_cast<int>(std::count_if(Definitions.begin(), Definitions.end(),
                                        [&](const auto& definition) { return SharesCategory(*definition, categoryMask); }));
}

int Q7DefList::RemoveNewer(int major, int minor, int sub) {
  const long long limit = VersionNumber(major, minor, sub);
  // stable_partition keeps the remaining definitions in their order and gathers those above the
  // limit at the end. A limit of 4.9.5 gives 495, so a 5.0.0 definition (500) is moved to
  // Replaced.
  const auto newer = std::stable_partition(Definitions.begin(), Definitions.end(), [&](const auto& definition) {
    return definition->Core.VersionNumber() <= limit;
  });
  const auto removed = std::distance(newer, Definitions.end());
  std::move(newer, Definitions.end(), std::back_inserter(Replaced));
  Definitions.erase(newer, Definitions.end());
  return static_cast<int>(removed);
}

int Q7DefList::LoadGroup(Q7Group& group, const DefinitionLoadOptions& options, bool log) {
  // Each top-level load gets a fresh trail, which the recursion below shares.
  os::FolderTrail trail;
  return LoadGroupWithin(group, options, log, trail);
}

int Q7DefList::LoadGroupWithin(Q7Group& group, const DefinitionLoadOptions& options, bool log, os::FolderTrail& trail) {
  // Through links a definition folder can lie inside itself; loading it again would never end.
  std::optional<os::FolderVisit> visit;
  // Only folder groups are tracked; visit stays in place until this call returns, covering all the
  // children loaded beneath it.
  if (group.GetStatus() == GroupStatus::Folder) {
    visit.emplace(trail, group.GetFullName());
    if (visit->IsLoop()) {
      Log(group.GetFullName() + ": leads back to a folder it lies in; not loaded again.");
      return 0;
    }
  }
  const std::string_view extension = os::ExtensionOf(group.GetName());
  // Log lines appear only for the named group and only with one of three extensions. Children load
  // with log false, so they add to this count without lines of their own.
  const bool logged = log && (os::EqualNoCase(extension, "q7d") || os::EqualNoCase(extension, "q7s") ||
                              os::EqualNoCase(extension, "q7f"));
  if (logged) Log(std::string(os::FileNameOf(group.GetName())) + "...");

  int count = 0;
  auto definition = std::make_unique<Q7Def>();
  // The group's own definition counts only when it loads and Add accepts it; either way the
  // children are loaded next.
  if (definition->Load(group, options.Flags, options.Language, options.Sounds) &&
      Add(std::move(definition), options.Overloading))
    ++count;

  // Child definitions in stored order.
  std::vector<std::string> children;
  GroupEntryInfo info;
  // All child names are collected before the first child is opened.
  for (bool found = group.FindEntry("*.q7d", &info); found; found = group.FindNextEntry("*.q7d", &info))
    children.push_back(info.Name);
  for (const std::string& name : children) {
    Q7Group child;
    // A child that does not open is skipped; the others still load.
    if (!child.OpenAsChild(&group, name, false)) continue;
    count += LoadGroupWithin(child, options, false, trail);
    child.Close();
  }
  if (logged) LogFormatted(51404, {count});
  return count;
}

int Q7DefList::LoadPath(std::string_view path, const DefinitionLoadOptions& options) {
  int count = 0;
  // Each ';'-item loads on its own, and the counts add up; "Objects.q7d (2)" loads "Objects.q7d".
  for (const std::string_view item : SplitPatternList(path, ';')) {
    const std::string cleaned = WithoutTrailingCount(item);
    std::vector<std::string> paths;
    if (cleaned.find('*') != std::string::npos) {
      const std::string folder(os::FolderOf(cleaned));
      std::vector<os::FolderEntry> listing;
      os::ListFolder(folder.empty() ? "." : folder, listing);
      for (const os::FolderEntry& entry : listing)
        if (WildcardMatch(os::FileNameOf(cleaned), entry.Name)) paths.push_back(os::JoinPath(folder, entry.Name));
    } else {
      paths.push_back(cleaned);
    }
    for (const std::string& one : paths) {
      Q7Group group;
      if (!group.Open(one)) continue;
      count += LoadGroup(group, options, true);
      group.Close();
    }
  }
  return count;
}

int Q7DefList::LoadFolders(std::string_view path, const DefinitionLoadOptions& options, std::string& list) {
  int count = 0;
  // Loads each leading part of path that ends in ".q7f" and is followed by a separator, outermost
  // first: "A.q7f/B.q7f/x.q7d" loads "A.q7f", then "A.q7f/B.q7f".
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!os::IsPathSeparator(path[i])) continue;
    const std::string_view prefix = path.substr(0, i);
    if (!os::EqualNoCase(os::ExtensionOf(prefix), "q7f")) continue;
    count += LoadPath(prefix, options);
    // The test is on the running total: once one folder has loaded, every later ".q7f" prefix is
    // appended to list.
    if (count > 0) {
      if (!list.empty()) list += ';';
      list += prefix;
    }
  }
  return count;
}

std::int64_t Q7DefList::TotalValue(const Q7IDList& list) const {
  // 64 bits hold Value × count sums that 32 bits could not, such as 1000000 × 5000; ids with no
  // definition add nothing.
  std::int64_t total = 0;
  for (int i = 0; i < IdListCapacity; ++i)
    if (const Q7Def* definition = list.Ids[i] ? Find(list.Ids[i]) : nullptr)
      total += static_cast<std::int64_t>(definition->Core.Value) * list.Counts[i];
  return total;
}

void Q7DefList::ConsolidateValids(Q7IDList& list) const {
  // Ids not found here are zeroed together with their counts before the list is consolidated.
  for (int i = 0; i < IdListCapacity; ++i)
    if (list.Ids[i] && !Find(list.Ids[i])) list.Ids[i] = 0, list.Counts[i] = 0;
  list.Consolidate();
}

// Returns the index-th non-empty slot matching categoryMask, with its count in *count. Mask -1
// matches even ids that have no definition here. No match gives id 0 and count 0.
Q7ID Q7DefList::GetIdByCategory(const Q7IDList& list, std::int32_t categoryMask, int index, std::int32_t* count) const {
  for (int i = 0; i < IdListCapacity; ++i) {
    if (!list.Ids[i]) continue;
    const Q7Def* definition = Find(list.Ids[i]);
    const bool matches = categoryMask == -1 || (definition && (definition->Core.Category & categoryMask));
    if (matches && index-- == 0) {
      if (count) *count = list.Counts[i];
      return list.Ids[i];
    }
  }
  if (count) *count = 0;
  return 0;
}

// Asks for index 0, 1, 2 … until one is missing, and each call scans from the start.
int Q7DefList::CountByCategory(const Q7IDList& list, std::int32_t categoryMask) const {
  int count = 0;
  while (GetIdByCategory(list, categoryMask, count)) ++count;
  return count;
}

// Bubble sort by Value, lowest first, moving each count with its id; ids without a definition sort
// as 0. The inner loop ends at the first empty slot, so ids must be packed at the front.
void Q7DefList::SortByValue(Q7IDList& list) const {
  const auto value = [&](int i) {
    const Q7Def* definition = Find(list.Ids[i]);
    return definition ? definition->Core.Value : 0;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < IdListCapacity && list.Ids[i + 1]; ++i) {
      if (list.Ids[i] && value(i) > value(i + 1)) {
        std::swap(list.Ids[i], list.Ids[i + 1]);
        std::swap(list.Counts[i], list.Counts[i + 1]);
        swapped = true;
      }
    }
  }
}

void Q7DefList::LoadByCategory(Q7IDList& list, std::int32_t category) const {
  // Only ids are written, in list order (newest first); matches beyond IdListCapacity are left
  // out.
  list.Clear();
  int slot = 0;
  for (const auto& definition : Definitions) {
    if (slot >= IdListCapacity) break;
    if (definition->Core.Category & category) list.Ids[slot++] = definition->Id();
  }
}
