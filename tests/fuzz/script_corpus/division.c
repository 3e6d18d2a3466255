/* Divides and takes remainders at the overflowing corner (the smallest integer by -1), by zero,
   and by parameters. */
Initialize:
  Log("%d", Div(-2147483648, -1));
  Log("%d", Mod(-2147483648, -1));
  Log("%d", Div(Sub(0, 2147483647, 1), Sub(0, 1)));
  Log("%d", Mod(Sub(0, 2147483647, 1), Sub(0, 1)));
  Log("%d %d", Div(5, 0), Mod(5, 0));
  Log("%d %d", Div(-2147483648, 2), Mod(-2147483648, 3));
  Log("%d %d", Div(Par(3), Par(2)), Mod(Par(3), Par(2)));
  return(Div(Par(3), Par(2)));
