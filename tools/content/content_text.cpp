// content_text.cpp -- text sources in the game's encoding.
#include "tools/content/content_text.h"

#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"

// The whole text is converted first, and any character outside Windows-1252 fails the build; the
// message quotes the first 40 bytes. A CR is then added before each LF that lacks one, so
// "a\nb\r\n" becomes "a\r\nb\r\n" and existing CR LF pairs are not doubled.
std::string GameText(std::string_view utf8) {
  bool lossless = true;
  const std::string text = os::Cp1252FromUtf8(utf8, &lossless);
  if (!lossless) ContentFail("text with characters outside Windows-1252: " + std::string(utf8.substr(0, 40)));
  std::string out;
  // The extra sixteenth of the size is room reserved for the CR characters that will be inserted.
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

namespace {

// The trailing space is part of the marker, so a bare "@shared" with no name is copied through as
// ordinary text.
constexpr std::string_view SharedMarker = "@shared ";

// content/ itself: the shared texts lie in its folder "Shared" (set by the content build's main).
std::string& SharedFolder() {
  // This function-local static is the one folder used by every expansion. It stays empty until
  // SetSharedTextFolder is called.
  static std::string folder;
  return folder;
}

// Copies the text line by line, keeping each line's LF. A line that begins exactly with the marker
// is replaced by the raw bytes of the named file. That file is not expanded again, and the marker
// line's own line end is dropped, so the next line joins the end of the shared text unless that
// text ends in a line break.
std::string ExpandShared(std::string_view utf8, std::string_view name) {
  std::string out;
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    end = end == std::string_view::npos ? utf8.size() : end + 1;
    const std::string_view line = utf8.substr(start, end - start);
    start = end;
    if (line.substr(0, SharedMarker.size()) != SharedMarker) {
      out += line;
      continue;
    }
    std::string shared(line.substr(SharedMarker.size()));
    while (!shared.empty() && (shared.back() == '\n' || shared.back() == '\r' || shared.back() == ' ')) shared.pop_back();
    std::string text;
    // A name that contains a slash or backslash fails the build just like an unreadable file, so
    // only files lying directly in the shared folder can be included.
    if (shared.find_first_of("/\\") != std::string::npos || !os::ReadWholeFile(os::JoinPath(SharedFolder(), shared), text))
      ContentFail(std::string(name) + ": no shared text " + shared);
    out += text;
  }
  return out;
}

}  // namespace

void SetSharedTextFolder(std::string_view folder) { SharedFolder() = folder; }

// Expansion runs before conversion, so the shared texts go through the same Windows-1252 check and
// CR LF conversion as the text that includes them.
std::string SourceText(std::string_view utf8, std::string_view name) { return GameText(ExpandShared(utf8, name)); }

std::string ReadSourceText(std::string_view path) {
  std::string text;
  if (!os::ReadWholeFile(path, text)) ContentFail("cannot read " + std::string(path));
  return SourceText(text, path);
}
