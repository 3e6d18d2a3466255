/* The hut: a home base whose door opens for whoever wants in or out. */

protected ActivateEntrance:
  if (Not(GetEntrance())) if (Not(SEqual(GetAction(), "OpenDoor"))) SetAction("OpenDoor");
  return(1);

protected DoorOpening:
  Sound("DoorOpen");
  return(1);

protected DoorOpened:
  SetEntrance(1);
  return(1);

protected DoorClosing:
  SetEntrance(0);
  Sound("DoorClose");
  return(1);

/* Smoke rises from the chimney while someone is at home. */
protected Chimney:
  if (LessThan(GetCon(), 100)) return(0);
  if (ContentsCount()) Smoke(-13, -17, 14);
  return(1);
