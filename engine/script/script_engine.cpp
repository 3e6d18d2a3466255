// script_engine.cpp -- running script functions: calls, statements, expressions, messages and the
// limits of a chain of calls.
#include "engine/script/script_engine.h"

#include <algorithm>
#include <string>

#include "common/config/config.h"
#include "common/core/digest_writer.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/game/message_list.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_list.h"
#include "engine/script/script_functions.h"
#include "engine/script/script_values.h"

namespace {

bool StripTilde(std::string_view& name) {
  if (name.empty() || name.front() != '~') return false;
  name.remove_prefix(1);
  return true;
}

const char* AccessWord(ScriptAccess access) { return access == ScriptAccess::Private ? "private" : "protected"; }

// Protected functions serve the engine, the scenario script and the object itself; private ones
// only the object itself.
bool AccessAllowed(ScriptAccess access, const Q7ScriptCall* caller, ObjectNumber object) {
  switch (access) {
    case ScriptAccess::Public:
      return true;
    case ScriptAccess::Protected:
      return !caller || caller->Object == 0 || caller->Object == object;
    case ScriptAccess::Private:
      return caller && caller->Object == object;
  }
  return false;
}

}  // namespace

const Q7Script* Q7ScriptEngine::DefinitionScript(Q7ID id) {
  const Q7Def* const definition = Round->Definitions.Find(id);
  if (!definition) return nullptr;
  auto& [loadedFrom, script] = DefinitionScripts[id];
  if (!script || loadedFrom != definition) {
    // A script in use stays alive until its chain ends: replaced ones are only kept aside.
    if (script && Depth > 0) Retired.push_back(std::move(script));
    script = std::make_unique<Q7Script>();
    script->Owner = id;
    script->Load(definition->Script);
    loadedFrom = definition;
  }
  return script.get();
}

void Q7ScriptEngine::ForgetDefinitionScripts() {
  if (Depth > 0)
    for (auto& [id, entry] : DefinitionScripts) Retired.push_back(std::move(entry.second));
  DefinitionScripts.clear();
}

std::int32_t Q7ScriptEngine::CallScenario(std::string_view name, std::span<const std::int32_t> parameters) {
  if (ScenarioScript.Empty()) return 0;
  return CallFunction(nullptr, ScenarioScript, 0, nullptr, name, parameters, false);
}

std::int32_t Q7ScriptEngine::EvalScript(std::string_view text) {
  // Its text values are copied when made: the script is gone once the text has run.
  Q7Script script;
  script.Temporary = true;
  script.Load(text);
  Q7ScriptCall call;
  call.Script = &script;
  return Launch(call, Q7ScriptLabel{});
}

bool Q7ScriptEngine::HasScenarioFunction(std::string_view name) const {
  StripTilde(name);
  return ScenarioScript.FindFunction(name) != nullptr;
}

std::int32_t Q7ScriptEngine::CallObject(Q7Object& object, std::string_view function,
                                        std::span<const std::int32_t> parameters) {
  return CallInObject(nullptr, object, function, parameters);
}

std::int32_t Q7ScriptEngine::CallObjectFor(Q7Object& object, std::string_view function, std::string_view context) {
  // Calls made while a chain runs belong to it and keep its context.
  if (Depth > 0) return CallInObject(nullptr, object, function, {});
  Context = context;
  const std::int32_t result = CallInObject(nullptr, object, function, {});
  Context.clear();
  return result;
}

bool Q7ScriptEngine::HasObjectFunction(const Q7Object& object, std::string_view function) {
  if (!function.empty() && function.front() == '~') function.remove_prefix(1);
  const Q7Script* const script = object.Status == 0 ? nullptr : DefinitionScript(object.Id);
  return script && script->FindFunction(function);
}

std::int32_t Q7ScriptEngine::CallInObject(Q7ScriptCall* caller, Q7Object& object, std::string_view name,
                                          std::span<const std::int32_t> parameters) {
  if (object.Status == 0 || name.empty()) return 0;
  const Q7Script* const script = DefinitionScript(object.Id);
  if (!script) return 0;
  return CallFunction(caller, *script, object.Number, Round->Definitions.Find(object.Id), name, parameters, true);
}

std::int32_t Q7ScriptEngine::CallFunction(Q7ScriptCall* caller, const Q7Script& script, ObjectNumber object,
                                          const Q7Def* definition, std::string_view name,
                                          std::span<const std::int32_t> parameters, bool checkAccess) {
  const bool optional = StripTilde(name);
  const Q7ScriptLabel* const label = script.FindFunction(name);
  // A call that cannot start is a message of the calling script at the calling place, which ends
  // that call; when the engine calls, a message of the function it asked for.
  const auto refuse = [&](const std::string& text) {
    if (caller) {
      Fail(*caller, CurrentPosition, text);
      return 0;
    }
    Q7ScriptCall engineCall;
    engineCall.Script = &script;
    engineCall.Definition = definition;
    engineCall.Function = name;
    Report(engineCall, 0, text);
    return 0;
  };
  if (!label) return optional ? 0 : refuse("Undefined function '" + std::string(name) + "'");
  if (checkAccess && !AccessAllowed(label->Access, caller, object))
    return refuse("Cannot access " + std::string(AccessWord(label->Access)) + " member '" + std::string(name) +
                  "' in " + (definition ? definition->Name : std::string()));
  return Start(caller, script, object, definition, *label, parameters);
}

