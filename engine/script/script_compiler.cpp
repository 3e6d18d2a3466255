// script_compiler.cpp -- reading a statement into its tree.
#include "engine/script/script_compiler.h"

#include <cstddef>

#include "common/core/id.h"
#include "engine/script/script_functions.h"

const char* ScriptErrorText(ScriptError error) {
  switch (error) {
    case ScriptError::IdentifierExpected:
      return "Identifier expected";
    case ScriptError::ParenthesisExpected:
      return "'(' expected";
    case ScriptError::CommaExpected:
      return "',' expected";
    case ScriptError::TooManyParameters:
      return "Too many parameters";
    case ScriptError::SemicolonExpected:
      return "';' expected";
    case ScriptError::NestedTooDeeply:
      return "Expression nested too deeply";
  }
  // Reached only for a value outside the enum's named cases.
  return "";
}

// Signs and '~' count as identifier characters, so "-12", "+5" and "~Hit" are each read as one
// run. ReadNumber then decides which runs are numbers.
bool IsScriptIdentifierCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '_' || c == '~';
}

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An optional sign followed by digits only; the value wraps to 32 bits like all arithmetic.
bool ReadNumber(std::string_view run, std::int32_t& value) {
  // at skips a single leading sign. A run that is only a sign, or is empty, is not a number.
  std::size_t at = 0;
  const bool negative = !run.empty() && run[0] == '-';
  if (!run.empty() && (run[0] == '-' || run[0] == '+')) at = 1;
  if (at == run.size()) return false;
  // Unsigned arithmetic wraps without undefined behaviour. For example, "4294967297" gives 1, and
  // "-12" gives 0u − 12, which is −12 once it is cast back.
  std::uint32_t magnitude = 0;
  for (; at < run.size(); ++at) {
    if (run[at] < '0' || run[at] > '9') return false;
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(run[at] - '0');
  }
  value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

// Exactly four characters from A–Z, 0–9 and '_'. Because ReadNumber is tried first, "1234" is
// still read as a number.
bool IsIdText(std::string_view run) {
  if (run.size() != 4) return false;
  for (const char c : run)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Reads one expression from position At onward, appending its nodes to Out. Once Failed is set,
// every level stops reading and returns the nodes it has.
class Compiler {
 public:
  Compiler(std::string_view text, int position, ScriptStatement& statement)
      : Text(text), At(static_cast<std::size_t>(position)), Out(statement) {}

  void Statement() {
    // ExpressionEnd is taken before white space is skipped; Run resumes there for statements that
    // need no ';'.
    Out.Root = Expression(0);
    Out.ExpressionEnd = static_cast<std::int32_t>(At);
    // After a reading error, Next and SemicolonPosition are not written, so a fresh statement
    // keeps Next at −1.
    if (Failed) return;
    SkipWhiteSpace();
    Out.SemicolonPosition = static_cast<std::int32_t>(At);
    // When there is no ';', Next stays −1 and Run reports SemicolonExpected at SemicolonPosition.
    if (At < Text.size() && Text[At] == ';') Out.Next = static_cast<std::int32_t>(At + 1);
  }

 private:
  void SkipWhiteSpace() {
    while (At < Text.size() && IsWhiteSpace(Text[At])) ++At;
  }
  bool Next(char c) const { return At < Text.size() && Text[At] == c; }

  // An index is returned rather than a pointer, because later push_backs may move the vector.
  // Position records At at the moment of adding, so a call node's position comes after its ')'.
  std::int32_t Add(ScriptNodeKind kind, std::int32_t value) {
    ScriptNode node;
    node.Kind = kind;
    node.Value = value;
    node.Position = static_cast<std::int32_t>(At);
    Out.Nodes.push_back(node);
    return static_cast<std::int32_t>(Out.Nodes.size() - 1);
  }
  std::int32_t Error(ScriptError error) {
    Failed = true;
    // The error node becomes an argument like any other, so the arguments before it still run
    // first. Safe is set to false because evaluating it ends the call with a message.
    const std::int32_t node = Add(ScriptNodeKind::Error, static_cast<std::int32_t>(error));
    Out.Nodes[static_cast<std::size_t>(node)].Op = ScriptOp::Error;
    Out.Nodes[static_cast<std::size_t>(node)].Safe = false;
    return node;
  }

  std::int32_t Expression(int depth) {
    SkipWhiteSpace();
    if (Next('"')) {
      const std::int32_t quote = static_cast<std::int32_t>(At);
      // An unterminated quote consumes the rest of the text. Value keeps the position of the
      // opening quote, which is where the text's characters are found.
      const std::size_t close = Text.find('"', At + 1);
      At = close == std::string_view::npos ? Text.size() : close + 1;
      const std::int32_t node = Add(ScriptNodeKind::Text, quote);
      Out.Nodes[static_cast<std::size_t>(node)].Op = ScriptOp::Text;
      return node;
    }
    const std::size_t start = At;
    while (At < Text.size() && At - start < ScriptIdentifierLimit && IsScriptIdentifierCharacter(Text[At])) ++At;
    const std::string_view run = Text.substr(start, At - start);
    // This happens for example at the end of the text, or at a ')' or ',' where an argument was
    // expected.
    if (run.empty()) return Error(ScriptError::IdentifierExpected);
    std::int32_t value = 0;
    if (ReadNumber(run, value)) return Add(ScriptNodeKind::Number, value);
    if (IsIdText(run)) return Add(ScriptNodeKind::Number, static_cast<std::int32_t>(IdFromText(run)));
    // Any run that is neither a number nor an ID is taken as a function name and must be followed
    // by '('.
    return Call(run, depth);
  }

  std::int32_t Call(std::string_view name, int depth) {
    SkipWhiteSpace();
    if (!Next('(')) return Error(ScriptError::ParenthesisExpected);
    // The '(' is consumed before the depth test, so a NestedTooDeeply error is placed after it.
    ++At;
    if (depth >= ScriptNestingLimit) return Error(ScriptError::NestedTooDeeply);
    // One more than a call takes: a reading error after the last one.
    std::int32_t arguments[ScriptParameterCount + 1];
    int count = 0;
    SkipWhiteSpace();
    if (Next(')')) {
      ++At;
    } else {
      for (;;) {
        // Reached only after a comma that follows the tenth argument. For example, f(1,…,10,11)
        // gets an eleventh, erroneous argument here, while ten arguments followed by ')' pass.
        if (count == ScriptParameterCount) {
          arguments[count++] = Error(ScriptError::TooManyParameters);
          break;
        }
        arguments[count++] = Expression(depth + 1);
        // The failing argument, which is an error node or holds one, is already stored as the last
        // argument.
        if (Failed) break;
        SkipWhiteSpace();
        if (Next(')')) {
          ++At;
          break;
        }
        if (!Next(',')) {
          arguments[count++] = Error(ScriptError::CommaExpected);
          break;
        }
        ++At;
      }
    }
    return FinishCall(name, arguments, count);
  }

  std::int32_t FinishCall(std::string_view name, const std::int32_t* arguments, int count) {
    // A negative index means no engine function has this name. The call is then resolved at run
    // time as a script call, and its name is stored in Names with Value as its index there.
    const int engine = ScriptFunctionIndex(name);
    std::int32_t value = engine;
    if (engine < 0) {
      value = static_cast<std::int32_t>(Out.Names.size());
      Out.Names.emplace_back(name);
    }
    // No nodes are added after this point in FinishCall, so the reference taken on the next line
    // stays valid.
    const std::int32_t index = Add(engine < 0 ? ScriptNodeKind::ScriptCall : ScriptNodeKind::EngineCall, value);
    ScriptNode& node = Out.Nodes[static_cast<std::size_t>(index)];
    node.ArgumentCount = static_cast<std::uint8_t>(count);
    node.FirstArgument = static_cast<std::int32_t>(Out.Arguments.size());
    // Each call's argument indices are stored together in a row, beginning at FirstArgument.
    Out.Arguments.insert(Out.Arguments.end(), arguments, arguments + count);
    bool argumentsSafe = true;
    for (int i = 0; i < count; ++i)
      argumentsSafe = argumentsSafe && Out.Nodes[static_cast<std::size_t>(arguments[i])].Safe;
    node.Op = engine < 0 ? ScriptOp::ScriptCall : ScriptOp::EngineCall;
    // Script calls are never Safe. An engine call is Safe only if the function is plain and every
    // argument is Safe.
    node.Safe = engine >= 0 && argumentsSafe && ScriptFunctionIsPlain(engine);
    if (engine >= 0) Specialise(node, name, arguments, count);
    return index;
  }

  // The commonest calls of the language get an operation of their own.
  void Specialise(ScriptNode& node, std::string_view name, const std::int32_t* arguments, int count) {
    // Called only once a special's count matches, and each count is at least 1, so arguments[0]
    // exists. A literal 0–9 qualifies: Var(3) gets Index 3, while Var(Par(0)) or Var(12) keep the
    // general EngineCall.
    const auto constantIndex = [&]() -> int {
      const ScriptNode& first = Out.Nodes[static_cast<std::size_t>(arguments[0])];
      return first.Kind == ScriptNodeKind::Number && first.Value >= 0 && first.Value < ScriptParameterCount
                 ? first.Value
                 : -1;
    };
    struct Special {
      std::string_view Name;
      ScriptOp Op;
      int Count;
      bool NeedsIndex;
    };
    static constexpr Special specials[] = {
        {"Var", ScriptOp::Var, 1, true},
        {"Par", ScriptOp::Par, 1, true},
        {"SetVar", ScriptOp::SetVar, 2, true},
        {"AssignVar", ScriptOp::SetVar, 2, true},
        {"IncVar", ScriptOp::IncVar, 1, true},
        {"Sum", ScriptOp::Sum, 2, false},
        {"Sub", ScriptOp::Sub, 2, false},
        {"LessThan", ScriptOp::LessThan, 2, false},
        {"GreaterThan", ScriptOp::GreaterThan, 2, false},
        {"Equal", ScriptOp::Equal, 2, false},
        {"if", ScriptOp::If, 1, false},
        {"while", ScriptOp::While, 1, false},
        {"return", ScriptOp::Return, 1, false},
    };
    for (const Special& special : specials) {
      // Both the name and the argument count must match. For example, Sum with three arguments
      // stays a general call.
      if (special.Name != name || special.Count != count) continue;
      if (special.NeedsIndex) {
        const int index = constantIndex();
        if (index < 0) return;
        // A constant index lies in 0–9 and so fits the int8_t.
        node.Index = static_cast<std::int8_t>(index);
      }
      node.Op = special.Op;
      return;
    }
  }

  // The text that positions refer to. At is the reading position within it.
  std::string_view Text;
  std::size_t At;
  ScriptStatement& Out;
  bool Failed = false;
};

}  // namespace

void CompileStatement(std::string_view text, int position, ScriptStatement& statement) {
  Compiler(text, position, statement).Statement();
  // The lists are complete: nodes may now point into them.
  statement.Children.clear();
  // Children mirrors Arguments entry for entry, so each node's FirstArgument also indexes
  // Children.
  for (const std::int32_t argument : statement.Arguments)
    statement.Children.push_back(&statement.Nodes[static_cast<std::size_t>(argument)]);
  for (ScriptNode& node : statement.Nodes) {
    // Pointers are taken only now, because Nodes, Children and Names no longer grow. For a call
    // without arguments, the pointer may be one past the end, and it is never dereferenced because
    // ArgumentCount is 0.
    node.Children = statement.Children.data() + node.FirstArgument;
    if (node.Kind == ScriptNodeKind::ScriptCall) node.Name = &statement.Names[static_cast<std::size_t>(node.Value)];
  }
  statement.RootNode = &statement.Nodes[static_cast<std::size_t>(statement.Root)];
}
