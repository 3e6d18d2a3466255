// content_text.h -- text sources of the content as the game reads them: Windows-1252 with CR LF
// line ends (the repository keeps them as UTF-8 with LF).
#pragma once

#include <string>
#include <string_view>

// Reads a text source of content/ and converts it.
std::string ReadSourceText(std::string_view path);
// UTF-8 with LF line ends to Windows-1252 with CR LF.
std::string GameText(std::string_view utf8);