std::int32_t Q7ScriptEngine::Start(Q7ScriptCall* caller, const Q7Script& script, ObjectNumber object,
                                   const Q7Def* definition, const Q7ScriptLabel& label,
                                   std::span<const std::int32_t> parameters) {
  Q7ScriptCall call;
  call.Script = &script;
  call.Object = object;
  call.Definition = definition;
  call.Caller = caller;
  std::copy_n(parameters.begin(), std::min<std::size_t>(parameters.size(), ScriptParameterCount), call.Par);
  return Launch(call, label);
}

std::int32_t Q7ScriptEngine::Launch(Q7ScriptCall& call, const Q7ScriptLabel& label) {
  if (Depth == 0) {
    StatementsLeft = StatementBudget;
    NodesLeft = NodeBudget;
    Aborted = false;
    DepthReported = false;
    Retired.clear();
  }
  if (Aborted) return 0;
  call.Function = label.Name;
  if (Depth >= ScriptDepthLimit || EvaluationDepth >= ScriptEvaluationLimit) {
    // Said once a chain, at the call that went too deep; its caller goes on.
    if (!DepthReported) {
      const char* const text = "Calls nested too deeply: the call ends with 0";
      if (call.Caller) {
        Report(*call.Caller, CurrentPosition, text);
      } else {
        Report(call, label.Position, text);
      }
    }
    DepthReported = true;
    return 0;
  }
  ++Depth;
  const std::int32_t result = Run(call, label.Position);
  --Depth;
  return result;
}

// Statement after statement until a return, a message, or the end of the chain's statements. A
// statement ends with ';' unless it set the no-semicolon flag (if, while). The start of a
// statement is remembered only after one that ended with ';' or was skipped, so the loop flag of
// a `while` brings reading back to the `while` itself once its statement is done.
std::int32_t Q7ScriptEngine::Run(Q7ScriptCall& call, int position) {
  const Q7Script& script = *call.Script;
  int remembered = position;
  bool completedBefore = true;
  std::int32_t value = 0;
  for (;;) {
    const auto exhausted = [&] {
      if (!Aborted) Report(call, script.SkipWhiteSpace(position), "Too many statements: the script ends");
      Aborted = true;
      return 0;
    };
    if (--StatementsLeft < 0) return exhausted();
    call.NoSemicolon = false;
    if (completedBefore) remembered = position;
    bool completed = true;
    if (call.Skip) {
      call.Skip = false;
      position = script.SkipStatement(position);
    } else {
      const ScriptStatement& statement = script.StatementAt(position);
      NodesLeft -= static_cast<long long>(statement.Nodes.size());
      if (NodesLeft < 0) return exhausted();
      value = Evaluate(call, *statement.RootNode);
      if (call.Failed || Aborted) return 0;
      if (call.NoSemicolon) {
        position = statement.ExpressionEnd;
        completed = false;
      } else if (statement.Next < 0) {
        Fail(call, statement.SemicolonPosition, ScriptErrorText(ScriptError::SemicolonExpected));
        return 0;
      } else {
        position = statement.Next;
      }
    }
    if (call.Return) return value;
    if (completed && call.Loop) {
      call.Loop = false;
      position = remembered;
    }
    completedBefore = completed;
  }
}

std::int32_t Q7ScriptEngine::TextHandleOf(Q7ScriptCall& call, const ScriptNode& node) {
  // A text evaluated once is copied: its script does not outlive the evaluation.
  node.CachedHandle = call.Script->Temporary ? Texts.Made(call.Script->QuotedText(node.Value, ScriptTextLimit))
                                             : Texts.Quote(call.Script->Owner, node.Value);
  node.CachedGeneration = Texts.Generation();
  return node.CachedHandle;
}

// Any other call: its arguments in order, each checked, then the function. Kept apart from the
// operations above so that their frame stays small.
std::int32_t Q7ScriptEngine::EvaluateCall(Q7ScriptCall& call, const ScriptNode& node) {
  if (node.Op == ScriptOp::ScriptCall) return EvaluateScriptCall(call, node);
  const ScriptNode* const* const children = node.Children;
  // One more than a call takes: the place of a reading error after the last argument.
  std::int32_t arguments[ScriptParameterCount + 1] = {};
  ++EvaluationDepth;
  for (int i = 0; i < node.ArgumentCount; ++i) {
    arguments[i] = Evaluate(call, *children[i]);
    if (Stopped(call, *children[i])) {
      --EvaluationDepth;
      return 0;
    }
  }
  --EvaluationDepth;
  CurrentPosition = node.Position;
  return ScriptFunctions()[static_cast<std::size_t>(node.Value)].Handler(*this, call, arguments);
}

