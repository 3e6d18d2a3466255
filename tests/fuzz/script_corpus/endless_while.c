/* Endless and nested while loops, skipped loops, and a while with no statement. */
Initialize:
  while(1) IncVar(0);
  return(Var(0));

Nested:
  while(1) while(1) while(Not(0)) Log("looping %d", IncVar(1));
  return(0);

Skipped:
  while(0) Log("never");
  while(Equal(IncVar(2), 2147483647)) 0;
  return(Var(2));

NoStatement:
  while(1)
