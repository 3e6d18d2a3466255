/* An air bubble: rises wobbling through the liquid and bursts at its surface. */

protected Initialize:
  SetAction("Rise");
  SetComDir(COMD_Up());
  return(1);

protected Wobble:
  if (Not(GBackLiquid(0, -2))) return(RemoveObject());
  if (GreaterThan(GetActTime(), 400)) return(RemoveObject());
  SetComDir(COMD_UpLeft());
  if (Random(2)) SetComDir(COMD_UpRight());
  return(1);
