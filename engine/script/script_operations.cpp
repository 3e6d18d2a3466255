// script_operations.cpp -- how each node of a compiled statement is evaluated. A node gets its
// handler the first time it runs: leaves return their value, the language's commonest calls are
// done in place with their first two arguments read the way their kind needs (a number, a
// variable, or anything else evaluated and checked), every other call goes through the function
// table or into a script. Results are those of the functions of the same names.
#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/script/script_engine.h"

namespace {

// IncVar, Sum and Sub add in unsigned arithmetic, which wraps modulo 2^32 without signed overflow.
// 2147483647 + 1 comes back as −2147483648.
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

// For picks a node's handler. The handlers read a node's arguments through one of four kinds
// chosen when the handler is picked.
struct ScriptOperations {
  using Engine = Q7ScriptEngine;
  using Call = Q7ScriptCall;
  using Node = ScriptNode;

  // How an argument is read; `Kept` is what the node keeps of it (a number or an index).
  struct Constant {
    // The number was copied into the node when the handler was picked, so the argument node is not
    // read again.
    static std::int32_t Read(Engine&, Call&, const Node&, std::int32_t kept) { return kept; }
    static constexpr bool MayStop = false;
  };
  struct Variable {
    static std::int32_t Read(Engine&, Call& call, const Node&, std::int32_t kept) { return call.Var[kept]; }
    static constexpr bool MayStop = false;
  };
  struct Parameter {
    static std::int32_t Read(Engine&, Call& call, const Node&, std::int32_t kept) { return call.Par[kept]; }
    static constexpr bool MayStop = false;
  };
  // The only kind that runs code, and so the only one after which the call may have stopped.
  struct Evaluated {
    static std::int32_t Read(Engine& engine, Call& call, const Node& argument, std::int32_t) {
      return engine.Evaluate(call, argument);
    }
    static constexpr bool MayStop = true;
  };
  using Kinds = std::tuple<Constant, Variable, Parameter, Evaluated>;
  // Four kinds, so a two-argument operation has 16 handlers.
  static constexpr std::size_t KindCount = std::tuple_size_v<Kinds>;

  // The kind of an argument, and what the node keeps of it.
  static std::size_t KindOf(const Node& argument, std::int32_t& kept) {
    // The returned indices must match the order of Kinds: Constant, Variable, Parameter,
    // Evaluated. For Evaluated, `kept` is left as it was.
    switch (argument.Op) {
      case ScriptOp::Number:
        kept = argument.Value;
        return 0;
      case ScriptOp::Var:
        kept = argument.Index;
        return 1;
      case ScriptOp::Par:
        kept = argument.Index;
        return 2;
      default:
        return 3;
    }
  }

  template <typename Kind>
  static bool Stopped(Engine& engine, const Call& call, const Node& argument) {
    // MayStop is a compile-time constant, so for numbers, variables and parameters the engine is
    // never asked.
    return Kind::MayStop && engine.Stopped(call, argument);
  }

  // Leaves.
  static std::int32_t Number(Engine&, Call&, const Node& node) { return node.Value; }
  static std::int32_t Text(Engine& engine, Call& call, const Node& node) {
    // The cached handle is used while the text store's generation is the one it was made in; after
    // any change the handle is looked up again.
    return node.CachedGeneration == engine.Texts.Generation() ? node.CachedHandle : engine.TextHandleOf(call, node);
  }
  static std::int32_t Error(Engine& engine, Call& call, const Node& node) {
    // The node's value holds the error code; the failure is reported at the node's position and
    // the result is 0.
    engine.Fail(call, node.Position, ScriptErrorText(static_cast<ScriptError>(node.Value)));
    return 0;
  }
  static std::int32_t Var(Engine&, Call& call, const Node& node) { return call.Var[node.Index]; }
  static std::int32_t Par(Engine&, Call& call, const Node& node) { return call.Par[node.Index]; }
  static std::int32_t IncVar(Engine&, Call& call, const Node& node) {
    return call.Var[node.Index] = static_cast<std::int32_t>(Bits(call.Var[node.Index]) + 1u);
  }
  static std::int32_t AnyCall(Engine& engine, Call& call, const Node& node) { return engine.EvaluateCall(call, node); }
  static std::int32_t ScriptCall(Engine& engine, Call& call, const Node& node) {
    return engine.EvaluateScriptCall(call, node);
  }

  // Calls of one argument.
  template <typename Kind>
  static std::int32_t SetVar(Engine& engine, Call& call, const Node& node) {
    // The value is argument 1 and the variable the node's index. If evaluating the value stopped
    // the call, the variable keeps its old value and the result is 0.
    const std::int32_t value = Kind::Read(engine, call, *node.Children[1], node.Second);
    if (Stopped<Kind>(engine, call, *node.Children[1])) return 0;
    return call.Var[node.Index] = value;
  }
  template <typename Kind>
  static std::int32_t Return(Engine& engine, Call& call, const Node& node) {
    // call.Return is set only when the value was read without stopping.
    const std::int32_t value = Kind::Read(engine, call, *node.Children[0], node.First);
    if (Stopped<Kind>(engine, call, *node.Children[0])) return 0;
    call.Return = true;
    return value;
  }
  // `if` and `while`: the next statement needs no ';' and runs only when the value is not 0;
  // after it, a `while` is read again.
  template <typename Kind, bool Loop>
  static std::int32_t Condition(Engine& engine, Call& call, const Node& node) {
    const std::int32_t value = Kind::Read(engine, call, *node.Children[0], node.First);
    if (Stopped<Kind>(engine, call, *node.Children[0])) return 0;
    // NoSemicolon is set whether the condition holds or not. Skip marks the following statement as
    // not run, and Loop asks for the `while` to be read again.
    call.NoSemicolon = true;
    if (value == 0) {
      call.Skip = true;
      return 0;
    }
    if (Loop) call.Loop = true;
    return 1;
  }

