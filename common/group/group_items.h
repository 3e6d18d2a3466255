// group_items.h -- whole items, whether folders or group files: packing a folder into a group and
// back, copying, moving and erasing items that may lie inside groups, and temporary names.
#pragma once

#include <string>
#include <string_view>

// The path with its extension replaced by "000", "001", ... "999" (".tmp" first appended when it
// has none), the first that names nothing yet, made there as an empty file: the name belongs to
// this caller alone, however many programs pick names beside it at once. False when all are taken
// or none can be made. Whoever gets the name removes the file when it is not used after all.
bool MakeTempFilename(std::string_view path, std::string& result);
// The same, made as an empty folder.
bool MakeTempFolder(std::string_view path, std::string& result);
// Where a new file for `target` is written before it is renamed over it: `place` is the target
// with links resolved (a file reached through a link is replaced where it really is, and the link
// stays), `temporary` a name of its own beside that (MakeTempFilename).
bool ReserveReplacement(std::string_view target, std::string& place, std::string& temporary);

// Turns a folder into a group file of the same name; subfolders become child groups. The folder
// is removed only once the group is written.
bool PackDirectory(std::string_view path);
// Turns a group file into a folder of the same name. Child groups stay packed files in it unless
// `recursive`, which unpacks them into folders too. The group file is removed only once the
// folder is complete.
bool UnpackDirectory(std::string_view path, bool recursive = false);
// Copies an item; either side may lie inside a group.
bool CopyItem(std::string_view source, std::string_view target);
bool MoveItem(std::string_view source, std::string_view target);
// A folder with all its contents, or a file.
bool EraseItem(std::string_view path);

// The path without separators at its end: "a.q7d/" names the folder "a.q7d".
std::string_view WithoutTrailingSeparators(std::string_view path);

// Whether two paths name the same item: made absolute, "." and ".." and doubled separators taken
// out, compared without case. Moving or adding an item onto itself must leave it alone, not copy
// it over itself and then remove the source.
bool SameItemPath(std::string_view first, std::string_view second);

// Packs a copy of a folder into a group file in the temporary folder (or beside the folder) and
// gives its path; `error` says what failed. The folder itself stays.
bool PackFolderCopy(std::string_view folder, std::string& packedPath, std::string& error);
// Replaces `target` with a copy of `source` (a file or a folder): written beside it under a
// temporary name first, so a failure leaves the target as it was.
bool ReplaceWithCopy(std::string_view source, std::string_view target);
