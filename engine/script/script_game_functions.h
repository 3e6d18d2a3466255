// script_game_functions.h -- the handlers of the script functions for players, commands, menus,
// music and messages, the end of the round and the editor: those whose subsystems are not in the
// round yet (commands, menus, the editor) answer through the named seams of
// script_game_functions.cpp with their neutral result.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/script/script_handler.h"

namespace gamefunctions {

using Handler = ScriptFunctionHandler;

// Players: names, hostility, views, knowledge and magic, wealth, score and value, crews and cursors,
// home-base material and bases.
Handler GetPlayerName, Hostile, SetPlrView, GetPlrView, SetPlrKnowledge, GetPlrKnowledge, SetPlrMagic, GetPlrMagic,
    GetPlrDownDouble, GetWealth, SetWealth, DoScore, GetPlrValue, SetPlrShowControl, SetPlrShowControlPos, GetHiRank,
    GetCrew, GetCursor, SetCursor, GetSelectCount, GetHomebaseMaterial, DoHomebaseMaterial, MakeCrewMember, FindBase;
// Object state the players' and interactions' code reads.
Handler GetBase, GetMenu, SetEntrance, GetEntrance, ComposeContents, FindConstructionSite;
// Commands, menus, music, messages, the round, the editor.
Handler SetCommand, GetCommand, ActivateMenu, CreateMenu, AddMenuItem, Music, SoundLevel, Msg, GameOver, EditCursor;

// The controls a mask text shows: bit i for character i (of the first 24) that is neither a space
// nor "_".
std::uint32_t ShowControlMask(std::string_view mask);

}  // namespace gamefunctions
