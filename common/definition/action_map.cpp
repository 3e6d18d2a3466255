// action_map.cpp -- reading, decoding and resolving action maps.
#include "common/definition/action_map.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/core/little_endian.h"
#include "common/group/group.h"
#include "common/os/charset.h"
#include "common/textcore/text_core.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// The position of a name is its ActionProcedure number, WALK 0 through CONNECT 16. Resolve stops
// at the nullptr, so any name added must go before it and follow the enum's order.
const char* const ProcedureNames[] = {"WALK",  "FLIGHT", "KNEEL", "SCALE", "HANGLE", "DIG",   "SWIM",   "THROW", "BRIDGE",
                                      "BUILD", "PUSH",   "CHOP",  "LIFT",  "FLOAT",  "ATTACH", "FIGHT", "CONNECT", nullptr};

namespace {

// A section longer than this reaches CompileCore cut to its first 1000 characters.
constexpr std::size_t SectionTextLimit = 1000;

// Maps each text key to a Q7Action field by offset. For texts the last number is one less than the
// 31-byte field; for integers it is the count of values, six for Facet.
const CoreRow ActionTable[] = {
    {"Action", CoreKind::Section, 0, 0},
    {"Name", CoreKind::Text, offsetof(Q7Action, Name), 30},
    {"Procedure", CoreKind::Text, offsetof(Q7Action, ProcedureName), 30},
    {"Directions", CoreKind::IntArray, offsetof(Q7Action, Directions), 1},
    {"Length", CoreKind::IntArray, offsetof(Q7Action, Length), 1},
    {"Delay", CoreKind::IntArray, offsetof(Q7Action, Delay), 1},
    {"Facet", CoreKind::IntArray, offsetof(Q7Action, Facet), 6},
    {"FacetBase", CoreKind::IntArray, offsetof(Q7Action, FacetBase), 1},
    {"FacetTopFace", CoreKind::IntArray, offsetof(Q7Action, FacetTopFace), 1},
    {"FacetTargetStretch", CoreKind::IntArray, offsetof(Q7Action, FacetTargetStretch), 1},
    {"NextAction", CoreKind::Text, offsetof(Q7Action, NextActionName), 30},
    {"NoOtherAction", CoreKind::IntArray, offsetof(Q7Action, NoOtherAction), 1},
    {"StartCall", CoreKind::Text, offsetof(Q7Action, StartCall), 30},
    {"EndCall", CoreKind::Text, offsetof(Q7Action, EndCall), 30},
    {"PhaseCall", CoreKind::Text, offsetof(Q7Action, PhaseCall), 30},
    {"Sound", CoreKind::Text, offsetof(Q7Action, Sound), 30},
    {"ObjectDisabled", CoreKind::IntArray, offsetof(Q7Action, ObjectDisabled), 1},
    {"DigFree", CoreKind::IntArray, offsetof(Q7Action, DigFree), 1},
    {"EnergyUsage", CoreKind::IntArray, offsetof(Q7Action, EnergyUsage), 1},
    {"InLiquidAction", CoreKind::Text, offsetof(Q7Action, InLiquidAction), 30},
    {"Reverse", CoreKind::IntArray, offsetof(Q7Action, Reverse), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// Binary layout offsets.
constexpr std::size_t NameAt = 0, ProcedureNameAt = 31, ProcedureAt = 64, DirectionsAt = 68, LengthAt = 72,
                      DelayAt = 76, NextNameAt = 80, NextAt = 112, InLiquidAt = 116, FacetBaseAt = 148, FacetAt = 152,
                      TopFaceAt = 176, NoOtherAt = 180, DisabledAt = 184, DigFreeAt = 188, StretchAt = 192,
                      SoundAt = 196, EnergyAt = 228, ReverseAt = 232, StartCallAt = 236, EndCallAt = 267,
                      PhaseCallAt = 298;
// Each name in a record takes 31 bytes and each integer 4: ProcedureName at 31 ends at 62, and
// Procedure starts at 64.
constexpr std::size_t NameFieldSize = 31;

// Names in the binary file end at their NUL or at the end of their field.
void GetName(const std::uint8_t* bytes, char (&name)[NameFieldSize]) {
  // The whole field is copied, then its last byte is forced to NUL, so a name filling all 31 bytes
  // still ends inside the array.
  std::memcpy(name, bytes, NameFieldSize);
  name[NameFieldSize - 1] = '\0';
}

// All 31 bytes of the array go out, including whatever follows its NUL.
void PutName(std::uint8_t* bytes, const char (&name)[NameFieldSize]) { std::memcpy(bytes, name, NameFieldSize); }

void ClearNoneCall(char (&call)[NameFieldSize]) {
  // Case is ignored, so "none" clears a call too; only the first byte is set to NUL.
  if (os::EqualNoCase(call, "None")) call[0] = '\0';
}

}  // namespace

void Q7Action::Default() {
  // Zeroes every name and integer; the lines after set the fields whose default is not zero.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  Procedure = DFA_NONE;
  Directions = 1;
  Length = 1;
  Delay = 10000;
  NextAction = -1;
}

// bytes must hold a whole 332-byte record; ReadBinary passes only whole records.
void DecodeAction(const std::uint8_t* bytes, Q7Action& action) {
  action.Default();
  GetName(bytes + NameAt, action.Name);
  GetName(bytes + ProcedureNameAt, action.ProcedureName);
  action.Procedure = static_cast<std::int32_t>(ReadLE32(bytes + ProcedureAt));
  action.Directions = static_cast<std::int32_t>(ReadLE32(bytes + DirectionsAt));
  action.Length = static_cast<std::int32_t>(ReadLE32(bytes + LengthAt));
  action.Delay = static_cast<std::int32_t>(ReadLE32(bytes + DelayAt));
  GetName(bytes + NextNameAt, action.NextActionName);
  // Resolve keeps this only when NextActionName is empty and the index is in range.
  action.NextAction = static_cast<std::int32_t>(ReadLE32(bytes + NextAt));
  GetName(bytes + InLiquidAt, action.InLiquidAction);
  action.FacetBase = static_cast<std::int32_t>(ReadLE32(bytes + FacetBaseAt));
  // Six integers 4 bytes apart, at 152 to 172; the last ends at 176, where FacetTopFace begins.
  for (int i = 0; i < 6; ++i) action.Facet[i] = static_cast<std::int32_t>(ReadLE32(bytes + FacetAt + 4 * i));
  action.FacetTopFace = static_cast<std::int32_t>(ReadLE32(bytes + TopFaceAt));
  action.NoOtherAction = static_cast<std::int32_t>(ReadLE32(bytes + NoOtherAt));
  action.ObjectDisabled = static_cast<std::int32_t>(ReadLE32(bytes + DisabledAt));
  action.DigFree = static_cast<std::int32_t>(ReadLE32(bytes + DigFreeAt));
  action.FacetTargetStretch = static_cast<std::int32_t>(ReadLE32(bytes + StretchAt));
  GetName(bytes + SoundAt, action.Sound);
  action.EnergyUsage = static_cast<std::int32_t>(ReadLE32(bytes + EnergyAt));
  action.Reverse = static_cast<std::int32_t>(ReadLE32(bytes + ReverseAt));
  GetName(bytes + StartCallAt, action.StartCall);
  GetName(bytes + EndCallAt, action.EndCall);
  GetName(bytes + PhaseCallAt, action.PhaseCall);
}

void EncodeAction(const Q7Action& action, std::uint8_t* bytes) {
  // Zeroing first fills the gaps between fields, such as bytes 62–63 and 329–331, with zeros.
  std::memset(bytes, 0, ActionRecordSize);
  PutName(bytes + NameAt, action.Name);
  PutName(bytes + ProcedureNameAt, action.ProcedureName);
  // Negative values such as DFA_NONE (-1) or NextActionHold (-2) go out as their 32-bit
  // two's-complement patterns and come back through DecodeAction's signed cast.
  WriteLE32(bytes + ProcedureAt, static_cast<std::uint32_t>(action.Procedure));
  WriteLE32(bytes + DirectionsAt, static_cast<std::uint32_t>(action.Directions));
  WriteLE32(bytes + LengthAt, static_cast<std::uint32_t>(action.Length));
  WriteLE32(bytes + DelayAt, static_cast<std::uint32_t>(action.Delay));
  PutName(bytes + NextNameAt, action.NextActionName);
  WriteLE32(bytes + NextAt, static_cast<std::uint32_t>(action.NextAction));
  PutName(bytes + InLiquidAt, action.InLiquidAction);
  WriteLE32(bytes + FacetBaseAt, static_cast<std::uint32_t>(action.FacetBase));
  for (int i = 0; i < 6; ++i) WriteLE32(bytes + FacetAt + 4 * i, static_cast<std::uint32_t>(action.Facet[i]));
  WriteLE32(bytes + TopFaceAt, static_cast<std::uint32_t>(action.FacetTopFace));
  WriteLE32(bytes + NoOtherAt, static_cast<std::uint32_t>(action.NoOtherAction));
  WriteLE32(bytes + DisabledAt, static_cast<std::uint32_t>(action.ObjectDisabled));
  WriteLE32(bytes + DigFreeAt, static_cast<std::uint32_t>(action.DigFree));
  WriteLE32(bytes + StretchAt, static_cast<std::uint32_t>(action.FacetTargetStretch));
  PutName(bytes + SoundAt, action.Sound);
  WriteLE32(bytes + EnergyAt, static_cast<std::uint32_t>(action.EnergyUsage));
  WriteLE32(bytes + ReverseAt, static_cast<std::uint32_t>(action.Reverse));
  PutName(bytes + StartCallAt, action.StartCall);
  PutName(bytes + EndCallAt, action.EndCall);
  PutName(bytes + PhaseCallAt, action.PhaseCall);
}

bool Q7ActionMap::CompileText(std::string_view text) {
  Actions.clear();
  // One action per '[': "[Action]…[Action]…" gives two, and text before the first '[' is not read.
  const auto count = static_cast<std::size_t>(std::count(text.begin(), text.end(), '['));
  // Without any '[' the map stays empty and the text is refused.
  if (count == 0) return false;
  Actions.resize(count);
  std::size_t start = text.find('[');
  for (Q7Action& action : Actions) {
    // start always sits on a '[', so start + 1 finds the next section's '[', or none for the last
    // section.
    const std::size_t next = text.find('[', start + 1);
    const std::size_t end = next == std::string_view::npos ? text.size() : next;
    // For example, a section of 1500 characters is read only up to its 1000th.
    CompileCore(ActionTable, text.substr(start, std::min(end - start, SectionTextLimit)), &action);
    start = end;
  }
  // Resolve runs after all sections are read, because next actions are looked up by name across
  // the whole map.
  Resolve();
  return true;
}

bool Q7ActionMap::ReadBinary(const std::vector<std::uint8_t>& bytes) {
  Actions.clear();
  // A size that is not a multiple of 332 is refused with an empty map; an empty buffer gives no
  // actions and succeeds.
  if (bytes.size() % ActionRecordSize != 0) return false;
  Actions.resize(bytes.size() / ActionRecordSize);
  // Record i starts at byte 332 × i: the third record (i = 2) starts at 664.
  for (std::size_t i = 0; i < Actions.size(); ++i) DecodeAction(bytes.data() + i * ActionRecordSize, Actions[i]);
  Resolve();
  return true;
}

bool Q7ActionMap::Load(Q7Group& group) {
  Actions.clear();
  std::string text;
  // When both entries exist, the text form is used and the binary one is not looked at.
  if (group.FindEntry("ActMap.txt")) return group.LoadEntryString("ActMap.txt", text) && CompileText(text);
  if (group.FindEntry("ActMap.q7b")) {
    std::vector<std::uint8_t> bytes;
    return group.LoadEntry("ActMap.q7b", bytes) && ReadBinary(bytes);
  }
  return true;
}

int Q7ActionMap::FindFirst(std::string_view name) const {
  for (std::size_t i = 0; i < Actions.size(); ++i)
    if (name == Actions[i].Name) return static_cast<int>(i);
  return -1;
}

// Keeps scanning and returns the last match: with two actions named "Walk" at 3 and 7 it gives 7,
// while FindFirst gives 3. Names compare with case.
int Q7ActionMap::Find(std::string_view name) const {
  int found = -1;
  for (std::size_t i = 0; i < Actions.size(); ++i)
    if (name == Actions[i].Name) found = static_cast<int>(i);
  return found;
}

void Q7ActionMap::Resolve() {
  for (Q7Action& action : Actions) {
    // Reset first, so a ProcedureName that matches no entry (compared with case) leaves DFA_NONE,
    // whatever the record held.
    action.Procedure = DFA_NONE;
    for (int i = 0; ProcedureNames[i]; ++i)
      if (std::strcmp(action.ProcedureName, ProcedureNames[i]) == 0) action.Procedure = i;
    // A name wins over a stored index; a name that matches no action resolves to -1 through Find.
    if (action.NextActionName[0]) {
      if (os::EqualNoCase(action.NextActionName, "Hold"))
        action.NextAction = NextActionHold;
      else
        action.NextAction = Find(action.NextActionName);
    } else if (action.NextAction < NextActionHold || action.NextAction >= static_cast<std::int32_t>(Actions.size())) {
      // With 5 actions, a stored 4, -1 or -2 stays, while 5 or -3 becomes -1.
      action.NextAction = -1;  // an index stored in a binary map is used only when it names an action
    }
    ClearNoneCall(action.StartCall);
    ClearNoneCall(action.EndCall);
    ClearNoneCall(action.PhaseCall);
    // Phase and direction counts divide and index: at least one each.
    action.Length = std::max(action.Length, 1);
    action.Directions = std::max(action.Directions, 1);
  }
}