// A name that is no engine function: a function of the object's own script (access checked), or
// of the scenario script. The arguments go straight into the new call's parameters.
std::int32_t Q7ScriptEngine::EvaluateScriptCall(Q7ScriptCall& call, const ScriptNode& node) {
  Q7ScriptCall callee;
  callee.Caller = &call;
  callee.Object = call.Object;
  ++EvaluationDepth;
  for (int i = 0; i < node.ArgumentCount; ++i) {
    const std::int32_t value = Evaluate(call, *node.Children[i]);
    if (Stopped(call, *node.Children[i])) {
      --EvaluationDepth;
      return 0;
    }
    // Only a reading error stands after the tenth argument, and it has ended the call above.
    if (i < ScriptParameterCount) callee.Par[i] = value;
  }
  CurrentPosition = node.Position;
  const Q7Script* script = &ScenarioScript;
  if (call.Object != 0) {
    Q7Object* const object = Round->Objects.Find(call.Object);
    script = object ? DefinitionScript(object->Id) : nullptr;
    callee.Definition = object ? Round->Definitions.Find(object->Id) : nullptr;
    if (!script) script = call.Script;
  }
  callee.Script = script;
  if (node.CachedScript != script->Serial()) {
    std::string_view bare = *node.Name;
    StripTilde(bare);
    node.CachedLabel = script->FindFunction(bare);
    node.CachedScript = script->Serial();
  }
  std::int32_t result;
  if (!node.CachedLabel || (call.Object != 0 && node.CachedLabel->Access != ScriptAccess::Public)) {
    result = CallFunction(&call, *script, call.Object, callee.Definition, *node.Name,
                          std::span<const std::int32_t>(callee.Par), call.Object != 0);
  } else {
    result = Launch(callee, *node.CachedLabel);
  }
  --EvaluationDepth;
  return result;
}

void Q7ScriptEngine::Execute(int tick10) {
  if (tick10 != 0 || ScenarioScript.Empty() || !Go) return;
  const std::int32_t step = Counter;
  Counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(Counter) + 1u);
  CallScenario("~Script" + std::to_string(step));
}

void Q7ScriptEngine::ObjectRemoved(ObjectNumber number) {
  for (std::int32_t& global : Globals)
    if (ObjectNumberOf(global) == number) global = 0;
}

void Q7ScriptEngine::Clear() {
  ScenarioScript.Clear();
  Go = Counter = 0;
  std::fill(std::begin(Globals), std::end(Globals), 0);
  Texts.Clear();
  DefinitionScripts.clear();
  Retired.clear();
  Depth = EvaluationDepth = 0;
  StatementsLeft = NodesLeft = 0;
  Aborted = DepthReported = false;
  CurrentPosition = 0;
}

void Q7ScriptEngine::AddToDigest(DigestWriter& digest) const {
  digest.Add(Go);
  digest.Add(Counter);
  for (const std::int32_t global : Globals) digest.Add(global);
  Texts.AddToDigest(digest);
}

std::string_view Q7ScriptEngine::TextOf(std::int32_t value) {
  const Q7ScriptTexts::Entry* const entry = Texts.Find(value);
  if (!entry) return {};
  if (!entry->Quote) return std::string_view(entry->Text).substr(0, ScriptTextLimit);
  const Q7Script* const script = entry->Owner == 0 ? &ScenarioScript : DefinitionScript(entry->Owner);
  return script ? script->QuotedText(entry->Position, ScriptTextLimit) : std::string_view();
}

Q7Object* Q7ScriptEngine::ObjectOf(std::int32_t value) const {
  const ObjectNumber number = ObjectNumberOf(value);
  return number ? Round->Objects.Find(number) : nullptr;
}

void Q7ScriptEngine::Report(const Q7ScriptCall& call, int position, std::string_view text) const {
  const int line = call.Script ? call.Script->LineOf(position) : 1;
  std::string message = call.Definition ? call.Definition->Name : std::string("Engine");
  message += "::";
  message += call.Function.empty() ? std::string_view("Edit") : call.Function;
  if (line > 1) message += "(" + std::to_string(line) + ")";
  message += " ";
  message += text;
  if (!Context.empty()) message += " (" + Context + ")";
  Log(message);
  // Debugging players see where a script went wrong; the text only displays, so machines whose
  // settings differ stay in step.
  if (Config.General.DebugMode && call.Object && Round->Objects.FindLive(call.Object))
    Round->Messages.New(message, call.Object, MessageAtPlace, -1, -1, 0);
}

void Q7ScriptEngine::Fail(Q7ScriptCall& call, int position, std::string_view text) {
  Report(call, position, text);
  call.Failed = true;
}
