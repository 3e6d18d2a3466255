// replace_file.h -- replacing a whole file in one step. The new contents go to a temporary file of
// this writer's own beside the file, which is then renamed over it: readers and other writers see
// the old file or the new one, whole, never a part or a mix. A symbolic link at the path stays a
// link: the file it finally points to is what is replaced.
#pragma once

#include <string>
#include <string_view>

namespace os {

enum class FileAccess {
  OwnerOnly,  // read and write for the owner alone (settings)
  Default,    // as any new file of the user (the process's file mode mask applies)
};

// What a symbolic link at the path means to ReplaceFile.
enum class AtLink {
  Follow,   // the file it finally points to is replaced
  Replace,  // the link itself is replaced by the file: nothing outside the path's folder changes
};

// The native path that `nativePath` finally names, with every symbolic link on the way followed,
// also a last one that points to nothing yet (the file is then created where it points). A
// relative link counts from the link's own folder. Empty for a loop of links.
std::string ResolveLinks(std::string nativePath);

// Replaces the file at the system path `path` (Windows-1252) with `contents`, creating it when
// missing. False with the reason in `error` when it cannot; the old file is then left as it was,
// and no temporary file is left behind.
bool ReplaceFile(std::string_view path, std::string_view contents, FileAccess access, std::string& error,
                 AtLink atLink = AtLink::Follow);

}  // namespace os
