// action_fixture.h -- the object round with granite for bridges, creatures with four vertices and
// action maps written as text, and frames run with the round's counters going on.
#pragma once

#include <string>

#include "engine/objects/action.h"
#include "engine/objects/object_constants.h"
#include "tests/objects/object_fixture.h"

namespace objecttest {

inline constexpr int Granite = Water + 1;   // appended after the fixture's four materials
inline constexpr std::int32_t One = 65536;  // a pixel per frame in 16.16

// One "[Action]" section; `more` holds further "Key=Value" lines.
inline std::string ActionText(const char* name, const char* procedure, const std::string& more = {}) {
  return std::string("[Action]\nName=") + name + "\nProcedure=" + procedure + "\nDirections=2\n" + more;
}

// The actions the engine starts by name, as a creature has them.
inline std::string StandardActions() {
  return ActionText("Walk", "WALK", "Length=8\nDelay=15\nNextAction=Walk\n") +
         ActionText("Jump", "FLIGHT", "Length=4\nDelay=3\nNextAction=Hold\n") +
         ActionText("Dive", "FLIGHT", "Length=4\nDelay=3\nNextAction=Hold\n") +
         ActionText("Tumble", "FLIGHT", "Length=4\nDelay=3\nNextAction=Tumble\nObjectDisabled=1\n") +
         ActionText("KneelDown", "KNEEL", "Length=4\nDelay=1\nNextAction=Walk\n") +
         ActionText("KneelUp", "KNEEL", "Length=4\nDelay=1\nNextAction=Walk\n") +
         ActionText("FlatUp", "KNEEL", "Length=4\nDelay=2\nNextAction=Walk\nObjectDisabled=1\n") +
         ActionText("Scale", "SCALE", "Length=8\nDelay=20\nNextAction=Scale\n") +
         ActionText("Hangle", "HANGLE", "Length=8\nDelay=20\nNextAction=Hangle\n") +
         ActionText("Dig", "DIG", "Length=8\nDelay=30\nNextAction=Dig\n") +
         ActionText("Swim", "SWIM", "Length=8\nDelay=20\nNextAction=Swim\n") +
         ActionText("Bridge", "BRIDGE", "Length=8\nDelay=5\nNextAction=Bridge\n");
}

class ActionRound : public ObjectRound {
 protected:
  void SetUp() override {
    ObjectRound::SetUp();
    AddMaterial("Name=Granite\nDensity=100\n");
  }

  // A 10 × 10 creature whose vertices sit one pixel outside the middle of each side: standing on
  // the earth its position is 6 rows above it. Walks at 1.4 pixels a frame, scales at 1.0.
  Q7Def& DefineCreature(const char* id, const std::string& actions = StandardActions(),
                        const std::string& script = {}) {
    Q7Def& creature = Define(id, script);
    Q7DefCore& core = creature.Core;
    core.Category = Q7D_Living;
    const struct {
      int X, Y, Side;
    } vertices[] = {{0, 5, CNAT_Bottom}, {0, -5, CNAT_Top}, {-5, 0, CNAT_Left}, {5, 0, CNAT_Right}};
    core.Vertices = 0;
    for (const auto& [x, y, side] : vertices) {
      core.VertexX[core.Vertices] = x;
      core.VertexY[core.Vertices] = y;
      core.VertexCNAT[core.Vertices] = side;
      core.VertexFriction[core.Vertices++] = 50;
    }
    Q7PhysicalInfo& physical = core.Physical;
    physical.Walk = physical.Scale = physical.Hangle = physical.Dig = physical.Swim = physical.Throw = 50000;
    physical.Jump = 40000;
    EXPECT_TRUE(creature.ActionMap.CompileText(actions));
    return creature;
  }
  // A creature at exactly (x, y) in an action of its map, facing `dir`.
  Q7Object& PlaceActing(const char* id, int x, int y, const char* action, int dir = DIR_Right, int comDir = COMD_None) {
    Q7Object& object = Place(id, x, y);
    object.FixX = x * One;
    object.FixY = y * One;
    EXPECT_TRUE(SetActionByName(Parts(), object, action)) << action;
    object.Action.Dir = dir;
    object.Action.ComDir = comDir;
    object.Mobile = 1;
    return object;
  }
  void Fill(int x, int y, int width, int height, int material) {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column)
        Round->Landscape.SetPix(column, row, material < 0 ? 104 : Pix(material));
  }
  int MaterialAt(int x, int y) const { return Round->Landscape.GetMat(x, y); }
  // Whole frames of the object list, the counters going on as the round's do.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Q7Game& round = *Round;
      ++round.FrameCounter;
      const auto advance = [](int& counter, int period) { counter = (counter + 1) % period; };
      advance(round.Tick2, 2);
      advance(round.Tick3, 3);
      advance(round.Tick5, 5);
      advance(round.Tick10, 10);
      advance(round.Tick35, 35);
      advance(round.Tick255, 255);
      Round->Objects.Execute(round.Tick35, round.Tick255);
    }
  }
  // Only the action's part of frames, without movement.
  void ActFrames(Q7Object& object, int frames) {
    for (int i = 0; i < frames && object.Status == 1; ++i) ExecAction(Parts(), object);
  }
  static std::string ActionOf(const Q7Object& object) { return object.Action.Name; }
};

}  // namespace objecttest
