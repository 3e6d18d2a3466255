/* A flame in inflammable material: it feeds on the material, sets things on fire, spreads
   now and then, and dies down when nothing is left to burn. */

protected Initialize:
  SetAction("Burn");
  return(1);

protected Flicker:
  if (GBackLiquid(0, 0)) return(RemoveObject());
  SetVar(0, FindObject(0, -4, -10, 8, 12, 128, 0, 0, NoContainer()));
  if (Var(0)) Incinerate(Var(0));
  if (FlameConsumeMaterial(0, 0)) return(Spread());
  if (FlameConsumeMaterial(Sub(Random(5), 2), Sub(Random(5), 2))) return(Spread());
  SetLocal(0, Sum(Local(0), 1));
  if (GreaterThan(Local(0), 3)) RemoveObject();
  return(1);

/* One time in three the fire jumps to material close by (128: inflammable objects above). */
private Spread:
  SetLocal(0, 0);
  if (Random(3)) return(1);
  if (GreaterThan(ObjectCount(FLAM, -6, -6, 12, 12), 2)) return(1);
  SetVar(0, Sub(Random(9), 4));
  SetVar(1, Sub(Random(7), 4));
  if (FlameConsumeMaterial(Var(0), Var(1))) CreateObject(FLAM, Var(0), Var(1), -1);
  return(1);
