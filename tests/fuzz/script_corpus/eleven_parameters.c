Initialize:
  Log("ten: %d", Ten(1,2,3,4,5,6,7,8,9,10));
  Log("eleven: %d", Ten(1,2,3,4,5,6,7,8,9,10,11));
  return(Sum(1,2,3,4,5,6,7,8,9,10,11));

Ten:
  return(Sum(Par(0),Par(9),Par(10),Par(-1),Var(10),Var(-2147483648)));

Missing:
  return(Sum(1,2,3,4,5,6,7,8,9,10);

Trailing:
  return(Sum(1,));

Empty:
  return();
