// paths.h -- splitting and joining path texts. Both '/' and '\' separate components (content and
// stored settings may carry either); everything written uses '/'.
#pragma once

#include <string>
#include <string_view>

namespace os {

constexpr char PathSeparator = '/';

bool IsPathSeparator(char c);
// Every '\' becomes '/'.
std::string NormalizeSeparators(std::string_view path);
// Appends '/' unless the text is empty or already ends in a separator.
std::string WithTrailingSeparator(std::string_view path);
// `folder` + '/' + `name` (no doubled separator; an empty folder gives `name`).
std::string JoinPath(std::string_view folder, std::string_view name);
// The last component ("c.txt" of "a/b\c.txt").
std::string_view FileNameOf(std::string_view path);
// Everything before the last component, without its separator ("a/b" of "a/b\c.txt").
std::string_view FolderOf(std::string_view path);
// The extension without its dot, "" for none ("q7s" of "x/Round.q7s"; "" of "x.y/Round").
std::string_view ExtensionOf(std::string_view path);
// The path with `extension` in place of its own ("Wind.wav" of "Wind" and of "Wind.ogg").
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace os
