// log.cpp -- the log buffer and "Vexil4.log".
#include "common/log/log.h"

#include "common/lang/language.h"
#include "common/os/charset.h"
#include "common/os/replace_file.h"

namespace {

std::string Buffer;
std::function<void(std::string_view)> Echo;
std::function<void()> Refresh;

}  // namespace

bool Log(std::string_view text) {
  if (text.empty()) return false;
  if (Echo) Echo(text);
  const std::string_view line = text.substr(0, LogLineLimit);
  if (line.size() + Buffer.size() + 2 < LogBufferSize) {
    Buffer.reserve(LogBufferSize);
    Buffer += line;
    Buffer += '|';
  }
  if (Refresh) Refresh();
  return true;
}

void LogNet(std::string_view text) { Log(" Net: " + std::string(text)); }

void LogFormatted(int number, std::initializer_list<lang::FormatArgument> arguments) {
  Log(lang::FormatResStr(number, arguments));
}

const std::string& LogBufferText() { return Buffer; }

bool WriteLogFile(std::string_view filename) {
  // One line per piece; the file is for people and tools on this system, so it is UTF-8.
  std::string text;
  std::size_t start = 0;
  while (start < Buffer.size()) {
    std::size_t end = Buffer.find('|', start);
    if (end == std::string::npos) end = Buffer.size();
    text += os::Utf8FromCp1252(std::string_view(Buffer).substr(start, end - start));
    text += '\n';
    start = end + 1;
  }
  // Two engines of one program folder may end together: replacing the file in one step leaves one
  // of their logs whole instead of a mix of both.
  std::string error;
  const bool written = os::ReplaceFile(filename, text, os::FileAccess::Default, error);
  ClearLog();
  return written;
}

void SetLogEcho(std::function<void(std::string_view)> echo) { Echo = std::move(echo); }
void SetLogRefresh(std::function<void()> refresh) { Refresh = std::move(refresh); }

void ClearLog() {
  Buffer.clear();
  Buffer.shrink_to_fit();
}
