// content_files.cpp -- file helpers of the content build.
#include <cstdio>
#include <cstdlib>

#include "common/group/buffered_file.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"

// Prints the message to standard error after the prefix "make_content: " and ends the process with
// status 1. The "%.*s" format with an explicit length is needed because a string_view need not end
// in a null character.
void ContentFail(std::string_view what) {
  std::fprintf(stderr, "make_content: %.*s\n", static_cast<int>(what.size()), what.data());
  std::exit(1);
}

// Creates every prefix that ends just before a separator, and then the whole path, so "a/b/c"
// creates "a", "a/b" and "a/b/c" in that order. The check i > 0 skips a separator at position 0,
// so an absolute path never asks for an empty folder. A false return for any prefix, including one
// that already exists, fails the build.
void MakeFolder(std::string_view path) {
  std::string partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || (os::IsPathSeparator(path[i]) && i > 0)) {
      partial = std::string(path.substr(0, i));
      if (!os::CreateFolder(partial)) ContentFail("cannot create folder " + partial);
    }
  }
}

// The parent folders are created first, so a builder can write to a new path without preparing its
// folder.
void WriteTextFile(std::string_view path, std::string_view text) {
  MakeFolder(os::FolderOf(path));
  if (!os::WriteWholeFile(path, text)) ContentFail("cannot write " + std::string(path));
}

void WriteBinaryFile(std::string_view path, const std::vector<std::uint8_t>& bytes) {
  MakeFolder(os::FolderOf(path));
  if (!BufferedFile::Save(path, bytes.data(), bytes.size(), false)) ContentFail("cannot write " + std::string(path));
}

// Walks the source folder recursively and copies each file byte for byte, with no text conversion.
// The paths are carried relative to SourceFolder and StagingFolder, so a nested call joins them
// again and an error names the file relative to content/.
void CopySources(const ContentBuild& build, std::string_view sourceSub, std::string_view stagingSub) {
  const std::string from = os::JoinPath(build.SourceFolder, sourceSub);
  const std::string to = os::JoinPath(build.StagingFolder, stagingSub);
  MakeFolder(to);
  std::vector<os::FolderEntry> entries;
  if (!os::ListFolder(from, entries)) ContentFail("cannot list " + from);
  for (const os::FolderEntry& entry : entries) {
    const std::string source = os::JoinPath(sourceSub, entry.Name);
    const std::string target = os::JoinPath(stagingSub, entry.Name);
    if (entry.IsFolder) {
      CopySources(build, source, target);
    } else if (!os::CopyFile(os::JoinPath(build.SourceFolder, source), os::JoinPath(build.StagingFolder, target))) {
      ContentFail("cannot copy " + source);
    }
  }
}
