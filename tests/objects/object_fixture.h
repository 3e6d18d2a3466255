// object_fixture.h -- a round of the test's own for the object operations: four materials, a
// landscape of sky with earth at the bottom and a pond at the right, definitions made in the test
// with their scripts, and the log lines the scripts write.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/game/game.h"
#include "engine/script/script_values.h"

namespace objecttest {

// The material table in this order, so the indices are fixed.
enum Mat { Vehicle, Tunnel, Earth, Water };
inline constexpr int LandWidth = 200, LandHeight = 100;
inline constexpr int EarthTop = 80;                  // earth from this row down
inline constexpr int PondLeft = 150, PondTop = 60;   // water from here to the right edge and the earth

constexpr std::uint8_t Pix(int material) { return static_cast<std::uint8_t>(0x80 + 3 * material + 1); }

class ObjectRound : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    SetLogEcho([this](std::string_view text) { Lines.emplace_back(text); });
    for (const char* text : {"Name=Vehicle\nDensity=100\n", "Name=Tunnel\nDensity=0\n", "Name=Earth\nDensity=50\n",
                              "Name=Water\nDensity=25\n"}) {
      Q7MaterialEntry entry;
      entry.Core.Compile(std::string("[Material]\n") + text);
      Round->Materials.Materials.push_back(entry);
    }
    Round->Materials.ResolveNames();
    ASSERT_TRUE(Round->Materials.Check());
    Q7Landscape& land = Round->Landscape;
    land.Width = land.Surface.Width = LandWidth;
    land.Height = land.Surface.Height = LandHeight;
    land.Surface.Pixels.assign(static_cast<std::size_t>(LandWidth) * LandHeight, 104);
    for (int y = PondTop; y < LandHeight; ++y)
      for (int x = 0; x < LandWidth; ++x)
        if (y >= EarthTop || x >= PondLeft) land.SetPix(x, y, Pix(y >= EarthTop ? Earth : Water));
  }
  void TearDown() override { SetLogEcho({}); }

  // A material after the four above (its index the next one), from the text of its material file.
  void AddMaterial(const std::string& text) {
    Q7MaterialEntry entry;
    entry.Core.Compile("[Material]\n" + text);
    Round->Materials.Materials.push_back(entry);
    Round->Materials.ResolveNames();
    ASSERT_TRUE(Round->Materials.Check());
  }

  // A definition of the test's own: 10 × 10 around its position, mass 10; the test changes the rest.
  Q7Def& Define(const char* id, const std::string& script = {}) {
    auto definition = std::make_unique<Q7Def>();
    Q7Def& made = *definition;
    made.Core.id = IdFromText(id);
    made.Core.Width = made.Core.Height = 10;
    made.Core.Offset[0] = made.Core.Offset[1] = -5;
    made.Core.Mass = 10;
    made.Name = id;
    made.Script = script;
    Round->Definitions.Add(std::move(definition), Overload::Allow);
    Round->Script.ForgetDefinitionScripts();
    return made;
  }
  // An object made as the game makes it: grown from nothing at (x, y), its bottom edge there.
  Q7Object& Make(const char* id, int x = 20, int y = 50, int con = FullCompletion, int owner = NoOwner) {
    Q7Object* const made = Round->Objects.Create(IdFromText(id), owner, x, y, 0, 0, 0, 0, con);
    EXPECT_NE(made, nullptr) << id;
    return *made;
  }
  // An object whose position is exactly (x, y).
  Q7Object& Place(const char* id, int x, int y, int owner = NoOwner) {
    Q7Object& object = Make(id, x, y, FullCompletion, owner);
    object.X = x;
    object.Y = y;
    return object;
  }
  static std::int32_t Handle(const Q7Object& object) { return ObjectHandle(object.Number); }
  Q7Object* ObjectOf(std::int32_t handle) const { return Round->Objects.Find(ObjectNumberOf(handle)); }
  std::int32_t Text(std::string_view text) { return Round->Script.MadeText(text); }
  // The value of an expression of the scenario script, Par(0) … Par(9) being the parameters.
  std::int32_t Eval(const std::string& expression, std::vector<std::int32_t> parameters = {}) {
    Round->Script.Load("Eval:\n  return(" + expression + ");\n");
    return Round->Script.CallScenario("Eval", parameters);
  }
  std::int32_t CallIn(Q7Object& object, std::string_view function, std::vector<std::int32_t> parameters = {}) {
    return Round->Script.CallObject(object, function, parameters);
  }
  Q7RoundParts& Parts() { return Round->Parts; }

  std::unique_ptr<Q7Game> Round = std::make_unique<Q7Game>();
  std::vector<std::string> Lines;
};

}  // namespace objecttest
