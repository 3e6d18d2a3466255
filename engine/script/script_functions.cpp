// script_functions.cpp -- the function table and the functions of the language itself: control,
// arithmetic and logic, variables, texts, calls, the timeline. The functions of the subsystems are
// in the script_*_functions files.
#include "engine/script/script_functions.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "common/core/integer_trig.h"
#include "common/core/random.h"
#include "common/log/log.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/script/script_action_functions.h"
#include "engine/script/script_condition_functions.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_format.h"
#include "engine/script/script_game_functions.h"
#include "engine/script/script_landscape_functions.h"
#include "engine/script/script_object_access.h"
#include "engine/script/script_object_functions.h"
#include "engine/script/script_values.h"

namespace {

using Arguments = const std::int32_t*;

// Arithmetic wraps to 32 bits, the same with every compiler (signed overflow is undefined in C++).
std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
// Converting to unsigned is defined for every value, modulo 2^32, so the arithmetic below works on
// these bits and turns back through Wrap: 0x7FFFFFFF + 1 becomes 0x80000000, read as -2147483648.
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }
// Script truth values are exactly 1 and 0, whatever nonzero value a condition had.
std::int32_t Truth(bool value) { return value ? 1 : 0; }
// Guards every read and write of Var, Par and the globals: an index outside 0 to
// ScriptParameterCount - 1, negative ones included, reads 0 and writes nothing.
bool IsIndex(std::int32_t index) { return index >= 0 && index < ScriptParameterCount; }

// Control: they act on the running call.
std::int32_t Return(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  // Only marks the running call as returning; the value given back is the argument itself, so
  // return(5) yields 5.
  call.Return = true;
  return a[0];
}
// Sets NoSemicolon either way, and Skip when the condition is zero; unlike While it never sets
// Loop. Its value is the condition as 1 or 0: if(-3) gives 1.
std::int32_t If(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  call.NoSemicolon = true;
  if (a[0] == 0) call.Skip = true;
  return Truth(a[0] != 0);
}
// A zero condition sets Skip and gives 0, as if does; any other value sets Loop instead and gives
// 1.
std::int32_t While(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  call.NoSemicolon = true;
  if (a[0] == 0) {
    call.Skip = true;
    return 0;
  }
  call.Loop = true;
  return 1;
}
// Stores its argument in the engine-wide Counter, so the number outlives this call, then marks the
// call as returning that same value, as return does.
std::int32_t Goto(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  engine.Counter = a[0];
  call.Return = true;
  return a[0];
}
// The running call's object as a script value; in the scenario script the call's Object is 0, so
// this gives ObjectHandle(0).
std::int32_t This(Q7ScriptEngine&, Q7ScriptCall& call, Arguments) { return ObjectHandle(call.Object); }

