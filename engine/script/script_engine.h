// script_engine.h -- Q7ScriptEngine: the scenario script with its timeline and the round's
// global variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/script/script_calls.h"

class DigestWriter;

inline constexpr int ScriptGlobalCount = 10;

class Q7ScriptEngine : public ObjectScriptCalls {
 public:
  std::string ScenarioScript;
  std::int32_t Go = 0;
  std::int32_t Counter = 0;
  std::int32_t Globals[ScriptGlobalCount] = {};

  void Load(std::string_view text) { ScenarioScript = text; }
  // Calls a function of the scenario script; a name beginning with '~' may be missing. Until the
  // interpreter arrives, no call runs and every result is 0.
  std::int32_t CallScenario(std::string_view name);
  bool HasScenarioFunction(std::string_view name) const;
  // Until the interpreter arrives, no object's function runs and every result is 0.
  std::int32_t CallObject(Q7Object& object, std::string_view function,
                          std::span<const std::int32_t> parameters) override;
  // The timed scripts of one frame.
  void Execute(int tick10);
  void Clear();
  void AddToDigest(DigestWriter& digest) const;
};
