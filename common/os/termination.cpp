// termination.cpp -- termination signals turned into close requests.
#include "common/os/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

namespace os {
namespace {

// The handler writes a byte to the second end and the watcher thread reads the first; a first end
// still at -1 means nothing is installed yet.
int SignalPipe[2] = {-1, -1};
std::atomic<int> PendingSignals{0};

void OnSignal(int) {
  // Only async-signal-safe calls here.
  if (PendingSignals.fetch_add(1) > 0) ::_exit(128 + SIGTERM);
  // The interrupted code may be reading errno, which write can change, so it is saved and
  // restored.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(SignalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

bool WatchTerminationSignals(std::function<void()> request) {
  if (SignalPipe[0] >= 0) return false;
  if (::pipe2(SignalPipe, O_CLOEXEC) != 0) return false;
  std::thread([request = std::move(request)] {
    char byte = 0;
    while (::read(SignalPipe[0], &byte, 1) != 0) {
      if (byte == 1) {
        request();
        // Cleared only after the request has run, so a further signal before then ends the
        // process.
        PendingSignals = 0;
      }
    }
  }).detach();
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  return true;
}

}  // namespace os
