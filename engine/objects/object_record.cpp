// object_record.cpp -- the table of an "Objects.txt" section and the record ↔ object conversions.
#include "engine/objects/object_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "engine/objects/object_enumeration.h"

// Each row gives a key, its kind, the byte place of its field in ObjectRecord and its element
// count. This macro spells out the plain integer rows, so only the section, ID, text and list rows
// are written in full. The table ends at the row with a null name and CoreKind::End.
#define OBJECT_ROW(name, field, size) {name, CoreKind::IntArray, offsetof(ObjectRecord, field), size}

// clang-format off
const CoreRow ObjectRecordTable[] = {
    {"Object", CoreKind::Section, 0, 0},
    {"id", CoreKind::IdArray, offsetof(ObjectRecord, Id), 1},
    OBJECT_ROW("Number", Number, 1),
    {"Info", CoreKind::Text, offsetof(ObjectRecord, Info), ObjectNameLimit},
    OBJECT_ROW("Owner", Owner, 1), OBJECT_ROW("Controller", Controller, 1), OBJECT_ROW("Category", Category, 1),
    OBJECT_ROW("X", X, 1), OBJECT_ROW("Y", Y, 1), OBJECT_ROW("Rotation", Rotation, 1),
    OBJECT_ROW("MotionX", MotionX, 1), OBJECT_ROW("MotionY", MotionY, 1),
    OBJECT_ROW("NoCollectDelay", NoCollectDelay, 1), OBJECT_ROW("ControlCount", ControlCount, 1),
    OBJECT_ROW("Menu", Menu, 1), OBJECT_ROW("MenuSelect", MenuSelect, 1), OBJECT_ROW("MenuData", MenuData, 1),
    OBJECT_ROW("MaskPutMotion", MaskPutMotion, 1), OBJECT_ROW("Base", Base, 1), OBJECT_ROW("Size", Size, 1),
    OBJECT_ROW("Mass", Mass, 1), OBJECT_ROW("Damage", Damage, 1), OBJECT_ROW("Energy", Energy, 1),
    OBJECT_ROW("MagicEnergy", MagicEnergy, 1), OBJECT_ROW("Alive", Alive, 1), OBJECT_ROW("Breath", Breath, 1),
    OBJECT_ROW("FirePhase", FirePhase, 1), OBJECT_ROW("Color", Color, 1),
    OBJECT_ROW("Locals", Locals, ObjectLocalCount),
    OBJECT_ROW("FixX", FixX, 1), OBJECT_ROW("FixY", FixY, 1), OBJECT_ROW("FixR", FixR, 1),
    OBJECT_ROW("XDir", XDir, 1), OBJECT_ROW("YDir", YDir, 1), OBJECT_ROW("RDir", RDir, 1),
    OBJECT_ROW("Width", Width, 1), OBJECT_ROW("Height", Height, 1), OBJECT_ROW("Offset", Offset, 2),
    OBJECT_ROW("Vertices", Vertices, 1), OBJECT_ROW("VertexX", VertexX, MaxVertices),
    OBJECT_ROW("VertexY", VertexY, MaxVertices), OBJECT_ROW("VertexCNAT", VertexCNAT, MaxVertices),
    OBJECT_ROW("VertexFriction", VertexFriction, MaxVertices), OBJECT_ROW("FireTop", FireTop, 1),
    OBJECT_ROW("SolidMask", SolidMask, 6),
    OBJECT_ROW("Mobile", Mobile, 1), OBJECT_ROW("Selected", Selected, 1), OBJECT_ROW("OnFire", OnFire, 1),
    OBJECT_ROW("InLiquid", InLiquid, 1), OBJECT_ROW("EntranceStatus", EntranceStatus, 1),
    OBJECT_ROW("NeedEnergy", NeedEnergy, 1), OBJECT_ROW("OCF", OCF, 1),
    {"Action", CoreKind::Text, offsetof(ObjectRecord, Action), ObjectNameLimit},
    OBJECT_ROW("Dir", Dir, 1), OBJECT_ROW("ComDir", ComDir, 1), OBJECT_ROW("ActionTime", ActionTime, 1),
    OBJECT_ROW("ActionData", ActionData, 1), OBJECT_ROW("Phase", Phase, 1), OBJECT_ROW("PhaseDelay", PhaseDelay, 1),
    OBJECT_ROW("Contained", Contained, 1), OBJECT_ROW("ActionTarget1", ActionTarget1, 1),
    OBJECT_ROW("ActionTarget2", ActionTarget2, 1),
    {"Component", CoreKind::IdList, offsetof(ObjectRecord, Component), 0},
    {"Contents", CoreKind::ObjectList, offsetof(ObjectRecord, Contents), ContentsTextLimit},
    // Beyond the classic keys (a file without them stands for live objects numbered as saved).
    OBJECT_ROW("OwnNumber", OwnNumber, 1), OBJECT_ROW("Status", Status, 1),
    OBJECT_ROW("RemovalDelay", RemovalDelay, 1), OBJECT_ROW("MaskPut", MaskPut, 1),
    OBJECT_ROW("InMat", InMat, 1), OBJECT_ROW("ViewEnergy", ViewEnergy, 1),
    {nullptr, CoreKind::End, 0, 0},
};
// clang-format on