  // Calls of two arguments.
  struct Sum {
    static std::int32_t Apply(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(Bits(a) + Bits(b)); }
  };
  struct Sub {
    static std::int32_t Apply(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>(Bits(a) - Bits(b)); }
  };
  struct LessThan {
    static std::int32_t Apply(std::int32_t a, std::int32_t b) { return a < b ? 1 : 0; }
  };
  struct GreaterThan {
    static std::int32_t Apply(std::int32_t a, std::int32_t b) { return a > b ? 1 : 0; }
  };
  struct Equal {
    static std::int32_t Apply(std::int32_t a, std::int32_t b) { return a == b ? 1 : 0; }
  };
  template <typename Operation, typename First, typename Second>
  static std::int32_t Binary(Engine& engine, Call& call, const Node& node) {
    // The first argument is read and checked before the second, so evaluation runs left to right,
    // and a call stopped in the first argument never evaluates the second.
    const std::int32_t a = First::Read(engine, call, *node.Children[0], node.First);
    if (Stopped<First>(engine, call, *node.Children[0])) return 0;
    const std::int32_t b = Second::Read(engine, call, *node.Children[1], node.Second);
    if (Stopped<Second>(engine, call, *node.Children[1])) return 0;
    return Operation::Apply(a, b);
  }

  // Handler tables by argument kind.
  template <typename Operation, std::size_t... I>
  static constexpr std::array<ScriptNodeHandler, sizeof...(I)> BinaryTable(std::index_sequence<I...>) {
    return {
        &Binary<Operation, std::tuple_element_t<I / KindCount, Kinds>, std::tuple_element_t<I % KindCount, Kinds>>...};
  }
  template <typename Operation>
  static ScriptNodeHandler BinaryFor(const Node& node) {
    // One table per operation, built at compile time.
    static constexpr auto table = BinaryTable<Operation>(std::make_index_sequence<KindCount * KindCount>());
    // KindOf also stores the kept number or index into the node's First and Second, which the
    // chosen handler reads later.
    const std::size_t first = KindOf(*node.Children[0], node.First);
    return table[first * KindCount + KindOf(*node.Children[1], node.Second)];
  }
  template <template <typename> class Unary, std::size_t... I>
  static constexpr std::array<ScriptNodeHandler, sizeof...(I)> UnaryTable(std::index_sequence<I...>) {
    return {Unary<std::tuple_element_t<I, Kinds>>::Handle...};
  }
  template <template <typename> class Unary>
  static ScriptNodeHandler UnaryFor(const Node& argument, std::int32_t& kept) {
    static constexpr auto table = UnaryTable<Unary>(std::make_index_sequence<KindCount>());
    return table[KindOf(argument, kept)];
  }
  template <typename Kind>
  struct SetVarOf {
    // These wrappers let SetVar, Return and Condition, which differ in their template parameters,
    // be passed to UnaryFor as one template template parameter.
    static constexpr ScriptNodeHandler Handle = &SetVar<Kind>;
  };
  template <typename Kind>
  struct ReturnOf {
    static constexpr ScriptNodeHandler Handle = &Return<Kind>;
  };
  template <typename Kind>
  struct IfOf {
    static constexpr ScriptNodeHandler Handle = &Condition<Kind, false>;
  };
  template <typename Kind>
  struct WhileOf {
    static constexpr ScriptNodeHandler Handle = &Condition<Kind, true>;
  };

  static ScriptNodeHandler For(const Node& node) {
    switch (node.Op) {
      case ScriptOp::Number:
        return &Number;
      case ScriptOp::Text:
        return &Text;
      case ScriptOp::Error:
        return &Error;
      case ScriptOp::EngineCall:
        return &AnyCall;
      case ScriptOp::ScriptCall:
        return &ScriptCall;
      case ScriptOp::Var:
        return &Var;
      case ScriptOp::Par:
        return &Par;
      case ScriptOp::IncVar:
        return &IncVar;
      case ScriptOp::SetVar:
        // SetVar keeps its value's kind from child 1 in Second; Return, If and While keep child
        // 0's in First.
        return UnaryFor<SetVarOf>(*node.Children[1], node.Second);
      case ScriptOp::Return:
        return UnaryFor<ReturnOf>(*node.Children[0], node.First);
      case ScriptOp::If:
        return UnaryFor<IfOf>(*node.Children[0], node.First);
      case ScriptOp::While:
        return UnaryFor<WhileOf>(*node.Children[0], node.First);
      case ScriptOp::Sum:
        return BinaryFor<Sum>(node);
      case ScriptOp::Sub:
        return BinaryFor<Sub>(node);
      case ScriptOp::LessThan:
        return BinaryFor<LessThan>(node);
      case ScriptOp::GreaterThan:
        return BinaryFor<GreaterThan>(node);
      case ScriptOp::Equal:
        return BinaryFor<Equal>(node);
    }
    // Any operation not listed above goes through EvaluateCall like an engine call.
    return &AnyCall;
  }
};

ScriptNodeHandler ScriptNodeHandlerFor(const ScriptNode& node) { return ScriptOperations::For(node); }
