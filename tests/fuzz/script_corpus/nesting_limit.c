/* Nests Sum calls deeply in three shapes: Initialize logs one long chain and then returns Deep(0),
   TooDeep returns a chain of the same kind, and Deep wraps a call to itself inside a long run of
   Sums. */
Initialize:
  Log("%d", Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))));
  return(Deep(0));

/* Unlike Initialize's chain, this one sits directly inside return rather than inside a Log call. */
TooDeep:
  return(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(Sum(1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))));

/* Each call passes its parameter plus one to itself from the innermost Sum, with no base case, so
   nesting depth and recursion depth grow together. */
Deep:
  return(Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Sum(1,Deep(Sum(Par(0),1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))));
