// control_hints.cpp -- the control hints of the crew member under the cursor.
#include "engine/players/control_hints.h"

#include <array>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/objects/action.h"
#include "engine/objects/object_list.h"
#include "engine/players/control_codes.h"
#include "engine/players/player_list.h"
#include "engine/script/script_calls.h"

namespace {

constexpr std::int32_t AcceptsPuts = 2, AllowsTaking = 1;  // bits of GrabPutGet

// The 24 named controls in their order: 1 … 8, their singles, their doubles.
std::array<int, 24> NamedControls() {
  // Index i holds base code 1+i, 8+i its single variant, and 16+i its double. For example, i = 4
  // gives Throw 5, 5|0x40 = 69 and 5|0x80 = 133.
  std::array<int, 24> codes{};
  for (int i = 0; i < 8; ++i) {
    codes[static_cast<std::size_t>(i)] = ComLeft + i;
    codes[static_cast<std::size_t>(8 + i)] = (ComLeft + i) | ComSingle;
    codes[static_cast<std::size_t>(16 + i)] = (ComLeft + i) | ComDouble;
  }
  return codes;
}

// Collects hints up to a fixed room. Once the room is full, further Adds are dropped silently, so
// the order of the Add calls is the order of priority.
class HintList {
 public:
  explicit HintList(std::size_t room) : Room(room) {}
  void Add(HintPicture picture, int code, ObjectNumber object = 0) {
    // The key ignores the single and double bits, and Double records the double bit.
    if (Hints.size() < Room) Hints.push_back({picture, object, HintKey(code), (code & ComDouble) != 0});
  }
  std::vector<Q7ControlHint> Hints;

 private:
  std::size_t Room;
};

}  // namespace

// The single and double bits are stripped first, so ComThrow|ComDouble (133) maps like Throw to 3.
// Any other code, such as the menu or player menu codes, gets 9.
int HintKey(int code) {
  switch (code & ~(ComSingle | ComDouble)) {
    case ComLeft:
      return 6;
    case ComRight:
      return 8;
    case ComUp:
      return 4;
    case ComDown:
      return 7;
    case ComThrow:
      return 3;
    case ComDig:
      return 5;
    case ComSpecial:
      return 10;
    case ComSpecial2:
      return 11;
    case ComPrevious:
      return 0;
    case ComNext:
      return 2;
    case ComToggle:
      return 1;
    default:
      return 9;
  }
}

std::vector<Q7ControlHint> ControlHints(Q7RoundParts& round, const Q7PlayerList& players, ObjectScriptCalls& scripts,
                                        const Q7Object& object, std::size_t room) {
  HintList hints(room);
  // A member in a menu gets only the close and select hints.
  if (object.Menu) {
    hints.Add(HintPicture::MenuClose, ComDown);
    hints.Add(HintPicture::MenuSelect, ComUp);
    return hints.Hints;
  }
  const std::array<int, 24> controls = NamedControls();
  const Q7ObjectList& objects = round.Objects;
  const bool pushing = CurrentProcedure(object) == DFA_PUSH;
  // There is a pushed object only while pushing, and FindLive can still yield none.
  Q7Object* const pushed = pushing ? objects.FindLive(object.Action.Target1) : nullptr;
  Q7Object* const container = object.Contained ? objects.FindLive(object.Contained) : nullptr;
  const Q7Object* const carried = object.Contents.empty() ? nullptr : objects.FindLive(object.Contents.front());
  // The pushed object's ~Control functions are tried from the last named code back: doubles, then
  // singles, then base controls.
  if (pushed)
    for (auto code = controls.rbegin(); code != controls.rend(); ++code)
      if (scripts.HasObjectFunction(*pushed, "~Control" + ControlName(*code)))
        hints.Add(HintPicture::Object, *code, pushed->Number);
  if (container) {
    bool down = false;
    // `down` records whether the container handles any variant of Down, in which case the Exit
    // hint on Down is left out.
    for (const int code : controls)
      if (scripts.HasObjectFunction(*container, "~Contained" + ControlName(code))) {
        hints.Add(HintPicture::Object, code, container->Number);
        down = down || (code & ~(ComSingle | ComDouble)) == ComDown;
      }
    if (!down) hints.Add(HintPicture::Exit, ComDown);
    // Sell and Buy appear only when the container's Base is one of the players.
    if (players.Get(container->Base)) {
      hints.Add(HintPicture::Sell, ComDig);
      hints.Add(HintPicture::Buy, ComUp);
    }
    if (carried)
      hints.Add(HintPicture::Object, ComThrow, carried->Number);
    else if (container->Contents.size() > 1)  // the member itself is one of them
      hints.Add(HintPicture::Contents, ComThrow);
  }
  if (pushed) {
    const std::int32_t grabPutGet = pushed->Def->Core.GrabPutGet;
    // A put needs a carried object and bit 2; otherwise a take needs contents and bit 1.
    if (carried && (grabPutGet & AcceptsPuts))
      hints.Add(HintPicture::Object, ComThrow, carried->Number);
    else if (!pushed->Contents.empty() && (grabPutGet & AllowsTaking))
      hints.Add(HintPicture::Get, ComThrow);
  }
  const int procedure = CurrentProcedure(object);
  // Activating the carried object is offered only outside a container and while standing, walking,
  // digging or swimming.
  const bool moving = procedure == DFA_NONE || procedure == DFA_WALK || procedure == DFA_DIG || procedure == DFA_SWIM;
  if (!container && moving && carried && scripts.HasObjectFunction(*carried, "~Activate"))
    hints.Add(HintPicture::Object, ComDig | ComDouble, carried->Number);
  return hints.Hints;
}
