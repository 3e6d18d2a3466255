// writer_processes.h -- several processes writing one file at once while the test keeps reading
// it, for the files that programs running side by side share (settings, log).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// Forks `count` children, each running `write(child)` (0 … count-1) and exiting with 0 when it
// returns true; meanwhile this process calls `look()` over and over until every child has ended.
// Returns the children that failed or ended abnormally, as "child N status S" texts.
inline std::vector<std::string> RunWritersWhileLooking(int count, const std::function<bool(int)>& write,
                                                       const std::function<void()>& look) {
  std::vector<pid_t> children;
  std::vector<std::string> failures;
  for (int child = 0; child < count; ++child) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(write(child) ? 0 : 1);
    if (pid < 0) failures.push_back("child " + std::to_string(child) + " not started");
    children.push_back(pid);
  }
  std::vector<int> exitStatus(children.size(), -1);
  for (bool running = true; running;) {
    running = false;
    for (std::size_t child = 0; child < children.size(); ++child) {
      int status = 0;
      if (exitStatus[child] < 0 && children[child] > 0 && ::waitpid(children[child], &status, WNOHANG) == children[child])
        exitStatus[child] = status;
      running = running || (exitStatus[child] < 0 && children[child] > 0);
    }
    look();
  }
  for (std::size_t child = 0; child < children.size(); ++child)
    if (children[child] > 0 && !(WIFEXITED(exitStatus[child]) && WEXITSTATUS(exitStatus[child]) == 0))
      failures.push_back("child " + std::to_string(child) + " status " + std::to_string(exitStatus[child]));
  return failures;
}
