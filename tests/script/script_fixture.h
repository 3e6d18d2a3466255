// script_fixture.h -- a round of the test's own with definitions whose scripts the test writes,
// and the log lines the scripts produce.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "engine/script/script_values.h"

namespace scripttest {

class ScriptRound : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    SetLogEcho([this](std::string_view text) { Lines.emplace_back(text); });
  }
  void TearDown() override { SetLogEcho({}); }

  void AddDefinition(const char* id, const char* name, const std::string& script) {
    auto definition = std::make_unique<Q7Def>();
    definition->Core.id = IdFromText(id);
    definition->Name = name;
    definition->Script = script;
    Round->Definitions.Add(std::move(definition), Overload::Allow);
  }
  // A new object of a definition, as a script sees it.
  std::int32_t Create(const char* id) {
    Q7Object* const object = Round->Objects.Create(IdFromText(id), NoOwner, 10, 10, 0);
    return object ? ObjectHandle(object->Number) : 0;
  }
  Q7Object& ObjectOf(std::int32_t handle) { return *Round->Script.ObjectOf(handle); }
  std::int32_t CallObject(std::int32_t handle, std::string_view name, std::vector<std::int32_t> parameters = {}) {
    return Round->Script.CallObject(ObjectOf(handle), name, parameters);
  }
  std::int32_t Text(std::string_view text) { return Round->Script.MadeText(text); }

  std::unique_ptr<Q7Game> Round = std::make_unique<Q7Game>();
  std::vector<std::string> Lines;
};

}  // namespace scripttest
