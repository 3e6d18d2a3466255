// content_text.h -- text sources of the content as the game reads them: Windows-1252 with CR LF
// line ends (the repository keeps them as UTF-8 with LF).
#pragma once

#include <string>
#include <string_view>

// Reads a text source of content/ and converts it. A line "@shared NAME" stands for the text of
// content/Shared/NAME, so definitions and scenarios that behave alike keep one script.
std::string ReadSourceText(std::string_view path);
// The same for a text already read (UTF-8); `name` names it in errors.
std::string SourceText(std::string_view utf8, std::string_view name);
// Where "@shared" texts are found (content/Shared).
void SetSharedTextFolder(std::string_view folder);
// UTF-8 with LF line ends to Windows-1252 with CR LF.
std::string GameText(std::string_view utf8);
