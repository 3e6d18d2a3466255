// script_engine.cpp -- the script engine's place in the round.
#include "engine/script/script_engine.h"

#include "common/core/digest_writer.h"

std::int32_t Q7ScriptEngine::CallScenario(std::string_view) { return 0; }

bool Q7ScriptEngine::HasScenarioFunction(std::string_view name) const {
  if (!name.empty() && name.front() == '~') name.remove_prefix(1);
  return ScenarioScript.find(std::string(name) + ":") != std::string::npos;
}

std::int32_t Q7ScriptEngine::CallObject(Q7Object&, std::string_view, std::span<const std::int32_t>) { return 0; }

void Q7ScriptEngine::Execute(int) {}

void Q7ScriptEngine::Clear() { *this = Q7ScriptEngine(); }

void Q7ScriptEngine::AddToDigest(DigestWriter& digest) const {
  digest.Add(Go);
  digest.Add(Counter);
  for (const std::int32_t global : Globals) digest.Add(global);
}
