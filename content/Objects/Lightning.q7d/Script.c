/* Lightning: a zigzag line from the sky down to the ground, one step longer each frame. Where it
   strikes it sets things on fire and hurts creatures. Its points are landscape positions. */

/* Start (x, y), horizontal step and its random range, vertical step and its random range. */
protected Activate:
  SetLocal(0, Par(0));
  SetLocal(1, Par(1));
  SetLocal(2, Par(2));
  SetLocal(3, Par(3));
  SetLocal(4, Par(4));
  SetLocal(5, Par(5));
  AddVertex(Par(0), Par(1));
  SetAction("Advance");
  Sound("Thunder");
  return(1);

protected Grow:
  SetLocal(0, BoundBy(Sum(Local(0), Local(2), Random(Local(3))), 0, Sub(LandscapeWidth(), 1)));
  SetLocal(1, Sum(Local(1), Local(4), Random(Local(5))));
  AddVertex(Local(0), Local(1));
  if (GBackSemiSolid(Sub(Local(0), GetX()), Sub(Local(1), GetY()))) return(Strike());
  if (GreaterThan(Local(1), LandscapeHeight())) return(Strike());
  if (GreaterThan(GetVertexNum(), 28)) return(Strike());
  return(1);

/* 128: inflammable objects; the flash is a small explosion picture. */
private Strike:
  SetAction("Strike");
  SetVar(0, FindObject(0, Sub(Sub(Local(0), GetX()), 10), Sub(Sub(Local(1), GetY()), 20), 20, 24, 128, 0, 0, NoContainer()));
  if (Var(0)) Incinerate(Var(0));
  SetVar(0, FindObject(0, Sub(Sub(Local(0), GetX()), 10), Sub(Sub(Local(1), GetY()), 20), 20, 24, OCF_Living(), 0, 0, NoContainer()));
  if (Var(0)) DoEnergy(-15, Var(0));
  SetVar(1, CreateConstruction(FXB1, Sub(Local(0), GetX()), Sub(Local(1), GetY()), -1, 30, 0));
  if (Var(1)) ObjectCall(Var(1), "Activate");
  return(1);

protected Vanish:
  RemoveObject();
  return(1);
