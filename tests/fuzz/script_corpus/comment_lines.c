Initialize:
  /* a comment

 over
 lines */ Sum(1,

 // more

  2)
  return(1);
/**/Other:/*
*/return(Undefined());
