// script_compiler.h -- one statement of a script read into a tree: numbers, IDs and quotes become
// leaves, calls become nodes over their arguments. A reading error becomes a node at the place it
// was found, so that everything read before it still runs before it, as when the text is read
// while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Q7Script;
class Q7ScriptEngine;
struct Q7ScriptCall;
struct Q7ScriptLabel;
struct ScriptNode;

// What evaluates a node: chosen by the engine the first time the node runs.
using ScriptNodeHandler = std::int32_t (*)(Q7ScriptEngine& engine, Q7ScriptCall& call, const ScriptNode& node);

enum class ScriptNodeKind : std::uint8_t { Number, Text, EngineCall, ScriptCall, Error };

// How a node is evaluated: the general kinds, and the language's commonest calls done in place
// (their arguments can never fail, or are checked as in a call; results are those of the
// functions of the same names).
enum class ScriptOp : std::uint8_t {
  Number,
  Text,
  Error,
  EngineCall,
  ScriptCall,
  // With a constant index 0 … 9.
  Var,
  Par,
  SetVar,
  IncVar,
  // With two arguments.
  Sum,
  Sub,
  LessThan,
  GreaterThan,
  Equal,
  // With one argument.
  If,
  While,
  Return,
};

enum class ScriptError : std::uint8_t {
  IdentifierExpected,
  ParenthesisExpected,
  CommaExpected,
  TooManyParameters,
  SemicolonExpected,
  NestedTooDeeply,
};
const char* ScriptErrorText(ScriptError error);

inline constexpr int ScriptParameterCount = 10;
inline constexpr std::size_t ScriptIdentifierLimit = 50;
// Calls nested in one expression; deeper ones are a reading error (the evaluation recurses).
inline constexpr int ScriptNestingLimit = 50;

struct ScriptNode {
  ScriptNodeKind Kind = ScriptNodeKind::Number;
  ScriptOp Op = ScriptOp::Number;
  // Evaluating it can neither end the call with a message nor run a script.
  bool Safe = true;
  std::uint8_t ArgumentCount = 0;
  std::int8_t Index = 0;  // the constant variable index of Var, Par, SetVar, IncVar
  // The number; the quote's position; the engine function's index; the function's name (an index
  // into the statement's names); the error.
  std::int32_t Value = 0;
  // The reading position once the node was read (after a call's ")"), or where an error was found.
  std::int32_t Position = 0;
  std::int32_t FirstArgument = 0;  // into the statement's argument list
  mutable ScriptNodeHandler Handler = nullptr;
  // The first two arguments when they are read in place: a number, or a variable's index.
  mutable std::int32_t First = 0, Second = 0;
  // Set once the statement is read: the argument nodes, and a script call's name.
  const ScriptNode* const* Children = nullptr;
  const std::string* Name = nullptr;
  // Found on the first run: a text's handle (for one generation of the text table), a script
  // call's label (for one callee script).
  mutable std::int32_t CachedHandle = 0;
  mutable std::uint32_t CachedGeneration = 0;
  mutable std::uint64_t CachedScript = 0;  // the callee script's serial
  mutable const Q7ScriptLabel* CachedLabel = nullptr;
};

struct ScriptStatement {
  std::vector<ScriptNode> Nodes;
  std::vector<std::int32_t> Arguments;      // node indices, each call's arguments in a row
  std::vector<std::string> Names;           // names of script calls
  std::vector<const ScriptNode*> Children;  // the argument list as nodes
  std::int32_t Root = 0;
  const ScriptNode* RootNode = nullptr;
  std::int32_t ExpressionEnd = 0;      // where a statement that needs no ';' ends
  std::int32_t Next = -1;              // after its ';'; -1 when the ';' is missing
  std::int32_t SemicolonPosition = 0;  // where the ';' was looked for
};

// Reads the statement at a position of a script text (comments already removed).
void CompileStatement(std::string_view text, int position, ScriptStatement& statement);

bool IsScriptIdentifierCharacter(char c);
