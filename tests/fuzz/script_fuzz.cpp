// script_fuzz.cpp -- the fuzz entry point for reading and running scripts. Each input is the
// scenario script of the process's round and, at the same time, the script of a definition with
// one object, so calls from the scenario into an object (and their access words) are reached too.
// Every input runs "Initialize", each of its labels with a fixed set of parameters (in the scenario
// script and in the object), a few steps of the timeline, and "Initialize" once more after the
// table of texts was emptied under it. A lowered statement budget keeps endless loops short.
//
// Built into the libFuzzer program script_fuzz with clang, and with any compiler into the replay
// test that runs the seed scripts (replay_main.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "engine/script/script_values.h"

namespace {

// Statements one chain may run: a recursion reaches the depth limit well within it, and an endless
// loop, which mutations make often, ends soon (most of an input's time goes to running out of it).
constexpr long long StatementBudget = 5000;
// Labels called per input: a text of nothing but labels would otherwise run thousands of chains.
constexpr std::size_t ScenarioCallLimit = 24;
constexpr std::size_t ObjectCallLimit = 8;
constexpr int TimelineSteps = 5;

const Q7ID FuzzId = IdFromText("FUZZ");
// The number the one object gets, made first in an emptied list.
constexpr ObjectNumber FuzzObject = 1;

// Made once: the definition whose script each input becomes.
struct Fixture {
  Q7Def* Definition = nullptr;

  Fixture() {
    auto definition = std::make_unique<Q7Def>();
    definition->Core.id = FuzzId;
    definition->Name = "Fuzz";
    Definition = definition.get();
    Game.Definitions.Add(std::move(definition), Overload::Allow);
    // To see what an input does (writing seeds, reading a finding): its messages on stderr.
    if (std::getenv("SCRIPT_FUZZ_ECHO"))
      SetLogEcho([](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Q7ScriptEngine& script = Game.Script;
  script.Clear();
  script.StatementBudget = StatementBudget;
  Game.Generator.InitRandom(1);  // every input draws the same numbers, whatever ran before it
  script.Load(text);
  fixture.Definition->Script = std::string(text);
  // Every input starts with its one object made anew (which runs its "Initialize"), so the objects
  // inputs create do not pile up. Its own calls may remove it: it stays in the list, removed.
  Game.Objects.Clear();
  Game.Objects.Create(FuzzId, NoOwner, 10, 20, 0);
  Q7Object& object = *Game.Objects.Find(FuzzObject);

  // Zero, the extremes, the object, a text (the first quote used), a forged object and an ID.
  const std::int32_t parameters[ScriptParameterCount] = {
      0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
      ObjectHandle(FuzzObject), TextHandle(0), ObjectHandle(FuzzObject + 4), static_cast<std::int32_t>(FuzzId), 7};

  script.CallScenario("Initialize", parameters);
  // Names are copied: a call must not be able to pull the list from under the loop.
  std::vector<std::string> names;
  for (const Q7ScriptLabel& label : script.ScenarioScript.Labels()) names.push_back(label.Name);
  for (std::size_t i = 0; i < names.size() && i < ScenarioCallLimit; ++i) script.CallScenario(names[i], parameters);
  for (std::size_t i = 0; i < names.size() && i < ObjectCallLimit; ++i) script.CallObject(object, names[i], parameters);
  for (int step = 0; step < TimelineSteps; ++step) {
    script.Go = 1;
    script.Execute(0);
  }
  // Handles cached in compiled statements and kept in globals outlive the table they came from.
  script.Texts.Clear();
  script.CallScenario("Initialize", parameters);

  // The log keeps lines until its buffer is full and then drops them: emptied, it takes every
  // input's messages, so their formatting and storing run for each.
  ClearLog();
  return 0;
}
