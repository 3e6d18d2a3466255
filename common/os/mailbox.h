// mailbox.h -- work that other threads hand to the main thread. Post queues a message and returns;
// Send waits until the main thread has handled it, so data the sender keeps on its stack stays
// valid. The main thread is woken through a callback, so it can sleep while nothing arrives.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace os {

struct UserMessage {
  int Number = 0;             // the message number (user message 11, 13, ...)
  std::int64_t First = 0;     // first parameter
  std::int64_t Second = 0;    // second parameter
  std::string Text;           // a text that travels with the message; Send returns the handler's
                              // changes to it (an answer for the sending thread)
};

class Mailbox {
 public:
  using Handler = std::function<void(UserMessage&)>;

  // Called from the posting thread whenever a message arrives; it must only wake the main thread.
  void SetWake(std::function<void()> wake);

  void Post(UserMessage message);
  // Waits until the message was handled and gives back the message as the handler left it; false
  // when the mailbox was closed before that.
  bool Send(UserMessage& message);

  // Main thread: handles every waiting message in order.
  void Deliver(const Handler& handler);
  // Refuses further messages and releases every waiting sender.
  void Close();

 private:
  struct Entry {
    UserMessage Message;
    bool Handled = false;
    bool Waited = false;
  };
  std::mutex Lock;
  std::condition_variable HandledSignal;
  std::deque<std::shared_ptr<Entry>> Queue;
  std::function<void()> Wake;
  bool Closed = false;
};

}  // namespace os
