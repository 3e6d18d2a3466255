Initialize:
  SetVar(0, 1);
  /* a comment that never closes
  return(1);
NotALabel:
  return(2);
