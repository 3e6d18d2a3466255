/* Passes bare integers, including both extremes, where strings, sounds, messages and objects are
   expected: as %s format arguments, to SEqual, Sound and ObjectCall, and as a function name. */
Initialize:
  Log("%d", SEqual(-2147483648, -2147483647));
  Log("%d", SEqual(-1073741825, -1073741824));
  Log("%s|%s|%s|%s|%i|%d", -2147483648, 1700000005, 1700000001, -1, 1700000001, -1);
  Log("%s%s%s%s%s%s%s%s%s%s%s", -2147483648, -2147483647, -2147483646, -1073741825, 2147483647, 0, 1, "", "x");
  Log(-2147483648);
  Log(1700000005);
  Sound(-2147483648);
  Sound("");
  Message("$");
  Message("a$b");
  Message(-2147483648);
  ObjectCall(1700000005, "Initialize");
  ObjectCall(1700000001, "Initialize");
  ObjectCall(1700000000, "Initialize");
  ObjectCall(2147483647, "Initialize");
  ObjectCall(-2147483648, -2147483648);
  return(SEqual("a", "a"));
