/* Vexil: the crew creature. */

/* A new crew member stands ready. */
protected Initialize:
  SetAction("Walk");
  return(1);

/* Now and then a fighting Vexil swings its fist. */
protected Fighting:
  if (Not(Random(5))) SetAction("Punch");
  return(1);

protected Strike:
  Punch(GetActionTarget(0));
  Sound("Punch");
  return(1);

protected CatchBlow:
  if (GetAlive()) Sound("Hurt");
  return(1);

protected DeepBreath:
  Sound("Breath");
  return(1);

protected Death:
  Sound("Die");
  DeathAnnounce();
  return(1);
