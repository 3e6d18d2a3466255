// content_text.cpp -- text sources in the game's encoding.
#include "tools/content/content_text.h"

#include "common/os/charset.h"
#include "common/os/files.h"
#include "tools/content/content.h"

std::string GameText(std::string_view utf8) {
  bool lossless = true;
  const std::string text = os::Cp1252FromUtf8(utf8, &lossless);
  if (!lossless) ContentFail("text with characters outside Windows-1252: " + std::string(utf8.substr(0, 40)));
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string ReadSourceText(std::string_view path) {
  std::string text;
  if (!os::ReadWholeFile(path, text)) ContentFail("cannot read " + std::string(path));
  return GameText(text);
}
