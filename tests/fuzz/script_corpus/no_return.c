/* Initialize has no return before the next label, and the text ends on a bare return. */
Initialize:
  Log("runs into the next label");

Next:
  Log("next");
  return;

Bare:
  return