// Arithmetic and logic.
std::int32_t Or(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] || a[1] || a[2] || a[3] || a[4]); }
// Any nonzero argument counts as true: Not(0) gives 1, Not(-5) gives 0.
std::int32_t Not(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] == 0); }
// Handlers receive an array of values, so every argument has already been evaluated when And or Or
// runs. And looks at two values, Or at five.
std::int32_t And(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] && a[1]); }
// Bitwise, unlike And: BitAnd(6, 3) gives 2, where And(6, 3) gives 1.
std::int32_t BitAnd(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return a[0] & a[1]; }
// Each addition wraps: Sum(2147483647, 1, 0, 0) gives -2147483648.
std::int32_t Sum(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) {
  return Wrap(Bits(a[0]) + Bits(a[1]) + Bits(a[2]) + Bits(a[3]));
}
// The first argument minus the other three, wrapping the same way: Sub(-2147483648, 1, 0, 0) gives
// 2147483647.
std::int32_t Sub(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) {
  return Wrap(Bits(a[0]) - Bits(a[1]) - Bits(a[2]) - Bits(a[3]));
}
// Negation is done on the bits, so the smallest number, whose negative has no 32-bit form, stays
// itself: Abs(-2147483648) gives -2147483648.
std::int32_t Abs(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return a[0] < 0 ? Wrap(0u - Bits(a[0])) : a[0]; }
std::int32_t Min(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return a[0] < a[1] ? a[0] : a[1]; }
std::int32_t Max(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return a[0] > a[1] ? a[0] : a[1]; }
// Keeps the low 32 bits of the product: Mul(65536, 65536) gives 0, and Mul(65536, 32768) gives
// -2147483648.
std::int32_t Mul(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Wrap(Bits(a[0]) * Bits(a[1])); }
// The smallest number divided by -1 has no 32-bit quotient (and traps on this processor): it
// wraps to itself, and its remainder is 0.
std::int32_t Div(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) {
  // A zero divisor yields 0, as the C++ operator is undefined there.
  if (a[1] == 0) return 0;
  // Division by -1 is negation on the bits, the one case where the quotient can overflow.
  if (a[1] == -1) return Wrap(0u - Bits(a[0]));
  // C++ division truncates toward zero: Div(-7, 2) gives -3, not -4.
  return a[0] / a[1];
}
std::int32_t Mod(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) {
  // Any remainder by -1 is 0, and the C++ operator is undefined for the smallest number by -1, so
  // both divisors answer 0 before it runs.
  if (a[1] == 0 || a[1] == -1) return 0;
  // The remainder takes the sign of the dividend: Mod(-7, 3) gives -1, and Mod(7, -3) gives 1.
  return a[0] % a[1];
}
std::int32_t Sin(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return SinTimes(a[0], a[1]); }
std::int32_t Cos(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return CosTimes(a[0], a[1]); }
std::int32_t LessThan(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] < a[1]); }
std::int32_t GreaterThan(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] > a[1]); }
std::int32_t Equal(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] == a[1]); }
// Clamps a[0] into a[1]..a[2], testing the lower bound first, so with reversed bounds the lower
// one wins: BoundBy(5, 10, 0) gives 10.
std::int32_t BoundBy(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) {
  return a[0] < a[1] ? a[1] : a[0] > a[2] ? a[2] : a[0];
}
// Both ends are included: Inside(3, 3, 3) gives 1.
std::int32_t Inside(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return Truth(a[0] >= a[1] && a[0] <= a[2]); }
std::int32_t Distance(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return DistanceBetween(a[0], a[1], a[2], a[3]); }
std::int32_t Angle(Q7ScriptEngine&, Q7ScriptCall&, Arguments a) { return AngleBetween(a[0], a[1], a[2], a[3]); }
// Draws from the generator held by the round's parts, passing a[0] on as it is.
std::int32_t Random(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) { return engine.Round->Generator.Random(a[0]); }

// Texts.
std::int32_t SEqual(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // Compares the texts the values stand for, not the values: any two values that are no text both
  // read as empty and so are equal, and texts that agree in their first ScriptTextLimit characters
  // compare equal too.
  return Truth(engine.TextOf(a[0]) == engine.TextOf(a[1]));
}
// The format is a[0]'s text, filled from a[1]..a[8]; inside this namespace Log names this
// function, so the logging call needs the leading :: to reach the global one.
std::int32_t Log(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  ::Log(FormatScriptText(engine, engine.TextOf(a[0]), {a + 1, 8}));
  return 1;
}
// Whether a sound played is for the machine playing it alone: a script branching on it would
// go another way on a machine without sound, so every named sound counts as played.
std::int32_t Sound(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  const std::string_view name = engine.TextOf(a[0]);
  // A value that is no text reads as empty, so Sound with a number plays nothing and gives 0.
  if (name.empty()) return 0;
  engine.Round->Hooks->SoundEffect(name, 100);
  return 1;
}
// A text above an object (the argument's, else `this`), or for every viewport from the scenario
// script. A "$" names a sound instead, which counts as played as Sound's do; only an empty name
// leaves the text before it to be shown.
std::int32_t Message(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  const std::string_view format = engine.TextOf(a[0]);
  // Only a '$' with a character after it plays a sound: "Boom$Bang" plays Bang and shows nothing,
  // while "Hi$" shows "Hi", since substr(0, dollar) drops the trailing '$'.
  const std::size_t dollar = format.find('$');
  if (dollar != std::string_view::npos && dollar + 1 < format.size()) {
    engine.Round->Hooks->SoundEffect(format.substr(dollar + 1), 100);
    return 1;
  }
  // Without a '$', dollar is npos and substr keeps the whole format; the format arguments are
  // a[2]..a[9], because a[1] is the object.
  const std::string text = FormatScriptText(engine, format.substr(0, dollar), {a + 2, 8});
  // Only the scenario script with no object argument reaches every viewport; in an object's
  // script, a zero a[1] is left to ObjectArgument.
  if (a[1] == 0 && call.Object == 0) {
    engine.Round->Messages.New(text, 0, MessageForEveryone, -1, -1, 0);
    return 1;
  }
  // An object that is gone has nowhere to show the text.
  if (const Q7Object* const object = objectfunctions::ObjectArgument(engine, call, a[1]))
    engine.Round->Messages.New(text, object->Number, MessageAtPlace, -1, -1, 0);
  // Gives 1 even when the object was gone and nothing was shown.
  return 1;
}

