@shared Barrel.c


/* Oil catches fire with a bang. */
protected Incineration:
  Explode(24);
  return(1);
