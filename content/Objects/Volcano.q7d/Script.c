/* A volcano: a channel of lava works its way up from the bottom of the landscape; where it
   breaks through to the open, lava spurts out. */

/* Start (x, y), size, lava material. */
protected Activate:
  SetLocal(0, Par(0));
  SetLocal(1, Par(1));
  SetLocal(2, Par(2));
  SetLocal(3, Par(3));
  SetAction("Erupt");
  Sound("Earthquake");
  return(1);

/* Each step the channel climbs 4 to 9 rows: its band of lava is drawn from the lower end, where
   it was, up to the new one. */
protected Grow:
  SetVar(0, BoundBy(Sum(Local(0), Sub(Random(9), 4)), 0, Sub(LandscapeWidth(), 1)));
  SetVar(1, Sub(Local(1), Sum(4, Random(6))));
  DrawVolcanoBranch(Local(3), Local(0), Local(1), Var(0), Var(1), Max(3, Div(Local(2), 5)));
  SetLocal(0, Var(0));
  SetLocal(1, Var(1));
  SetLocal(2, Sub(Local(2), 1));
  if (Not(GBackSemiSolid(Sub(Var(0), GetX()), Sub(Sub(Var(1), 1), GetY())))) return(Burst());
  if (LessThan(Local(2), 1)) return(RemoveObject());
  if (LessThan(Var(1), 2)) return(RemoveObject());
  return(1);

private Burst:
  ForcePosition(this(), Local(0), Local(1));
  SetAction("Spew");
  return(1);

protected Spurt:
  CastPXS("Lava", 12, 30, 0, -2);
  return(1);

protected Vanish:
  RemoveObject();
  return(1);
