// game_text.h -- "Game.txt", the round's own state in a saved round: the counters, the scenario
// script's timeline and globals, the weather, the landscape values, the player files and the
// definition files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Q7Game;

std::string WriteGameText(const Q7Game& game);
void CompileGameText(Q7Game& game, std::string_view text);
// The "[PlayerFiles]" and "[DefinitionFiles]" lists of a "Game.txt" as ';'-separated lists.
std::string SavedPlayerFiles(std::string_view text);
std::string SavedDefinitionFiles(std::string_view text);
