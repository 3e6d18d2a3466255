/* The flash of an explosion: its size is its completion (full size for a blast of 20). Other
   scripts may start it too (lightning strikes). */

Activate:
  SetAction("Flash");
  return(1);

protected Vanish:
  RemoveObject();
  return(1);
