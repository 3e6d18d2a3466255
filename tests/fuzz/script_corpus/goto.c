/* Jumps between numbered Script functions with goto and ScriptGo, including negative, extreme and
   missing numbers. */
Initialize:
  ScriptGo(1);
  return(goto(3));

Script0:
  Log("step 0");
  return(1);

Script3:
  Log("step 3 at %d", 3);
  goto(-1);
  Log("never reached");
  return(1);

Script-1:
  return(goto(2147483647));

Script2147483647:
  return(goto(-2147483648));

Script4:
  ScriptGo(0);
  return(goto());
