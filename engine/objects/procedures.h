// procedures.h -- the code behind each action: what walking, scaling, digging … do to the object's
// speeds, direction and clinging in one frame.
#pragma once

struct Q7Action;
struct Q7RoundParts;
class Q7Object;

struct ProcedureStep {
  int Phase = 1;      // how far the animation goes on this frame
  bool Done = false;  // the procedure started another action: the frame of this one ends
};

ProcedureStep RunProcedure(Q7RoundParts& round, Q7Object& object, const Q7Action& action);
