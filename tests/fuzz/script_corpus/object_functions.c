// Objects made, nested, searched, grown, split and removed with extreme arguments, from the
// scenario and from the object itself; the object removes itself at the end.
Initialize:
  SetVar(0, CreateObject(Par(8), Par(3), Par(4), Par(2)));
  SetVar(1, CreateContents(Par(8), Var(0)));
  SetVar(2, CreateConstruction(Par(8), 5, 5, 0, Par(4), 1));
  Enter(Var(0), Var(1));
  Enter(Var(1), Var(0));
  Enter(Par(5), Var(1));
  Exit(Var(1), Par(3), Par(4), -1, Par(4), Par(3), Par(4));
  Log("%d %d", FindObject(0, Par(3), Par(4), -1, -1, 0, 0, 0, 0, Par(5)), ObjectCount(0, Par(4), Par(4), Par(3), Par(3), -1, "Walk", Par(5), 124, 0));
  Log("%d", FindObject(Par(8), 0, 0, 0, 0, Par(3), 0, 0, Var(0), Par(7)));
  DoCon(Par(4), Var(2));
  DoCon(Par(3), Var(2));
  SetXDir(Par(3), Var(0));
  Log("%d %d %d", GetXDir(Var(0)), GetCon(Var(2)), GetR(Var(0)));
  SetR(Par(4), Var(0));
  SetVertex(Par(4), 1, 1, Var(0));
  Log("%d", GetVertex(Par(3), 1, Var(0)));
  AddVertex(1, 1, Var(0));
  SetLocal(Par(3), 1, Var(0));
  GrabContents(Var(0));
  ShiftContents(Par(5));
  ScrollContents(Par(5));
  Log("%d", Contents(Par(4), Par(5)));
  ChangeDef(Par(8), Var(0));
  Split2Components(Var(0));
  ForcePosition(Var(1), Par(4), Par(3));
  return(RemoveObject(Var(1)));

Grow:
  DoCon(-100);
  return(GetCon());

Leave:
  SetCategory(-1);
  Exit(0, Par(3), Par(4));
  return(AssignRemoval());
