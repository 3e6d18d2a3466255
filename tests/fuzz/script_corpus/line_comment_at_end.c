Initialize:
  Log("no line feed at the end"); // and a comment