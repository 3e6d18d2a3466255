/* A flint explodes when it hits something hard or catches fire. */

protected Hit:
  Explode(18);
  return(1);

protected Incineration:
  Explode(18);
  return(1);
