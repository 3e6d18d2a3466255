Initialize:
  Log("Hidden: is no label");
  Log("one quote " " Shown: "); Shown();
  Log("odd quotes "" " Odd: ");
  return(Hidden());

Shown:
  return(1);
  "text on its own line:
Late:
  return(Sum(Shown(), 1));
