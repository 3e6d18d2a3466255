// shown_text.h -- texts from files and other machines made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

// A control character of Windows-1252: C0, DEL, and the bytes the code page leaves undefined,
// which stand for C1 controls.
bool IsControlCharacter(char c);
// The text as UTF-8 with every control character written as "\x1b", so that no name can move the
// cursor, change colours or retitle the window.
std::string ShownText(std::string_view text);
