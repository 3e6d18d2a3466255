/* An earthquake: for a few seconds it shakes loose earth and objects around its centre. */

protected Activate:
  SetAction("Quake");
  Sound("Earthquake");
  return(1);

protected Shake:
  ShakeFree(Sum(GetX(), Sub(Random(61), 30)), Sum(GetY(), Sub(Random(31), 15)), Sum(6, Random(8)));
  ShakeObjects(GetX(), GetY(), 50);
  return(1);

protected Vanish:
  RemoveObject();
  return(1);
