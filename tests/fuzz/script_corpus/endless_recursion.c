/* Recursion without a base case: direct, mutual, six-way branching and repeated. */
Initialize:
  return(Initialize());

Ping:
  return(Sum(1, Pong(Par(0))));

Pong:
  return(Sum(1, Ping(Par(0))));

Branches:
  return(Sum(Branches(), Branches(), Branches(), Branches(), Branches(), Branches()));

Spin:
  Spin();
  return(Spin());
