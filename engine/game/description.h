// description.h -- the round descriptions stored in savegames and network references: a short RTF
// text per language ("DescDE.rtf", "DescUS.rtf") with the title and the facts of the round.
#pragma once

#include <string>
#include <string_view>

class Q7Game;
class Q7Group;

// Text for RTF: '\', '{' and '}' escaped, so titles and names cannot break the document.
std::string RtfEscape(std::string_view text);
// The description of the running round (`reference`: a network reference written while it runs).
std::string DescriptionText(const Q7Game& game, bool reference, long long now);
// The description of a network reference while the lobby is open.
std::string LobbyDescriptionText(const Q7Game& game);
bool WriteDescription(Q7Group& group, const Q7Game& game, bool reference);
bool WriteLobbyDescription(Q7Group& group, const Q7Game& game);
