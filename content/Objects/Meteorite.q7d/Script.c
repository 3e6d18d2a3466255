/* A meteorite: falls burning from the sky and explodes where it hits. */

protected Initialize:
  Incinerate();
  return(1);

protected Hit:
  Explode(22);
  return(1);
