// def_list.h -- Q7DefList, the definitions of a round (or of the frontend's view): newest first,
// one per ID, loaded from groups, folders and paths.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/definition.h"

class Q7Group;
class Q7SoundLoader;
namespace os {
class FolderTrail;
}
struct Q7IDList;

enum class Overload { Refuse, Allow };

struct DefinitionLoadOptions {
  int Flags = EngineLoadFlags;
  std::string Language = "DE";
  Q7SoundLoader* Sounds = nullptr;
  Overload Overloading = Overload::Allow;
};

class Q7DefList {
 public:
  // False when the ID is listed and overloading is refused (the definition is dropped).
  bool Add(std::unique_ptr<Q7Def> definition, Overload overload);
  bool Remove(Q7ID id);
  bool Remove(const Q7Def* definition);
  void Clear() {
    Definitions.clear();
    Replaced.clear();
  }
  Q7Def* Find(Q7ID id) const;
  // The n-th definition (from 0, newest first) whose category shares a bit with the mask.
  Q7Def* GetDef(int index, std::int32_t categoryMask = -1) const;
  int Count(std::int32_t categoryMask = -1) const;
  // Removes every definition that needs a newer engine; the number removed.
  int RemoveNewer(int major, int minor, int sub);

  // A group and every definition group inside it; the number loaded.
  int LoadGroup(Q7Group& group, const DefinitionLoadOptions& options, bool log);
  // A path, a ';'-list of paths, paths with '*', or a path ending in "(number)".
  int LoadPath(std::string_view path, const DefinitionLoadOptions& options);
  // Every ".q7f" folder enclosing the path, outermost first; loaded folders are added to `list`.
  int LoadFolders(std::string_view path, const DefinitionLoadOptions& options, std::string& list);

  // ID lists measured against the loaded definitions.
  std::int64_t TotalValue(const Q7IDList& list) const;
  void ConsolidateValids(Q7IDList& list) const;
  Q7ID GetIdByCategory(const Q7IDList& list, std::int32_t categoryMask, int index, std::int32_t* count = nullptr) const;
  int CountByCategory(const Q7IDList& list, std::int32_t categoryMask) const;
  void SortByValue(Q7IDList& list) const;
  void LoadByCategory(Q7IDList& list, std::int32_t category) const;

  const std::vector<std::unique_ptr<Q7Def>>& All() const { return Definitions; }

 private:
  // LoadGroup below the folders on the trail: a folder that leads back to one of them is skipped.
  int LoadGroupWithin(Q7Group& group, const DefinitionLoadOptions& options, bool log, os::FolderTrail& trail);

  std::vector<std::unique_ptr<Q7Def>> Definitions;  // newest first
  // Definitions replaced or removed while the list lives: objects of a running round may still
  // point at them, so they are freed only with the list.
  std::vector<std::unique_ptr<Q7Def>> Replaced;
};
