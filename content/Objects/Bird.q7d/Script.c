/* The bird: flutters about and keeps clear of the ground and the water. */

protected Initialize:
  SetAction("Fly");
  return(Wander());

protected Activity:
  if (Not(GetAlive())) return(0);
  if (Not(Random(2))) Wander();
  /* Anything semi-solid 12 pixels below sends it climbing away. */
  if (GBackSemiSolid(0, 12)) Climb();
  return(1);

private Wander:
  SetVar(0, Random(6));
  /* One of six courses at random; only the straight ones (0 and 3) stop vertical speed, and each
     faces the way it heads. */
  if (Equal(Var(0), 0)) return(Steer(COMD_Left(), 0, 1));
  if (Equal(Var(0), 1)) return(Steer(COMD_UpLeft(), 0, 0));
  if (Equal(Var(0), 2)) return(Steer(COMD_DownLeft(), 0, 0));
  if (Equal(Var(0), 3)) return(Steer(COMD_Right(), 1, 1));
  if (Equal(Var(0), 4)) return(Steer(COMD_UpRight(), 1, 0));
  return(Steer(COMD_DownRight(), 1, 0));

/* Course, facing and whether to fly level. */
private Steer:
  SetComDir(Par(0));
  SetDir(Par(1));
  /* Zeroing vertical speed keeps a level course from carrying on an earlier climb or dive. */
  if (Par(2)) SetYDir(0);
  return(1);

private Climb:
  if (GetDir()) return(Steer(COMD_UpRight(), 1, 0));
  return(Steer(COMD_UpLeft(), 0, 0));

protected ContactLeft:
  return(Steer(COMD_Right(), 1, 1));

protected ContactRight:
  return(Steer(COMD_Left(), 0, 1));

protected ContactBottom:
  return(Climb());

protected ContactTop:
  if (GetDir()) return(Steer(COMD_DownRight(), 1, 0));
  return(Steer(COMD_DownLeft(), 0, 0));
