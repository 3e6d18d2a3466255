// script_bench.cpp -- the script interpreter against Lua 5.4, side by side in one run: Fib(25)
// written recursively in both languages, and a loop of one million SetVar(0,Sum(Var(0),1)) against
// the same loop in Lua; and how many simple statements a second our interpreter runs. Prints each
// side's time, the ratio ours / Lua and the statements a second, with the targets.
//
//   script_bench [--runs N] [--only fib|loop|run] [--no-lua]
//
// Both sides are timed by the processor time of their own process, so neither counts time the
// other programs on the machine took: ours around the calls, Lua's with os.clock() inside the Lua
// program (so its start-up and its reading of the program are left out, as our reading of the
// script is: a first, untimed call compiles the statements). Each figure is the least of --runs
// runs (7 by default), ours and Lua's alternating within each run. Each side checks the result, so
// a figure is only printed for a program that computed. --only times one of our programs alone
// (for a profiler); --no-lua leaves Lua out.
//
// Statements are counted the way the interpreter counts them against a chain's budget: every
// statement run or skipped, a `while` or `if` line being one. The count of each program is worked
// out from its text and checked against the interpreter itself: the program must finish with
// exactly that budget and must not with one statement less.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/log/log.h"
#include "engine/game/game.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int FibArgument = 25;
constexpr std::int32_t FibResult = 75025;
constexpr std::int32_t LoopCount = 1'000'000;
constexpr int StraightLength = 1000;  // statements of the straight run
constexpr int StraightCalls = 2000;   // calls of it timed together

constexpr double RatioTarget = 3.0;
constexpr double StatementsPerSecondTarget = 10e6;

// Statements Fib(n) runs: a call below 2 runs its `if` and its `return`; any other runs its `if`,
// skips the `return` the `if` governs and runs the last `return`.
long long FibStatements(int n) {
  long long below = 2, current = 2;  // Fib(0), Fib(1)
  for (int i = 2; i <= n; ++i) {
    const long long next = 3 + current + below;
    below = current;
    current = next;
  }
  return current;
}

std::string ScenarioScript() {
  std::string text =
      "Fib:\n"
      "  if (LessThan(Par(0), 2)) return(Par(0));\n"
      "  return(Sum(Fib(Sub(Par(0),1)), Fib(Sub(Par(0),2))));\n"
      "\n"
      "Loop:\n"
      "  while(LessThan(Var(0)," + std::to_string(LoopCount) + ")) SetVar(0,Sum(Var(0),1));\n"
      "  return(Var(0));\n"
      "\n"
      "Straight:\n";
  for (int i = 0; i < StraightLength; ++i) text += "  SetVar(1,Sum(Var(1),1));\n";
  text += "  return(Var(1));\n";
  return text;
}

// The Lua side: `lua5.4 script_bench.lua NAME` runs one program once and prints its processor time
// in seconds and its result.
const char* const LuaPrograms = R"(
local function fib(n) if n < 2 then return n end return fib(n-1) + fib(n-2) end

local programs = {
  fib = function() return fib(25) end,
  -- Var(0) is a slot of the call's variable array read and written through a function; a table
  -- slot is Lua's nearest match.
  slot = function()
    local var = {0}
    while var[1] < 1000000 do var[1] = var[1] + 1 end
    return var[1]
  end,
  -- A local lives in a register of Lua's machine, which our language has nothing like.
  ["local"] = function()
    local v = 0
    while v < 1000000 do v = v + 1 end
    return v
  end,
}

local program = programs[arg[1]]
local start = os.clock()
local result = program()
local seconds = os.clock() - start
print(string.format("%.9f %d", seconds, result))
)";

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "script_bench: %s\n", what.c_str());
  std::exit(1);
}

// Runs `lua5.4 FILE NAME` and reads the time and result it prints; false when lua5.4 cannot run.
bool RunLua(const std::string& file, const char* name, std::int32_t expected, double& seconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) Fail("cannot make a pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execlp("lua5.4", "lua5.4", file.c_str(), name, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) Fail("lua5.4 did not end normally");
  if (WEXITSTATUS(status) == 127) return false;
  long long result = 0;
  if (WEXITSTATUS(status) != 0 || std::sscanf(output.c_str(), "%lf %lld", &seconds, &result) != 2)
    Fail(std::string("lua5.4 failed on ") + name + ": " + output);
  if (result != expected) Fail(std::string("Lua's ") + name + " gave " + std::to_string(result));
  return true;
}

struct Program {
  const char* What;
  const char* Option;  // for --only; null for a row --only never picks
  const char* Function;
  std::vector<std::int32_t> Parameters;
  std::int32_t Expected;
  long long Statements;  // of one call
  int Calls;             // timed together
  const char* Lua;       // the Lua program it is measured against, null for none
  bool RatioTarget;      // the ratio to Lua has a target (else it is shown for comparison)
  bool Simple;           // a run of simple statements: the statements a second have a target
  double Ours = std::numeric_limits<double>::max();
  double Reference = std::numeric_limits<double>::max();
};

class ScriptSide {
 public:
  ScriptSide() : Round(std::make_unique<Q7Game>()) { Round->Script.Load(ScenarioScript()); }

