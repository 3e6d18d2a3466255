/* The monster: roams about, hunts crew members that come near and fights them. */

protected Initialize:
  SetAction("Walk");
  SetComDir(COMD_Left());
  if (Random(2)) SetComDir(COMD_Right());
  return(1);

/* Every second: hunt the nearest crew member close by, or else wander. */
protected Activity:
  if (Not(GetAlive())) return(0);
  if (Contained()) return(0);
  if (Not(SEqual(GetAction(), "Walk"))) return(0);
  SetVar(0, FindObject(0, 0, 0, -1, -1, OCF_CrewMember(), 0, 0, NoContainer()));
  if (Var(0)) if (LessThan(Distance(GetX(), GetY(), GetX(Var(0)), GetY(Var(0))), 120)) return(Hunt(Var(0)));
  /* Held up by a bump of the ground while it wants to go on: it hops over. */
  if (Not(Equal(GetComDir(), COMD_Stop()))) if (Equal(GetX(), Local(0))) Jump();
  SetLocal(0, GetX());
  if (Not(Random(4))) SetComDir(COMD_Left());
  if (Not(Random(4))) SetComDir(COMD_Right());
  if (Not(Random(6))) SetComDir(COMD_Stop());
  return(1);

private Hunt:
  if (LessThan(Abs(Sub(GetX(Par(0)), GetX())), 18)) if (LessThan(Abs(Sub(GetY(Par(0)), GetY())), 12)) return(Attack(Par(0)));
  SetCommand(this(), "MoveTo", Par(0));
  return(1);

/* Both start to fight when the prey is ready for it (131072 is the fight-ready condition). */
private Attack:
  if (Not(BitAnd(GetOCF(Par(0)), 131072))) return(0);
  Sound("Growl");
  SetAction("Fight", Par(0));
  ObjectSetAction(Par(0), "Fight", this());
  return(1);

protected Fighting:
  if (Not(Random(4))) SetAction("Punch");
  return(1);

protected Strike:
  Punch(GetActionTarget(0));
  return(1);

/* It turns round at walls. */
protected ContactLeft:
  SetComDir(COMD_Right());
  return(1);

protected ContactRight:
  SetComDir(COMD_Left());
  return(1);

protected Death:
  Sound("Growl");
  return(1);
