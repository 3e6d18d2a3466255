/* A barrel. Carried by a crew member in water, acid or oil, an empty barrel (or one of the
   same liquid) fills up; a double dig pours a filled barrel out where its carrier stands. */

protected Fill:
  if (Not(Contained())) return(0);
  if (Not(InLiquid(Contained()))) return(0);
  if (Equal(GetID(this()), BARL)) return(Draw(40));
  if (Not(Equal(GetMaterial(0, 0), Liquid()))) return(0);
  return(Draw(40));

/* Takes up to Par(0) pixels of the liquid around. */
private Draw:
  while (LessThan(IncVar(0), Sum(Par(0), 1))) DrawOne();
  return(1);

private DrawOne:
  SetVar(0, GetMaterial(0, 0));
  if (Not(Or(Equal(Var(0), Material("Water")), Equal(Var(0), Material("Acid")), Equal(Var(0), Material("Oil"))))) return(0);
  if (LessThan(Var(0), 0)) return(0);
  if (Not(Equal(ExtractLiquid(0, 0), Var(0)))) return(0);
  ObjectInsertMaterial(Var(0), Contained());
  return(1);

protected Activate:
  if (Not(GetComDir())) return(0);
  while (GreaterThan(GetComDir(), 0)) Pour();
  ChangeDef(BARL);
  return(1);

private Pour:
  InsertMaterial(Liquid(), 0, 0);
  SetComDir(Sub(GetComDir(), 1));
  return(1);

/* The material a filled barrel holds. */
private Liquid:
  if (Equal(GetID(this()), WBRL)) return(Material("Water"));
  if (Equal(GetID(this()), ABRL)) return(Material("Acid"));
  if (Equal(GetID(this()), OBRL)) return(Material("Oil"));
  return(-1);
