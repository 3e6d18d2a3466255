/* The fish: swims this way and that; on land it flops about. */

protected Initialize:
  SetAction("Swim");
  return(Turn());

protected Activity:
  if (Not(GetAlive())) return(0);
  /* On land (the Walk action) it does nothing but flop. */
  if (SEqual(GetAction(), "Walk")) return(Flop());
  if (Not(Random(3))) return(Turn());
  if (Not(Random(4))) SetComDir(COMD_Down());
  /* With no liquid 5 pixels above it heads down, which keeps it from leaving the water. */
  if (Not(GBackLiquid(0, -5))) SetComDir(COMD_Down());
  return(1);

private Turn:
  SetComDir(COMD_Left());
  if (Random(2)) SetComDir(COMD_Right());
  return(1);

private Flop:
  Turn();
  Jump();
  return(1);

protected ContactLeft:
  SetComDir(COMD_Right());
  return(1);

protected ContactRight:
  SetComDir(COMD_Left());
  return(1);

protected ContactBottom:
  if (SEqual(GetAction(), "Swim")) SetComDir(COMD_Up());
  return(1);
