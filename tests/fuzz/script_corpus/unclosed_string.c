Initialize:
  Log("a string that never closes; return(1);
Second:
  return(2);
