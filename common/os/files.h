// files.h -- file system access. Paths are Windows-1252 texts with either separator; names match
// case-insensitively on this case-sensitive file system, and folder listings come sorted by
// case-folded name so every machine sees the same order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The native (UTF-8) path for a system path: separators normalised, and each component that does
// not exist under its exact name resolved to an existing one that differs only in case. Components
// that match nothing are kept as given (so new files get the name the caller chose).
std::string NativePath(std::string_view path);

struct FolderEntry {
  std::string Name;         // Windows-1252
  bool IsFolder = false;
  // Neither a regular file nor a folder: a pipe, a socket or a device. Whoever walks a folder
  // leaves these alone; opening a pipe would wait for ever. (A link that leads nowhere is none of
  // these: it stays a file that cannot be read.)
  bool IsSpecial = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedTime = 0;  // seconds since 1970
};

// The entries of a folder, without "." and "..", sorted by case-folded name (ties: by exact name).
// Returns false when the folder cannot be read.
bool ListFolder(std::string_view path, std::vector<FolderEntry>& entries);

bool FileExists(std::string_view path);    // a file or a folder
bool FolderExists(std::string_view path);
bool RemoveFile(std::string_view path);     // true when the file is gone afterwards
bool CreateFolder(std::string_view path);   // true when the folder exists afterwards
bool SetCurrentFolder(std::string_view path);

// Makes a new empty file or folder at the path, never taking one that exists already (anything
// there, a link that leads nowhere included, counts as taken): two programs picking names for
// their temporary files never get the same one.
enum class NewItem { File, Folder };
enum class Creation { Made, Taken, Failed };
Creation CreateNewItem(std::string_view path, NewItem kind);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view path, std::string& contents);
// Writes a whole file (replacing it); false on any failure.
bool WriteWholeFile(std::string_view path, std::string_view contents);

}  // namespace os
