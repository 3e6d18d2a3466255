// mailbox.cpp -- messages from other threads to the main thread.
#include "common/os/mailbox.h"

namespace os {

void Mailbox::SetWake(std::function<void()> wake) {
  const std::lock_guard guard(Lock);
  Wake = std::move(wake);
}

void Mailbox::Post(UserMessage message) {
  std::function<void()> wake;
  {
    const std::lock_guard guard(Lock);
    if (Closed) return;
    auto entry = std::make_shared<Entry>();
    entry->Message = std::move(message);
    Queue.push_back(std::move(entry));
    // The callback is copied under the lock and called after the lock is released, so a wake that
    // posts or sets a new callback does not deadlock on the non-recursive mutex.
    wake = Wake;
  }
  if (wake) wake();
}

bool Mailbox::Send(UserMessage& message) {
  // The handler works on a copy in a shared entry, which stays alive here even after Close clears
  // the queue; the caller's message changes only once it is handled.
  auto entry = std::make_shared<Entry>();
  entry->Message = message;
  entry->Waited = true;
  std::function<void()> wake;
  {
    const std::lock_guard guard(Lock);
    if (Closed) return false;
    Queue.push_back(entry);
    wake = Wake;
  }
  if (wake) wake();
  std::unique_lock guard(Lock);
  // Woken by Deliver or Close; a close before handling returns false and leaves the caller's
  // message as it was.
  HandledSignal.wait(guard, [&] { return entry->Handled || Closed; });
  if (!entry->Handled) return false;
  message = entry->Message;
  return true;
}

void Mailbox::Deliver(const Handler& handler) {
  for (;;) {
    std::shared_ptr<Entry> entry;
    {
      const std::lock_guard guard(Lock);
      if (Queue.empty()) return;
      entry = Queue.front();
      Queue.pop_front();
    }
    // The lock is released while the handler runs, so it may Post; messages posted meanwhile are
    // delivered in this same call, because the loop runs until the queue is empty.
    handler(entry->Message);
    if (entry->Waited) {
      const std::lock_guard guard(Lock);
      entry->Handled = true;
      // notify_all, because every waiting sender shares one condition and each checks only its own
      // entry.
      HandledSignal.notify_all();
    }
  }
}

void Mailbox::Close() {
  const std::lock_guard guard(Lock);
  Closed = true;
  Queue.clear();
  HandledSignal.notify_all();
}

}  // namespace os
