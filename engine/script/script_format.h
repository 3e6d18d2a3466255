// script_format.h -- the formatted texts of scripts ("Log", "Message"): "%d" writes the next
// argument as a decimal number, "%i" as a four-character ID, "%s" as a text; a '%' before anything
// else is written as it is. Arguments beyond those given read as 0; the text grows as needed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Q7ScriptEngine;

std::string FormatScriptText(Q7ScriptEngine& engine, std::string_view format, std::span<const std::int32_t> arguments);
