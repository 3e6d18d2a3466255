// core_fuzz.cpp -- a fuzzing entry point for the core compiler: the input is compiled with every
// table into defaulted records (and read as a text and a binary action map), then written back and
// compiled once more. Built into the corpus replay test here; with clang it links as it stands
// against -fsanitize=fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/action_map.h"
#include "common/definition/def_core.h"
#include "common/scenario/scenario_core.h"
#include "common/textcore/text_core.h"

namespace {

template <typename Record>
void CompileAndWrite(const CoreRow* table, std::string_view text) {
  const Record defaults{};
  Record record{};
  CompileCore(table, text, &record);
  const std::string written = WriteCoreText(table, &record, &defaults);
  Record again{};
  CompileCore(table, written, &again);
  WriteCoreText(table, &again, &defaults);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CompileAndWrite<Q7ScenarioCore>(ScenarioCoreTable, text);
  CompileAndWrite<Q7DefCore>(DefCoreTable, text);
  CompileAndWrite<Q7PhysicalInfo>(PhysicalInfoTable, text);

  Q7ScenarioCore scenario;
  scenario.Compile(text);
  std::string list;
  scenario.GetDefinitionList(list);
  scenario.GetDifficulty(-1, nullptr);
  Q7DefCore core;
  core.Compile(text);

  Q7ActionMap map;
  map.CompileText(text);
  map.ReadBinary(std::vector<std::uint8_t>(data, data + size));
  return 0;
}