  std::int32_t Call(const Program& program) {
    return Round->Script.CallScenario(program.Function, std::span<const std::int32_t>(program.Parameters));
  }

  // The statement count worked out for a program is the interpreter's: one statement less and it
  // stops. This first call also compiles the program's statements, outside every timing.
  void CheckCount(const Program& program) {
    const long long budget = Round->Script.StatementBudget;
    ClearLog();
    Round->Script.StatementBudget = program.Statements;
    const std::int32_t enough = Call(program);
    Round->Script.StatementBudget = program.Statements - 1;
    const std::int32_t tooFew = Call(program);
    Round->Script.StatementBudget = budget;
    if (enough != program.Expected)
      Fail(std::string(program.What) + " gave " + std::to_string(enough) + " with a budget of " +
           std::to_string(program.Statements) + " statements: " + LogBufferText());
    if (tooFew != 0 || LogBufferText().find("Too many statements") == std::string::npos)
      Fail(std::string(program.What) + " did not run out of " + std::to_string(program.Statements - 1) + " statements");
    ClearLog();
  }

  double Time(const Program& program) {
    const double start = ProcessSeconds();
    std::int32_t result = program.Expected;
    for (int i = 0; i < program.Calls && result == program.Expected; ++i) result = Call(program);
    const double seconds = ProcessSeconds() - start;
    if (result != program.Expected) Fail(std::string(program.What) + " gave " + std::to_string(result));
    if (!LogBufferText().empty()) Fail(std::string(program.What) + " logged: " + LogBufferText());
    return seconds;
  }

 private:
  std::unique_ptr<Q7Game> Round;
};

void PrintFigure(const Program& program, bool withLua) {
  const double statementsPerSecond =
      static_cast<double>(program.Statements) * program.Calls / program.Ours;
  std::printf("%-48s %9.3f", program.What, program.Ours * 1e3);
  if (withLua && program.Lua) {
    const double ratio = program.Ours / program.Reference;
    std::printf(" %9.3f %7.2f %-4s", program.Reference * 1e3, ratio,
                !program.RatioTarget ? "" : ratio <= RatioTarget ? "PASS" : "MISS");
  } else {
    std::printf(" %9s %7s %4s", "", "", "");
  }
  std::printf(" %12lld %8.1f M", program.Statements * program.Calls, statementsPerSecond / 1e6);
  if (program.Simple) std::printf(" %s", statementsPerSecond >= StatementsPerSecondTarget ? "PASS" : "MISS");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  std::string only;
  bool withLua = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--no-lua") {
      withLua = false;
    } else {
      std::fprintf(stderr, "usage: script_bench [--runs N] [--only fib|loop|run] [--no-lua]\n");
      return 2;
    }
  }

  const std::string fibWhat = "Fib(" + std::to_string(FibArgument) + "), recursive";
  const std::string straightWhat = std::to_string(StraightLength) + " statements in a row, " +
                                   std::to_string(StraightCalls) + " calls";
  std::vector<Program> programs = {
      {fibWhat.c_str(), "fib", "Fib", {FibArgument}, FibResult, FibStatements(FibArgument), 1, "fib", true, false},
      {"while loop of 1000000 SetVar (Lua: a table slot)", "loop", "Loop", {}, LoopCount, 2LL * LoopCount + 3, 1,
       "slot", true, true},
      // The loop once more, against Lua's fastest form of it.
      {"  the same loop (Lua: a local variable)", nullptr, "Loop", {}, LoopCount, 2LL * LoopCount + 3, 1, "local",
       false, true},
      {straightWhat.c_str(), "run", "Straight", {}, StraightLength, StraightLength + 1, StraightCalls, nullptr,
       false, true},
  };
  if (!only.empty()) {
    std::erase_if(programs, [&](const Program& program) { return !program.Option || only != program.Option; });
    if (programs.empty()) Fail("no program " + only);
    withLua = false;
  }

  TempFolder folder;
  const std::string luaFile = folder / "script_bench.lua";
  if (!(std::ofstream(luaFile) << LuaPrograms)) Fail("cannot write " + luaFile);

  ScriptSide ours;
  for (const Program& program : programs) ours.CheckCount(program);
  for (int run = 0; run < runs; ++run) {
    for (Program& program : programs) {
      program.Ours = std::min(program.Ours, ours.Time(program));
      if (!withLua || !program.Lua) continue;
      double seconds = 0;
      if (!RunLua(luaFile, program.Lua, program.Expected, seconds)) {
        std::fprintf(stderr, "script_bench: lua5.4 cannot run (Debian package lua5.4): Lua is left out\n");
        withLua = false;
        continue;
      }
      program.Reference = std::min(program.Reference, seconds);
    }
  }

  std::printf("script_bench: least of %d runs, processor time (Lua's taken inside it with os.clock())\n\n", runs);
  std::printf("%-48s %9s %9s %7s %4s %12s %10s\n", "", "ours ms", "Lua ms", "ratio", "", "statements", "per second");
  for (const Program& program : programs) PrintFigure(program, withLua);
  std::printf("\ntargets: ratio <= %.0f against Lua's table slot and Fib; >= %.0f M simple statements a second\n",
              RatioTarget, StatementsPerSecondTarget / 1e6);
  return 0;
}