// Variables.
std::int32_t Var(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) { return IsIndex(a[0]) ? call.Var[a[0]] : 0; }
// Var and Par read the running call's own arrays, so each call's variables belong to it alone;
// Par(-1) reads 0.
std::int32_t Par(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) { return IsIndex(a[0]) ? call.Par[a[0]] : 0; }
// Returns the stored value, so SetVar(0, 7) gives 7; a bad index stores nothing and gives 0, which
// looks the same as storing 0. AssignVar is bound to this same handler.
std::int32_t SetVar(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  if (!IsIndex(a[0])) return 0;
  return call.Var[a[0]] = a[1];
}
std::int32_t IncVar(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  if (!IsIndex(a[0])) return 0;
  // The step wraps: 2147483647 becomes -2147483648, and DecVar takes -2147483648 to 2147483647.
  return call.Var[a[0]] = Wrap(Bits(call.Var[a[0]]) + 1u);
}
std::int32_t DecVar(Q7ScriptEngine&, Q7ScriptCall& call, Arguments a) {
  if (!IsIndex(a[0])) return 0;
  return call.Var[a[0]] = Wrap(Bits(call.Var[a[0]]) - 1u);
}
std::int32_t Global(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // The globals belong to the engine, not to the call, so every call of every script in the round
  // shares these values.
  return IsIndex(a[0]) ? engine.Globals[a[0]] : 0;
}
std::int32_t SetGlobal(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  if (!IsIndex(a[0])) return 0;
  return engine.Globals[a[0]] = a[1];
}

// Calls and the timeline.
std::int32_t ScriptGo(Q7ScriptEngine& engine, Q7ScriptCall&, Arguments a) {
  // Go is kept as 1 or 0: ScriptGo(5) stores 1. The result is 1 either way.
  engine.Go = Truth(a[0] != 0);
  return 1;
}
std::int32_t GameCall(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The '~' prefix marks the name as one that may be missing, the rule CallScenario follows for
  // such names.
  const std::string name = "~" + std::string(engine.TextOf(a[0]));
  // Runs in the scenario script with no object or definition and without access checks, passing
  // a[1]..a[9] as nine parameters; passing &call makes the new call part of the running chain,
  // which counts against its depth and statement limits.
  return engine.CallFunction(&call, engine.ScenarioScript, 0, nullptr, name, {a + 1, 9}, false);
}
std::int32_t Call(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // Resolves the running call's own object again through its handle; when that yields null, Call
  // gives 0 and runs nothing.
  Q7Object* const self = engine.ObjectOf(ObjectHandle(call.Object));
  if (!self) return 0;
  // Unlike ObjectCall and GameCall, no '~' is added, so the name goes to CallInObject exactly as
  // written, with a[1]..a[9] as nine parameters.
  const std::string name(engine.TextOf(a[0]));
  return engine.CallInObject(&call, *self, name, {a + 1, 9});
}
std::int32_t ObjectCall(Q7ScriptEngine& engine, Q7ScriptCall& call, Arguments a) {
  // The target is the value in a[0]; ObjectOf also returns removed objects until they are deleted.
  Q7Object* const object = engine.ObjectOf(a[0]);
  if (!object) return 0;
  // With the '~' the function may be missing, and only a[2]..a[9] remain, so the callee gets eight
  // parameters, one fewer than Call and GameCall pass.
  const std::string name = "~" + std::string(engine.TextOf(a[1]));
  return engine.CallInObject(&call, *object, name, {a + 2, 8});
}

