/* Calls public, protected and private functions directly, through Call and through ObjectCall. */
Initialize:
  Log("%d", ObjectCall(Par(5), "Open"));
  Log("%d", ObjectCall(Par(5), "Guarded"));
  Log("%d", ObjectCall(Par(5), "Secret"));
  Log("%d", ObjectCall(Par(5), "Inside"));
  return(Sum(Guarded(), Secret()));

public Open:
  return(Sum(Guarded(), Secret(), Call("Secret"), Call("~Nothing")));

protected Guarded:
  return(10);

private Secret:
  return(100);

protected func Inside:
  return(ObjectCall(this(), "Secret"));

/* Here the access word lies apart from its label. */
private
Split:
  return(1);
