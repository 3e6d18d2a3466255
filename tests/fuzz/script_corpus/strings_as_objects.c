/* Passes texts, numbers and the object itself where calls take an object or a function name, and
   calls Initialize again from inside itself. */
Initialize:
  ObjectCall("abc", "Initialize");
  ObjectCall(Par(6), "Initialize");
  GameCall(5);
  GameCall("");
  GameCall("Initialize2", "x");
  Call("Initialize");
  Log("%s", this());
  return(ObjectCall(this(), "Initialize"));

Initialize2:
  return(Sum(Par(0), 1));
