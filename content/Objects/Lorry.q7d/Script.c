/* The lorry: its wheels turn while it rolls. */

protected Check:
  if (ActIdle()) if (GetXDir()) SetAction("Drive");
  return(1);

protected Rolling:
  if (Not(GetXDir())) SetAction("Idle");
  return(1);

/* The pusher steers it. */
protected ControlLeft:
  return(Roll());

protected ControlRight:
  return(Roll());

private Roll:
  if (ActIdle()) SetAction("Drive");
  return(0);
