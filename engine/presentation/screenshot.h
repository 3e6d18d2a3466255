// screenshot.h -- pictures of the screen as the player sees it: the back surface as an 8-bit
// bitmap with the palette it is shown in.
#pragma once

#include <string>
#include <string_view>

#include "common/graphics/surface8.h"

// Writes the surface to "Screen%03d.bmp" in the folder (made when missing) under the first number
// not taken; the path written, or "" when the folder cannot be made, every number is taken or the
// file cannot be written.
std::string SaveScreenshot(const Q7Surface8& screen, std::string_view folder);
