/* Keeps texts in globals from one run to the next and compares a passed text with a literal one. */
Initialize:
  if (Global(1)) Log("kept %s", Global(1));
  SetGlobal(1, "a text kept in a global");
  SetGlobal(0, Par(6));
  Log("%s / %s / %s", Global(0), Global(1), "quoted");
  return(SEqual(Global(0), "quoted"));