#undef OBJECT_ROW

namespace {

// The values kept as they are, each with its place in the object: one list serves saving and
// loading alike. `copy(saved, live)` is called for each single value and each array element.
template <typename Record, typename Object, typename Copy>
void ForEachPlainValue(Record& record, Object& object, Copy copy) {
  // auto& takes on the constness of `object`, so one body serves saving (const object, writable
  // record) and loading (const record, writable object) alike.
  auto& shape = object.Shape;
  auto& action = object.Action;
  // Every entry of the braced list must deduce to the same std::pair of pointer types, so each
  // field listed here has to be of one integer type, the std::int32_t the copy lambdas take. Keys
  // and members differ in a few names: Size holds Con and Rotation holds R.
  for (const auto& [saved, live] : {std::pair{&record.Owner, &object.Owner},
                                    {&record.Controller, &object.Controller},
                                    {&record.Category, &object.Category},
                                    {&record.X, &object.X},
                                    {&record.Y, &object.Y},
                                    {&record.Rotation, &object.R},
                                    {&record.MotionX, &object.MotionX},
                                    {&record.MotionY, &object.MotionY},
                                    {&record.NoCollectDelay, &object.NoCollectDelay},
                                    {&record.ControlCount, &object.ControlCount},
                                    {&record.Menu, &object.Menu},
                                    {&record.MenuSelect, &object.MenuSelect},
                                    {&record.MenuData, &object.MenuData},
                                    {&record.MaskPutMotion, &object.MaskPutMotion},
                                    {&record.Base, &object.Base},
                                    {&record.Size, &object.Con},
                                    {&record.Mass, &object.Mass},
                                    {&record.Damage, &object.Damage},
                                    {&record.Energy, &object.Energy},
                                    {&record.MagicEnergy, &object.MagicEnergy},
                                    {&record.Alive, &object.Alive},
                                    {&record.Breath, &object.Breath},
                                    {&record.FirePhase, &object.FirePhase},
                                    {&record.Color, &object.Color},
                                    {&record.FixX, &object.FixX},
                                    {&record.FixY, &object.FixY},
                                    {&record.FixR, &object.FixR},
                                    {&record.XDir, &object.XDir},
                                    {&record.YDir, &object.YDir},
                                    {&record.RDir, &object.RDir},
                                    {&record.Width, &shape.Width},
                                    {&record.Height, &shape.Height},
                                    {&record.Vertices, &shape.Vertices},
                                    {&record.FireTop, &shape.FireTop},
                                    {&record.Mobile, &object.Mobile},
                                    {&record.Selected, &object.Selected},
                                    {&record.OnFire, &object.OnFire},
                                    {&record.InLiquid, &object.InLiquid},
                                    {&record.EntranceStatus, &object.EntranceStatus},
                                    {&record.NeedEnergy, &object.NeedEnergy},
                                    {&record.Dir, &action.Dir},
                                    {&record.ComDir, &action.ComDir},
                                    {&record.ActionTime, &action.Time},
                                    {&record.ActionData, &action.Data},
                                    {&record.Phase, &action.Phase},
                                    {&record.PhaseDelay, &action.PhaseDelay},
                                    {&record.Status, &object.Status},
                                    {&record.RemovalDelay, &object.RemovalDelay},
                                    {&record.MaskPut, &object.MaskPut},
                                    {&record.InMat, &object.InMat},
                                    {&record.ViewEnergy, &object.ViewEnergy}})
    copy(*saved, *live);
  // Kept as std::size_t so the third tuple element has one type in every entry, matching the
  // std::size_t{2} and std::size_t{6} counts.
  constexpr std::size_t vertices = MaxVertices;
  // The arrays decay to pointers in the tuples, so `count` alone bounds each loop. The counts 2,
  // MaxVertices and 6 match the element counts of the Offset, Vertex… and SolidMask rows in
  // ObjectRecordTable.
  for (const auto& [saved, live, count] :
       {std::tuple{record.Offset, shape.Offset, std::size_t{2}}, {record.VertexX, shape.VertexX, vertices},
        {record.VertexY, shape.VertexY, vertices}, {record.VertexCNAT, shape.VertexCNAT, vertices},
        {record.VertexFriction, shape.VertexFriction, vertices}, {record.SolidMask, object.SolidMask, std::size_t{6}}})
    for (std::size_t i = 0; i < count; ++i) copy(saved[i], live[i]);
}

// The field holds ObjectNameLimit + 1 bytes. snprintf cuts a longer name to ObjectNameLimit
// characters and always ends the field with a terminator.
void CopyName(char (&field)[ObjectNameLimit + 1], const std::string& name) {
  std::snprintf(field, sizeof field, "%s", name.c_str());
}

}  // namespace

