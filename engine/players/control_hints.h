// control_hints.h -- the hints a viewport shows for the crew member under a player's cursor: pairs
// of a picture and the key to press, computed from the round and drawn by the presentation.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/objects/object.h"

class ObjectScriptCalls;
class Q7PlayerList;
struct Q7RoundParts;

enum class HintPicture { MenuClose, MenuSelect, Object, Exit, Sell, Buy, Contents, Get };

struct Q7ControlHint {
  HintPicture Picture = HintPicture::Object;
  ObjectNumber Object = 0;  // whose picture, for HintPicture::Object
  int Key = 9;              // the key symbol: Left 6, Right 8, Up 4, Down 7, Throw 3, Dig 5, …
  bool Double = false;

  bool operator==(const Q7ControlHint&) const = default;
};

// The key symbol of a control code.
int HintKey(int code);
// The hints for the object, in the order they are shown, at most `room` of them.
std::vector<Q7ControlHint> ControlHints(Q7RoundParts& round, const Q7PlayerList& players, ObjectScriptCalls& scripts,
                                        const Q7Object& object, std::size_t room);
