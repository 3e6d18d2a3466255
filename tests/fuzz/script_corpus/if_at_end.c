Initialize:
  if (0) "an unclosed quote in a skipped statement;
  return(1);

Dangling:
  if(1)
