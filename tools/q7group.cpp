// q7group.cpp -- the group tool for modders and the content build: lists, packs, unpacks, adds,
// extracts, deletes, renames, sorts and tests group files. A thin layer over the group library.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/shown_text.h"
#include "common/group/compressed_stream.h"
#include "common/group/group.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/group/wildcard.h"
#include "common/os/charset.h"
#include "common/os/file.h"
#include "common/os/paths.h"

namespace {

using Arguments = std::vector<std::string>;  // Windows-1252

// Exit code 1 means a command ran and failed; code 2 means the command line itself was wrong.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

const char* const Usage =
    "usage: q7group COMMAND ...\n"
    "  list G                 entries of a group: name, size, packed flag, time\n"
    "  pack DIR               a folder becomes a group file of the same name\n"
    "  unpack G [--shallow]   a group file becomes a folder (child groups too, unless --shallow)\n"
    "  add G FILE...          adds files or folders (G is created when missing)\n"
    "  extract G PATTERN [TARGET]\n"
    "  delete G PATTERN       PATTERN may list several patterns separated by ';'\n"
    "  rename G OLD NEW\n"
    "  sort G [LIST]          orders entries by a '|'-separated list (default: by the kind of group)\n"
    "  test G                 reads every entry and checks every stream's CRC and length\n"
    "Times come from SOURCE_DATE_EPOCH when it is set.\n";

// Always returns ExitFailure, so a command can report and exit in one `return Fail(...)`.
int Fail(const std::string& what) {
  std::fprintf(stderr, "q7group: %s\n", ShownText(what).c_str());
  return ExitFailure;
}

int FailGroup(const std::string& action, const Q7Group& group) { return Fail(action + ": " + group.GetError()); }

// This function prints its own error. `create` lets Open make a missing group, which only Add asks
// for.
bool OpenGroup(Q7Group& group, const std::string& path, bool create = false) {
  if (group.Open(path, create)) return true;
  Fail("cannot open " + path + ": " + group.GetError());
  return false;
}

// Close is where pending changes are written, so a failure here is reported as a write failure.
int CloseGroup(Q7Group& group, const std::string& path) {
  if (!group.Close()) return Fail("cannot write " + path + ": " + group.GetError());
  return 0;
}

int List(const Arguments& args) {
  Q7Group group;
  if (!OpenGroup(group, args[0])) return ExitFailure;
  GroupEntryInfo info;
  // FindEntry starts the walk and FindNextEntry continues it, both filling the same `info`.
  for (bool found = group.FindEntry("*.*", &info); found; found = group.FindNextEntry("*.*", &info)) {
    const std::time_t time = group.EntryTime(info.Name);
    // The stamp stays "-" when gmtime cannot convert the time. Times print in UTC.
    char stamp[32] = "-";
    if (const std::tm* utc = std::gmtime(&time)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", utc);
    std::printf("%-40s %10u %s %s\n", ShownText(info.Name).c_str(), info.Size, info.Packed ? "packed" : "-     ",
                stamp);
  }
  return 0;
}

int Pack(const Arguments& args) {
  if (!os::FolderExists(args[0])) return Fail(args[0] + " is not a folder");
  if (!PackDirectory(args[0])) return Fail("cannot pack " + args[0]);
  return 0;
}

int Unpack(const Arguments& args) {
  // Only "--shallow" as the second argument turns off recursion into child groups; any other
  // second argument is ignored.
  const bool shallow = args.size() > 1 && args[1] == "--shallow";
  if (!IsPackedGroup(args[0])) return Fail(args[0] + " is not a group file");
  if (!UnpackDirectory(args[0], !shallow)) return Fail("cannot unpack " + args[0]);
  return 0;
}

int Add(const Arguments& args) {
  // Every item enters under its own name: one that extraction would refuse is refused here.
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Trailing separators are stripped first, so "dir/" enters under the name "dir".
    const std::string_view name = os::FileNameOf(WithoutTrailingSeparators(args[i]));
    if (!IsSafeEntryName(name))
      return Fail("cannot add " + args[i] + ": \"" + std::string(name) + "\" is no name for an entry");
  }
  Q7Group group;
  if (!OpenGroup(group, args[0], true)) return ExitFailure;
  // All or nothing: a failing item leaves the group as it was.
  for (std::size_t i = 1; i < args.size(); ++i)
    if (!group.AddEntryOnDisk(args[i], {}, MoveMode::Copy)) {
      Fail("cannot add " + args[i] + ": " + group.GetError());
      group.Abandon();
      return ExitFailure;
    }
  // Nothing is written until every item has been added.
  return CloseGroup(group, args[0]);
}

int Extract(const Arguments& args) {
  Q7Group group;
  if (!OpenGroup(group, args[0])) return ExitFailure;
  // Matching first separates "nothing matched" from a failure during extraction. The default
  // target is the current folder.
  if (!group.FindEntry(args[1])) return Fail("no entry matches " + args[1]);
  const bool extracted = group.Extract(args[1], args.size() > 2 ? args[2] : std::string("."));
  if (!extracted) return FailGroup("extract", group);
  return 0;
}

int Delete(const Arguments& args) {
  Q7Group group;
  if (!OpenGroup(group, args[0])) return ExitFailure;
  bool any = false;
  // The || stops querying at the first pattern that matches. The whole ';' list then goes to
  // Delete unsplit.
  for (const std::string_view pattern : SplitPatternList(args[1], ';')) any = any || group.FindEntry(pattern);
  if (!any) return Fail("no entry matches " + args[1]);
  if (!group.Delete(args[1])) {
    FailGroup("delete", group);
    group.Abandon();
    return ExitFailure;
  }
  return CloseGroup(group, args[0]);
}

int Rename(const Arguments& args) {
  Q7Group group;
  if (!OpenGroup(group, args[0])) return ExitFailure;
  if (!group.Rename(args[1], args[2])) {
    FailGroup("rename", group);
    group.Abandon();
    return ExitFailure;
  }
  return CloseGroup(group, args[0]);
}

int Sort(const Arguments& args) {
  Q7Group group;
  if (!OpenGroup(group, args[0])) return ExitFailure;
  std::string list = args.size() > 1 ? args[1] : std::string();
  if (list.empty()) {
    // Without an explicit list, the first rule whose group pattern matches the group's name
    // supplies one.
    for (const GroupSortRule& rule : StandardSortTable())
      if (WildcardMatch(rule.GroupPattern, group.GetName())) {
        list = rule.SortList;
        break;
      }
    if (list.empty()) return Fail("no sort list for " + args[0] + "; give one");
    // The library's own table would re-sort on the rewrite: this sort is the one asked for.
  }
  // Cleared whether or not a list was given on the command line.
  GroupLibrary().SortTable.clear();
  if (!group.SortByList(list)) {
    FailGroup("sort", group);
    group.Abandon();
    return ExitFailure;
  }
  return CloseGroup(group, args[0]);
}

// Reads every entry of a group and of its child groups.
bool ReadAll(Q7Group& group, std::uint64_t& bytes, int& entries) {
  const std::vector<Q7GroupEntry> list = group.Entries();
  std::vector<std::uint8_t> contents;
  for (const Q7GroupEntry& entry : list) {
    if (entry.Status == EntryStatus::Deleted) continue;
    ++entries;
    if (entry.Packed) {
      Q7Group child;
      if (!child.OpenAsChild(&group, entry.FileName, false)) {
        Fail(group.GetFullName() + "/" + entry.FileName + ": " + child.GetError());
        return false;
      }
      if (!ReadAll(child, bytes, entries)) return false;
      bytes += entry.Size;
      continue;
    }
    if (!group.LoadEntryNamed(entry.FileName, contents)) {
      Fail(group.GetFullName() + "/" + entry.FileName + ": " + group.GetError());
      return false;
    }
    bytes += contents.size();
  }
  return true;
}

// Reads a compressed file to its end, which checks its CRC and length.
bool CheckStream(const std::string& path) {
  CompressedReader reader;
  // Fail returns 1, so `== 0` turns the report into a false result.
  if (!reader.Open(path)) return Fail(path + ": " + reader.Error()) == 0;
  std::vector<std::uint8_t> block(1 << 16);
  long long got = 0;
  // The data is discarded; only reading through it matters. A negative read is an error, and so is
  // stopping before the end.
  while ((got = reader.Read(block.data(), block.size())) > 0) {
  }
  if (got < 0 || !reader.AtEnd()) return Fail(path + ": " + reader.Error()) == 0;
  return true;
}

int Test(const Arguments& args) {
  const std::string& path = args[0];
  Q7Group group;
  if (!OpenGroup(group, path)) return ExitFailure;
  std::vector<std::string> streams;
  // A group file is itself the one stream. For a folder, each entry that is a packed group file is
  // a stream.
  if (group.GetStatus() == GroupStatus::File) {
    streams.push_back(path);
  } else {
    GroupEntryInfo info;
    for (bool found = group.FindEntry("*.*", &info); found; found = group.FindNextEntry("*.*", &info))
      if (IsPackedGroup(os::JoinPath(path, info.Name))) streams.push_back(os::JoinPath(path, info.Name));
  }
  // Every stream is checked before any entry is read.
  for (const std::string& stream : streams)
    if (!CheckStream(stream)) return ExitFailure;
  std::uint64_t bytes = 0;
  int entries = 0;
  if (group.GetStatus() == GroupStatus::File) {
    if (!ReadAll(group, bytes, entries)) return ExitFailure;
  } else {
    // In a folder, only entries inside its packed groups are counted.
    for (const std::string& stream : streams) {
      Q7Group inner;
      if (!OpenGroup(inner, stream) || !ReadAll(inner, bytes, entries)) return ExitFailure;
    }
  }
  std::printf("%s: %d entries, %llu bytes, %zu streams checked\n", ShownText(path).c_str(), entries,
              static_cast<unsigned long long>(bytes), streams.size());
  return 0;
}

// The allowed argument counts, inclusive, after the command name.
struct Command {
  std::size_t MinimumArguments;
  std::size_t MaximumArguments;
  std::function<int(const Arguments&)> Run;
};

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, Command> commands = {
      {"list", {1, 1, List}},       {"pack", {1, 1, Pack}},       {"unpack", {1, 2, Unpack}},
      {"add", {2, 100000, Add}},    {"extract", {2, 3, Extract}}, {"delete", {2, 2, Delete}},
      {"rename", {3, 3, Rename}},   {"sort", {1, 2, Sort}},       {"test", {1, 1, Test}},
  };
  if (argc < 2) {
    std::fputs(Usage, stderr);
    return ExitUsage;
  }
  const auto command = commands.find(argv[1]);
  Arguments args;
  // Arguments arrive as UTF-8 and are converted to Windows-1252 before any command sees them.
  for (int i = 2; i < argc; ++i) args.push_back(os::Cp1252FromUtf8(argv[i]));
  if (command == commands.end() || args.size() < command->second.MinimumArguments ||
      args.size() > command->second.MaximumArguments) {
    std::fputs(Usage, stderr);
    return ExitUsage;
  }

  GroupLibrarySettings& library = GroupLibrary();
  library.Maker = "q7group";
  library.SortTable = StandardSortTable();
  // Parsed with atoll and cut to 32 bits; a value that is not a number gives 0.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) library.FixedTime = static_cast<std::int32_t>(std::atoll(epoch));
  // Progress goes to stderr, leaving stdout for list and test output.
  library.Notify = [](std::string_view text, int percent) {
    std::fprintf(stderr, "%3d%% %s\n", percent, ShownText(std::string(text)).c_str());
  };
  return command->second.Run(args);
}
