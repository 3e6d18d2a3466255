// The language's own example: recursion that returns.
Initialize:
  Log("Fib(%d) = %d", 12, Fib(12));
  return(Fib(Par(6)));

Fib:
  if (LessThan(Par(0), 2)) return(Par(0));
  return(Sum(Fib(Sub(Par(0),1)), Fib(Sub(Par(0),2))));
