// bitmap_file.h -- 8-bit uncompressed Windows bitmaps: the picture format of all game graphics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/graphics/surface8.h"

// The file bytes: "BM", the 40-byte info header, the 256-colour table, rows bottom-up padded to
// four bytes. The stored image size is the real one (padded rows × height).
std::vector<std::uint8_t> EncodeBitmap8(const Q7Surface8& surface);
// False with a reason for anything but a complete, uncompressed 8-bit bitmap of sane size.
bool DecodeBitmap8(const std::uint8_t* bytes, std::size_t size, Q7Surface8& surface, std::string& error);
bool SaveBitmap8(std::string_view path, const Q7Surface8& surface);
