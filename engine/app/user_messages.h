// user_messages.h -- messages that reach the main thread from other threads and other programs.
#pragma once

enum UserMessageNumber : int {
  // Private to this program: a termination signal asks the main window to close.
  UserMessageCloseRequest = 0,
  // From the frontend: reload the definition whose ID is the second parameter (console only).
  UserMessageReloadDefinition = 8,
  // A log line: a language string number and its argument, or the text itself.
  UserMessageLog = 11,
  // A network log line, formed the same way (console only).
  UserMessageNetworkLog = 12,
  // A peer asked the host for the network reference.
  UserMessageReferenceRequest = 13,
  // A client asked the host to join.
  UserMessageJoinRequest = 14,
  // The master-server thread needs a fresh network reference file.
  UserMessageMasterReference = 15,
};
