/* A tree: grows slowly; chopped or blasted hard enough, it falls and breaks into wood. */

protected Damage:
  if (LessThan(GetDamage(), 60)) return(0);
  if (Local(0)) return(0);
  SetLocal(0, 1);
  Sound("TreeDown");
  if (Not(SetAction("Fall"))) return(Split2Components());
  SetDir(Random(2));
  return(1);

protected Felled:
  Split2Components();
  return(1);
