// child_process.h -- starts a program with its own environment and waits for it, so tests can
// check what a real run leaves behind (exit code, files).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
 public:
  // `environment` entries are added to (or replace those of) the test's own environment.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& workingFolder = {}) {
    Pid = ::fork();
    if (Pid == 0) {
      for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
      if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(127);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~ChildProcess() {
    if (Pid > 0 && !Finished) {
      ::kill(Pid, SIGKILL);
      ::waitpid(Pid, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() {
    if (Finished) return false;
    int status = 0;
    if (::waitpid(Pid, &status, WNOHANG) == Pid) Record(status);
    return !Finished;
  }

  void Signal(int signal) const { ::kill(Pid, signal); }

  // The exit code, -1 when the program did not end in time (it is then killed) or ended by a signal.
  int Wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Finished = true;
        ExitCode = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ExitCode;
  }

 private:
  void Record(int status) {
    Finished = true;
    ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t Pid = -1;
  bool Finished = false;
  int ExitCode = -1;
};
