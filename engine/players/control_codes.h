// control_codes.h -- the codes of player controls: eight base controls with their single and
// double variants, the selection codes, the player menu and the menu codes; their names (for the
// scripts' "~Control%s" and "~Contained%s") and the code of each key of a keyboard set.
#pragma once

#include <string>

inline constexpr int ComLeft = 1, ComRight = 2, ComUp = 3, ComDown = 4, ComThrow = 5, ComDig = 6, ComSpecial = 7,
                     ComSpecial2 = 8;
inline constexpr int ComSingle = 0x40, ComDouble = 0x80;
inline constexpr int ComPrevious = 30, ComNext = 31, ComToggle = 32, ComSelectAll = ComToggle | ComDouble;
inline constexpr int ComPlayerMenu = 60;
inline constexpr int ComMenuLeft = 50, ComMenuRight = 51, ComMenuSelect = 52, ComMenuClose = 53;
inline constexpr int ControlKeys = 12;

// "Left", "LeftSingle", "LeftDouble", … for the 24 named codes; "Undefined" for any other.
std::string ControlName(int code);
// The code of key position 1 … 12 of a set; 0 for any other position.
int KeyControl(int key);
constexpr bool IsBaseControl(int code) { return code >= ComLeft && code <= ComSpecial2; }
