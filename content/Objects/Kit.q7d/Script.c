/* The construction kit: a double dig opens the construction menu; choosing a building
   places its construction site where the crew member stands and uses the kit up. */

protected Activate:
  ActivateMenu(Par(0), "Construction", Q7D_Structure());
  return(1);
