/* Precipitation: a cloud over part of the landscape that rains from time to time (snows in
   hard frost) and drifts with the wind. */

/* Material, half the width of the cloud, amount. */
protected Activate:
  SetLocal(0, Par(0));
  SetLocal(1, Max(Par(1), 20));
  SetLocal(2, Max(Par(2), 1));
  SetLocal(3, 1);
  SetAction("Rain");
  return(1);

protected Drops:
  if (Not(Local(3))) return(0);
  while (LessThan(IncVar(0), Sum(Div(Local(2), 25), 2))) Drop();
  return(1);

private Drop:
  SetVar(0, Sub(Random(Mul(Local(1), 2)), Local(1)));
  SetVar(1, Sub(1, GetY()));
  if (Equal(Local(0), Material("Water"))) if (LessThan(GetTemperature(), -10)) if (GreaterThan(Material("Snow"), -1)) return(CastPXS("Snow", 1, 0, Var(0), Var(1)));
  if (Equal(Local(0), Material("Water"))) return(CastPXS("Water", 1, 0, Var(0), Var(1)));
  if (Equal(Local(0), Material("Snow"))) return(CastPXS("Snow", 1, 0, Var(0), Var(1)));
  if (Equal(Local(0), Material("Acid"))) return(CastPXS("Acid", 1, 0, Var(0), Var(1)));
  return(InsertMaterial(Local(0), Var(0), Var(1)));

/* Showers come and go; the cloud drifts with the wind. */
protected Weather:
  if (Not(Random(30))) SetLocal(3, Not(Local(3)));
  ForcePosition(this(), BoundBy(Sum(GetX(), Div(GetWind(0, 10), 15)), 1, Sub(LandscapeWidth(), 2)), GetY());
  return(1);
