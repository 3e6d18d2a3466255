/* A blasting charge: a double dig lights the fuse, and a few seconds later it explodes. */

protected Activate:
  if (SEqual(GetAction(), "Fuse")) return(0);
  SetAction("Fuse");
  return(1);

/* Six turns of the fuse animation, then the bang. */
protected FuseBurning:
  SetLocal(0, Sum(Local(0), 1));
  if (GreaterThan(Local(0), 5)) Explode(30);
  return(1);

protected Incineration:
  Explode(30);
  return(1);
