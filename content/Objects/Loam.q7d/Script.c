/* Building material for bridges: a double dig opens the bridge menu. */

protected Activate:
  ActivateMenu(Par(0), "Bridge");
  return(1);
