// registry_file.h -- the settings file on disk, shared by both programs. Every change locks the
// file, reads it afresh, applies the change and replaces the file in one rename, so a reader never
// sees half a file and values written by the other program in the meantime survive.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/os/registry_tree.h"

namespace os {

class RegistryFile {
 public:
  explicit RegistryFile(std::string path);  // Windows-1252 path

  const std::string& Path() const { return FilePath; }

  // Reads the file; a missing file gives an empty tree. A file that cannot be parsed is set aside
  // under the same name with ".bad" appended (behind a link: the file it points to, beside
  // itself) and reads as empty: `notice` then says so (it stays
  // empty otherwise). False only when the file exists but cannot be read.
  bool Read(RegistryTree& tree, std::string& notice) const;

  // Locks, reads, lets `change` edit the tree and replaces the file in one rename (see
  // replace_file.h: a settings file that is a link stays one, and the file it points to is
  // replaced). `change` returns false when some of its edits failed: the others are written all
  // the same, and Update then reports failure. The folder is created when missing.
  bool Update(const std::function<bool(RegistryTree&)>& change, std::string& notice);

  // Reads the file and leaves it as it is, even when it cannot be parsed: false then, and for a
  // missing or unreadable file, with the reason in `error`.
  bool ReadUntouched(RegistryTree& tree, std::string& error) const;
  // From now on reads give `tree` and changes go to it alone: the file is neither read nor written
  // again (for runs that must neither depend on nor change the user's settings).
  void KeepInMemory(RegistryTree tree);

 private:
  std::string FilePath;
  std::optional<RegistryTree> Memory;
};

}  // namespace os
