Initialize:
  return(1);

InitializePlayer:
  if(Par(3)) RaiseFlag(Par(0), Par(3));
  return(1);

/* A flag of the player over the home base: without it the base is no base. */
RaiseFlag:
  SetVar(0, CreateObject(FLAG, GetX(Par(1)), GetY(Par(1)), Par(0)));
  if(Var(0)) ObjectSetAction(Var(0), "FlyBase", Par(1));
  return(Var(0));