// Constants.
template <std::int32_t Value>
std::int32_t Constant(Q7ScriptEngine&, Q7ScriptCall&, Arguments) {
  // Each value has one handler, shared by every name with that value: COMD_None, COMD_Stop and
  // DIR_Left all use Constant<0>.
  return Value;
}
std::int32_t AnyContainer(Q7ScriptEngine&, Q7ScriptCall&, Arguments) { return AnyContainerValue; }
std::int32_t NoContainer(Q7ScriptEngine&, Q7ScriptCall&, Arguments) { return NoContainerValue; }

// clang-format off
const ScriptFunction FunctionTable[] = {
    {"return", Return, true},
    {"if", If, true},
    {"while", While, true},
    {"goto", Goto, true},
    {"this", This, true},
    {"Or", Or, true},
    {"Not", Not, true},
    {"And", And, true},
    {"BitAnd", BitAnd, false},
    {"Sum", Sum, true},
    {"Sub", Sub, true},
    {"Abs", Abs, true},
    {"Min", Min, true},
    {"Max", Max, true},
    {"Mul", Mul, true},
    {"Div", Div, true},
    {"Mod", Mod, true},
    {"Sin", Sin, true},
    {"Cos", Cos, true},
    {"LessThan", LessThan, true},
    {"GreaterThan", GreaterThan, true},
    {"BoundBy", BoundBy, true},
    {"Inside", Inside, true},
    {"Equal", Equal, true},
    {"SEqual", SEqual, true},
    {"Random", Random, true},
    {"Var", Var, true},
    {"Par", Par, true},
    {"AssignVar", SetVar, false},
    {"SetVar", SetVar, true},
    {"IncVar", IncVar, true},
    {"DecVar", DecVar, true},
    {"SetGlobal", SetGlobal, true},
    {"Global", Global, true},
    {"SetLocal", objectfunctions::SetLocal, true},
    {"Local", objectfunctions::Local, true},
    {"Explode", conditionfunctions::Explode, true},
    {"DoCon", objectfunctions::DoCon, true},
    {"GetCon", objectfunctions::GetCon, true},
    {"DoDamage", conditionfunctions::DoDamage, true},
    {"DoEnergy", conditionfunctions::DoEnergy, true},
    {"DoMagicEnergy", conditionfunctions::DoMagicEnergy, true},
    {"EnergyCheck", conditionfunctions::EnergyCheck, false},
    {"CheckEnergyNeedChain", conditionfunctions::CheckEnergyNeedChain, false},
    {"GetEnergy", conditionfunctions::GetEnergy, true},
    {"Incinerate", conditionfunctions::Incinerate, true},
    {"Extinguish", objectfunctions::Extinguish, true},
    {"OnFire", objectfunctions::OnFire, true},
    {"Smoke", conditionfunctions::Smoke, true},
    {"Stuck", conditionfunctions::Stuck, true},
    {"InLiquid", conditionfunctions::InLiquid, true},
    {"Bubble", conditionfunctions::Bubble, true},
    {"GrabContents", objectfunctions::GrabContents, false},
    {"Punch", conditionfunctions::Punch, true},
    {"Fling", actionfunctions::Fling, true},
    {"Jump", actionfunctions::Jump, true},
    {"SetAction", actionfunctions::SetAction, true},
    {"ChangeDef", objectfunctions::ChangeDef, true},
    {"GetAction", actionfunctions::GetAction, true},
    {"GetActTime", actionfunctions::GetActTime, true},
    {"GetOwner", objectfunctions::GetOwner, true},
    {"GetX", objectfunctions::GetX, true},
    {"GetY", objectfunctions::GetY, true},
    {"GetBase", gamefunctions::GetBase, true},
    {"GetMenu", gamefunctions::GetMenu, false},
    {"GetVertexNum", objectfunctions::GetVertexNum, false},
    {"GetVertex", objectfunctions::GetVertex, false},
    {"SetVertex", objectfunctions::SetVertex, false},
    {"AddVertex", objectfunctions::AddVertex, false},
    {"AnyContainer", AnyContainer, true},
    {"NoContainer", NoContainer, true},
    {"GetController", objectfunctions::GetController, true},
    {"GetPhase", actionfunctions::GetPhase, true},
    {"SetPhase", actionfunctions::SetPhase, true},
    {"GetCategory", objectfunctions::GetCategory, true},
    {"GetOCF", objectfunctions::GetOCF, true},
    {"SetAlive", objectfunctions::SetAlive, true},
    {"GetAlive", objectfunctions::GetAlive, true},
    {"GetDamage", objectfunctions::GetDamage, true},
    {"CrewMember", objectfunctions::CrewMember, false},
    {"ObjectSetAction", actionfunctions::ObjectSetAction, false},
    {"ComponentAll", objectfunctions::ComponentAll, false},
    {"SetComDir", actionfunctions::SetComDir, true},
    {"GetComDir", actionfunctions::GetComDir, true},
    {"SetDir", actionfunctions::SetDir, true},
    {"GetDir", actionfunctions::GetDir, true},
    {"SetEntrance", gamefunctions::SetEntrance, true},
    {"GetEntrance", gamefunctions::GetEntrance, true},
    {"SetCategory", objectfunctions::SetCategory, true},
    {"Exit", objectfunctions::Exit, true},
    {"Enter", objectfunctions::Enter, true},
    {"Split2Components", objectfunctions::Split2Components, true},
    {"SetCommand", gamefunctions::SetCommand, true},
    {"GetCommand", gamefunctions::GetCommand, true},
    {"ActIdle", actionfunctions::ActIdle, false},
    {"SetRDir", objectfunctions::SetRDir, true},
    {"GetRDir", objectfunctions::GetRDir, true},
    {"GetXDir", objectfunctions::GetXDir, true},
    {"GetYDir", objectfunctions::GetYDir, true},
    {"GetR", objectfunctions::GetR, true},
    {"GetName", objectfunctions::GetName, true},
    {"GetDesc", objectfunctions::GetDesc, true},
    {"GetPlayerName", gamefunctions::GetPlayerName, true},
    {"SetXDir", objectfunctions::SetXDir, true},
    {"SetYDir", objectfunctions::SetYDir, true},
    {"SetR", objectfunctions::SetR, true},
    {"SetOwner", objectfunctions::SetOwner, true},
    {"CreateObject", objectfunctions::CreateObject, true},
    {"MakeCrewMember", gamefunctions::MakeCrewMember, true},
    {"CreateContents", objectfunctions::CreateContents, true},
    {"ShiftContents", objectfunctions::ShiftContents, false},
    {"ComposeContents", gamefunctions::ComposeContents, true},
    {"CreateConstruction", objectfunctions::CreateConstruction, true},
    {"GetID", objectfunctions::GetID, true},
    {"Contents", objectfunctions::Contents, true},
    {"ScrollContents", objectfunctions::ScrollContents, false},
    {"Contained", objectfunctions::Contained, true},
    {"ContentsCount", objectfunctions::ContentsCount, true},
    {"FindContents", objectfunctions::FindContents, false},
    {"FindConstructionSite", gamefunctions::FindConstructionSite, false},
    {"FindOtherContents", objectfunctions::FindOtherContents, false},
    {"FindBase", gamefunctions::FindBase, true},
    {"Sound", Sound, true},
    {"Music", gamefunctions::Music, true},
    {"SoundLevel", gamefunctions::SoundLevel, true},
    {"DeathAnnounce", conditionfunctions::DeathAnnounce, false},
    {"FindObject", objectfunctions::FindObject, true},
    {"ObjectCount", objectfunctions::ObjectCount, true},
    {"ObjectCall", ObjectCall, true},
    {"GameCall", GameCall, true},
    {"AssignRemoval", objectfunctions::RemoveObject, false},
    {"RemoveObject", objectfunctions::RemoveObject, true},
    {"GetActionTarget", actionfunctions::GetActionTarget, true},
    {"Call", Call, false},
    {"SetPlrView", gamefunctions::SetPlrView, true},
    {"SetPlrKnowledge", gamefunctions::SetPlrKnowledge, true},
    {"GetPlrKnowledge", gamefunctions::GetPlrKnowledge, true},
    {"SetPlrMagic", gamefunctions::SetPlrMagic, true},
    {"GetPlrMagic", gamefunctions::GetPlrMagic, true},
    {"GetPlrDownDouble", gamefunctions::GetPlrDownDouble, false},
    {"GetPlrView", gamefunctions::GetPlrView, false},
    {"GetWealth", gamefunctions::GetWealth, true},
    {"SetWealth", gamefunctions::SetWealth, true},
    {"DoScore", gamefunctions::DoScore, true},
    {"GetPlrValue", gamefunctions::GetPlrValue, true},
    {"SetPlrShowControl", gamefunctions::SetPlrShowControl, false},
    {"SetPlrShowControlPos", gamefunctions::SetPlrShowControlPos, false},
    {"GetWind", landscapefunctions::GetWind, true},
    {"SetWind", landscapefunctions::SetWind, true},
    {"GetTemperature", landscapefunctions::GetTemperature, true},
    {"LaunchLightning", landscapefunctions::LaunchLightning, true},
    {"LaunchVolcano", landscapefunctions::LaunchVolcano, true},
    {"LaunchEarthquake", landscapefunctions::LaunchEarthquake, true},
    {"ShakeFree", landscapefunctions::ShakeFree, true},
    {"ShakeObjects", landscapefunctions::ShakeObjects, false},
    {"DigFree", landscapefunctions::DigFree, true},
    {"DigFreeRect", landscapefunctions::DigFreeRect, true},
    {"CastPXS", landscapefunctions::CastPXS, true},
    {"CastObjects", landscapefunctions::CastObjects, true},
    {"ActivateMenu", gamefunctions::ActivateMenu, false},
    {"Hostile", gamefunctions::Hostile, true},
    {"PlaceVegetation", landscapefunctions::PlaceVegetation, true},
    {"GameOver", gamefunctions::GameOver, true},
    {"Message", Message, true},
    {"Log", Log, true},
    {"Msg", gamefunctions::Msg, false},
    {"ScriptGo", ScriptGo, true},
    {"GetHiRank", gamefunctions::GetHiRank, true},
    {"GetCrew", gamefunctions::GetCrew, true},
    {"GetCursor", gamefunctions::GetCursor, true},
    {"SetCursor", gamefunctions::SetCursor, true},
    {"GetSelectCount", gamefunctions::GetSelectCount, false},
    {"ForcePosition", objectfunctions::ForcePosition, true},
    {"ExtractLiquid", landscapefunctions::ExtractLiquid, false},
    {"ExtractMaterialAmount", landscapefunctions::ExtractMaterialAmount, false},
    {"GetMaterial", landscapefunctions::GetMaterial, true},
    {"GBackSolid", landscapefunctions::GBackSolid, true},
    {"GBackSemiSolid", landscapefunctions::GBackSemiSolid, true},
    {"GBackLiquid", landscapefunctions::GBackLiquid, true},
    {"Material", landscapefunctions::Material, true},
    {"BlastObjects", conditionfunctions::BlastObjects, true},
    {"InsertMaterial", landscapefunctions::InsertMaterial, true},
    {"DrawVolcanoBranch", landscapefunctions::DrawVolcanoBranch, false},
    {"ObjectInsertMaterial", landscapefunctions::ObjectInsertMaterial, false},
    {"ObjectExtractLiquid", landscapefunctions::ObjectExtractLiquid, false},
    {"FlameConsumeMaterial", landscapefunctions::FlameConsumeMaterial, false},
    {"LandscapeWidth", landscapefunctions::LandscapeWidth, true},
    {"LandscapeHeight", landscapefunctions::LandscapeHeight, true},
    {"EditCursor", gamefunctions::EditCursor, false},
    {"CreateMenu", gamefunctions::CreateMenu, true},
    {"AddMenuItem", gamefunctions::AddMenuItem, true},
    {"SetSolidMask", objectfunctions::SetSolidMask, false},
    {"SetGravity", landscapefunctions::SetGravity, true},
    {"Distance", Distance, true},
    {"GetValue", objectfunctions::GetValue, true},
    {"Value", objectfunctions::Value, true},
    {"Angle", Angle, true},
    {"GetHomebaseMaterial", gamefunctions::GetHomebaseMaterial, true},
    {"DoHomebaseMaterial", gamefunctions::DoHomebaseMaterial, true},
    {"PathFree", landscapefunctions::PathFree, true},
    {"Q7D_All", Constant<-1>, true},
    {"Q7D_StaticBack", Constant<1>, true},
    {"Q7D_Structure", Constant<2>, true},
    {"Q7D_Vehicle", Constant<4>, true},
    {"Q7D_Living", Constant<8>, true},
    {"Q7D_Object", Constant<16>, true},
    {"COMD_None", Constant<0>, true},
    {"COMD_Stop", Constant<0>, true},
    {"COMD_Up", Constant<1>, true},
    {"COMD_UpRight", Constant<2>, true},
    {"COMD_Right", Constant<3>, true},
    {"COMD_DownRight", Constant<4>, true},
    {"COMD_Down", Constant<5>, true},
    {"COMD_DownLeft", Constant<6>, true},
    {"COMD_Left", Constant<7>, true},
    {"COMD_UpLeft", Constant<8>, true},
    {"DIR_Left", Constant<0>, true},
    {"DIR_Right", Constant<1>, true},
    {"OCF_Prey", Constant<0x80000>, true},
    {"OCF_Construct", Constant<2>, true},
    {"OCF_CrewMember", Constant<0x400000>, true},
    {"OCF_Grab", Constant<4>, true},
    {"OCF_Fullcon", Constant<0x40>, true},
    {"OCF_Chop", Constant<0x100>, true},
    {"OCF_OnFire", Constant<0x10>, true},
    {"OCF_Living", Constant<0x8000>, true},
    {"OCF_Edible", Constant<0x800000>, true},
    {"OCF_InLiquid", Constant<0x1000000>, false},
    {"OCF_InSolid", Constant<0x2000000>, false},
    {"OCF_InFree", Constant<0x4000000>, false},
    {"OCF_Available", Constant<0x8000000>, true},
    {"OCF_PowerSupply", Constant<0x20000000>, true},
    {"OCF_PowerConsumer", Constant<0x10000000>, true},
    {"OCF_AttractLightning", Constant<0x100000>, true},
};
// clang-format on

}  // namespace