// Built once, on the first call, from a default-constructed object and enumeration. Every
// SolidMask slot is then set to -1 in place of the default object's values, so the defaults differ
// from a plain RecordOf result there.
const ObjectRecord& DefaultObjectRecord() {
  static const ObjectRecord defaults = [] {
    ObjectRecord record = RecordOf(Q7Object{}, Q7ObjectEnumeration{});
    std::fill(std::begin(record.SolidMask), std::end(record.SolidMask), -1);
    return record;
  }();
  return defaults;
}

// Numbers that refer to objects go through `numbers.Saved`: the object's own number, its container
// and its action targets. OwnNumber keeps the live number unchanged, so both stand side by side in
// the record.
ObjectRecord RecordOf(const Q7Object& object, const Q7ObjectEnumeration& numbers) {
  ObjectRecord record{};
  ForEachPlainValue(record, object, [](std::int32_t& saved, const std::int32_t& live) { saved = live; });
  record.Id = object.Id;
  record.Number = numbers.Saved(object.Number);
  record.OwnNumber = object.Number;
  CopyName(record.Info, object.InfoName);
  CopyName(record.Action, object.Action.Name);
  // The OCF bits are reinterpreted as signed to fit the integer row; ApplyRecord casts them back
  // to unsigned.
  record.OCF = static_cast<std::int32_t>(object.OCF);
  record.Contained = numbers.Saved(object.Contained);
  record.ActionTarget1 = numbers.Saved(object.Action.Target1);
  record.ActionTarget2 = numbers.Saved(object.Action.Target2);
  // Every local goes through SavedValue rather than Saved, each slot on its own.
  for (int i = 0; i < ObjectLocalCount; ++i) record.Locals[i] = numbers.SavedValue(object.Locals[i]);
  record.Component = object.Component;
  // Contents that are not part of the round are left out. Numbers beyond the line's length are
  // left out too: loading finds those contents by their own `Contained`.
  std::string contents;
  // Example: contents whose saved numbers are 3, 0 and 12 give "3;12;", because the 0 entry is
  // skipped. The loop stops at the first item that would pass ContentsTextLimit, so later, shorter
  // items are dropped as well.
  for (const ObjectNumber content : object.Contents) {
    const ObjectNumber saved = numbers.Saved(content);
    if (saved == 0) continue;
    const std::string item = std::to_string(saved) + ";";
    if (contents.size() + item.size() > ContentsTextLimit) break;
    contents += item;
  }
  // Again terminated and bounded by the field's own size, even if the built text were longer.
  std::snprintf(record.Contents, sizeof record.Contents, "%s", contents.c_str());
  return record;
}

// The opposite of RecordOf for the plain values, through the same pair list. Number is taken from
// OwnNumber, not from the saved Number. Contained, the action targets and the locals are copied
// exactly as stored, with no translation back here. The Contents text is not read here at all.
void ApplyRecord(const ObjectRecord& record, Q7Object& object) {
  ForEachPlainValue(record, object, [](const std::int32_t& saved, std::int32_t& live) { live = saved; });
  object.Id = record.Id;
  object.Number = record.OwnNumber;
  object.InfoName = record.Info;
  object.Action.Name = record.Action;
  // Reverses the signed cast made when saving, restoring the same bits.
  object.OCF = static_cast<std::uint32_t>(record.OCF);
  object.Contained = record.Contained;
  object.Action.Target1 = record.ActionTarget1;
  object.Action.Target2 = record.ActionTarget2;
  // The stored locals are copied element by element into the object's Locals array.
  std::copy(std::begin(record.Locals), std::end(record.Locals), object.Locals);
  object.Component = record.Component;
}
