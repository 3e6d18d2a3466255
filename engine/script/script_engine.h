// script_engine.h -- Q7ScriptEngine: runs the functions of the scenario script and of the
// definitions' scripts, holds the scenario's timeline, the round's global variables and its table
// of text values.
//
// Every call the engine makes starts a chain; the script calls made within it count against two
// limits that are the same on every machine: a call depth (a script recursing for ever ends its
// innermost call with 0, its callers go on) and a number of statements (a script looping for ever
// ends its whole chain, and the round goes on).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/objects/object_list.h"
#include "engine/script/script.h"
#include "engine/script/script_calls.h"
#include "engine/script/script_texts.h"

class DigestWriter;
class Q7Def;
struct Q7RoundParts;

inline constexpr int ScriptGlobalCount = 10;
inline constexpr int ScriptDepthLimit = 200;
// Calls being evaluated in all running statements together: deep expressions in deep recursion
// reach it before the call depth, so the native stack stays small on every build.
inline constexpr int ScriptEvaluationLimit = 2000;
inline constexpr long long ScriptStatementBudget = 10'000'000;
// Nodes of the statements one chain may evaluate: a loop over one huge statement ends as well.
inline constexpr long long ScriptNodeBudget = 100'000'000;
// The characters a function reads of a text argument.
inline constexpr std::size_t ScriptTextLimit = 500;

// One running function call.
struct Q7ScriptCall {
  const Q7Script* Script = nullptr;
  ObjectNumber Object = 0;            // the object it runs for; 0 in the scenario script
  const Q7Def* Definition = nullptr;  // that object's definition (messages)
  std::string_view Function;          // empty for console input
  const Q7ScriptCall* Caller = nullptr;
  std::int32_t Par[ScriptParameterCount] = {};
  std::int32_t Var[ScriptParameterCount] = {};
  bool Skip = false, Loop = false, Return = false, NoSemicolon = false;
  bool Failed = false;  // a message ended the call
};

// How a node of a compiled statement is evaluated (script_operations.cpp).
ScriptNodeHandler ScriptNodeHandlerFor(const ScriptNode& node);

class Q7ScriptEngine : public ObjectScriptCalls {
 public:
  explicit Q7ScriptEngine(Q7RoundParts& round) : Round(&round) {}

  Q7RoundParts* const Round;
  Q7Script ScenarioScript;
  std::int32_t Go = 0;
  std::int32_t Counter = 0;
  std::int32_t Globals[ScriptGlobalCount] = {};
  Q7ScriptTexts Texts;
  // The statements one chain may run (a test or the fuzzer may lower it).
  long long StatementBudget = ScriptStatementBudget;
  long long NodeBudget = ScriptNodeBudget;

  void Load(std::string_view scenarioScript) { ScenarioScript.Load(scenarioScript); }
  // Calls a function of the scenario script; a name beginning with '~' may be missing.
  std::int32_t CallScenario(std::string_view name, std::span<const std::int32_t> parameters = {});
  bool HasScenarioFunction(std::string_view name) const;
  // Calls a function of an object's definition script (the engine calling: protected functions
  // run, private ones are refused).
  std::int32_t CallObject(Q7Object& object, std::string_view function,
                          std::span<const std::int32_t> parameters) override;
  std::int32_t CallObjectFor(Q7Object& object, std::string_view function, std::string_view context) override;
  bool HasObjectFunction(const Q7Object& object, std::string_view function) override;
  std::int32_t CallScenarioFunction(std::string_view function, std::span<const std::int32_t> parameters) override {
    return CallScenario(function, parameters);
  }
  // Text run once as the body of a function of the scenario script, without object (console
  // input; its messages name the function "Edit"): its result, 0 when it ends with a message.
  std::int32_t EvalScript(std::string_view text);
  // The timeline: every ten frames while it runs, the next "ScriptN" step of the scenario script.
  void Execute(int tick10);
  // The script of a definition, loaded on its first use; null for an unknown ID.
  const Q7Script* DefinitionScript(Q7ID id);
  // Definitions were loaded or replaced: their scripts are loaded again when next used.
  void ForgetDefinitionScripts();
  // Globals that hold the object let go of it.
  void ObjectRemoved(ObjectNumber number);
  void Clear();
  void AddToDigest(DigestWriter& digest) const;

  // What the function library uses.
  // The text a value stands for (at most ScriptTextLimit characters); empty for any other value.
  std::string_view TextOf(std::int32_t value);
  std::int32_t MadeText(std::string_view text) { return Texts.Made(text); }
  // The object a value stands for, removed ones too until they are deleted (callers check its
  // Status); null for any other value.
  Q7Object* ObjectOf(std::int32_t value) const;
  // A function of a script by name for the running call: `optional` names may be missing,
  // `checkAccess` applies the access words (calls into another object's script).
  std::int32_t CallFunction(Q7ScriptCall* caller, const Q7Script& script, ObjectNumber object, const Q7Def* definition,
                            std::string_view name, std::span<const std::int32_t> parameters, bool checkAccess);
  std::int32_t CallInObject(Q7ScriptCall* caller, Q7Object& object, std::string_view name,
                            std::span<const std::int32_t> parameters);
  // A message of a call, logged as "Definition::Function(line) text"; `Fail` also ends the call.
  void Report(const Q7ScriptCall& call, int position, std::string_view text) const;
  void Fail(Q7ScriptCall& call, int position, std::string_view text);
  // The reading position of the call node being run (messages of engine functions).
  int Position() const { return CurrentPosition; }

 private:
  friend struct ScriptOperations;
  std::int32_t Run(Q7ScriptCall& call, int position);
  std::int32_t Evaluate(Q7ScriptCall& call, const ScriptNode& node) {
    if (!node.Handler) node.Handler = ScriptNodeHandlerFor(node);
    return node.Handler(*this, call, node);
  }
  // After an argument that may fail: whether the call has ended.
  bool Stopped(const Q7ScriptCall& call, const ScriptNode& argument) const {
    return !argument.Safe && (call.Failed || Aborted);
  }
  [[gnu::noinline]] std::int32_t EvaluateCall(Q7ScriptCall& call, const ScriptNode& node);
  [[gnu::noinline]] std::int32_t TextHandleOf(Q7ScriptCall& call, const ScriptNode& node);
  [[gnu::noinline]] std::int32_t EvaluateScriptCall(Q7ScriptCall& call, const ScriptNode& node);
  std::int32_t Start(Q7ScriptCall* caller, const Q7Script& script, ObjectNumber object, const Q7Def* definition,
                     const Q7ScriptLabel& label, std::span<const std::int32_t> parameters);
  // Runs a prepared call unless the chain has ended or nests too deeply.
  std::int32_t Launch(Q7ScriptCall& call, const Q7ScriptLabel& label);

  std::unordered_map<Q7ID, std::pair<const Q7Def*, std::unique_ptr<Q7Script>>> DefinitionScripts;
  // Scripts replaced while a chain ran: kept until it ends, as its calls may still read them.
  std::vector<std::unique_ptr<Q7Script>> Retired;
  // The running chain of calls.
  int Depth = 0;
  int EvaluationDepth = 0;
  long long StatementsLeft = 0;
  long long NodesLeft = 0;
  bool Aborted = false;        // the chain ran out of statements: every call of it ends
  bool DepthReported = false;  // the chain has said once that it nests too deeply
  int CurrentPosition = 0;
  // What the engine's running call was made for, added to its messages; empty for plain calls.
  std::string Context;
};