// A function's index is its position in FunctionTable, so moving an entry changes the number
// ScriptFunctionIndex returns for it.
std::span<const ScriptFunction> ScriptFunctions() { return FunctionTable; }

bool ScriptFunctionIsPlain(int index) {
  // Built once, on the first call; it compares handler pointers, so an alias bound to a listed
  // handler, as AssignVar is to SetVar, counts as plain too.
  static const ScriptHandler plain[] = {
      Return,  If,     While,    Goto,   This,      Or,       Not,          And,        BitAnd,   Sum,         Sub,
      Abs,     Min,    Max,      Mul,    Div,       Mod,      Sin,          Cos,        LessThan, GreaterThan, Equal,
      BoundBy, Inside, Distance, Angle,  Random,    SEqual,   Log,          Sound,      Message,  Var,         Par,
      SetVar,  IncVar, DecVar,   Global, SetGlobal, ScriptGo, AnyContainer, NoContainer};
  // Every entry from Q7D_All to the end of the table counts as plain, because constant handlers
  // are shared and none is in the list. A new constant therefore goes after Q7D_All, and any other
  // function goes before it.
  static const int firstConstant = ScriptFunctionIndex("Q7D_All");
  // Negative indices, including -1 from ScriptFunctionIndex for an unknown name, and indices past
  // the table are not plain.
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(FunctionTable)) return false;
  return index >= firstConstant ||
         std::find(std::begin(plain), std::end(plain), FunctionTable[index].Handler) != std::end(plain);
}

int ScriptFunctionIndex(std::string_view name) {
  // The map is a function-local static, built once on first use with thread-safe initialization;
  // its string_view keys point at the table's names, which live as long as the program.
  static const std::unordered_map<std::string_view, int> byName = [] {
    std::unordered_map<std::string_view, int> names;
    // try_emplace keeps the first index when a name repeats, so a later entry with the same name
    // could not be found by name.
    for (std::size_t i = 0; i < std::size(FunctionTable); ++i)
      names.try_emplace(FunctionTable[i].Name, static_cast<int>(i));
    return names;
  }();
  // The lookup matches exactly, case included: "Sum" gives its index, and "sum" gives -1.
  const auto found = byName.find(name);
  return found == byName.end() ? -1 : found->second;
}
