// paths.cpp -- path text helpers.
#include "common/os/paths.h"

namespace os {

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = PathSeparator;
  return out;
}

std::string WithTrailingSeparator(std::string_view path) {
  std::string out(path);
  // A path that ends in '\' keeps it; only a missing separator is added, as '/'.
  if (!out.empty() && !IsPathSeparator(out.back())) out += PathSeparator;
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  // Example: "a/" and "b" give "a/b"; "" and "b" give "b", not "/b".
  if (folder.empty()) return std::string(name);
  return WithTrailingSeparator(folder) + std::string(name);
}

std::string_view FileNameOf(std::string_view path) {
  // Scanning from the end: a path that ends in a separator gives "", and one without any separator
  // gives itself.
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsPathSeparator(path[i - 1])) return path.substr(i);
  return path;
}

std::string_view FolderOf(std::string_view path) {
  // "/x" gives "", as "x" does, since the separator before the last component is dropped.
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsPathSeparator(path[i - 1])) return path.substr(0, i - 1);
  return {};
}

std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  // The dot is searched only in the last component, and a final dot gives "".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return name.substr(dot + 1);
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const std::string_view present = ExtensionOf(path);
  // A path ending in '.' has an empty extension but still loses that dot, so "Wind." gives
  // "Wind.wav"; "Wind.ogg" loses four bytes and gives the same.
  const std::string_view stem =
      present.empty() && !path.ends_with('.') ? path : path.substr(0, path.size() - present.size() - 1);
  return std::string(stem) + "." + std::string(extension);
}

}  // namespace os
