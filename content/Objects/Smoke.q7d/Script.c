/* A puff of smoke: its size is its completion; it rises, drifts with the wind and thins out. */

protected Initialize:
  return(Activate());

protected Activate:
  SetAction("Puff");
  SetComDir(COMD_Up());
  SetXDir(Div(GetWind(0, 0), 20));
  return(1);

protected Vanish:
  RemoveObject();
  return(1);
