// xvfb_screen.h -- a virtual X screen of a test's own (Xvfb on a free display number), and keys
// typed into it with xdotool, for tests of real windows.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

class XvfbScreen {
 public:
  static bool Available() {
    return std::filesystem::exists("/usr/bin/Xvfb") && std::filesystem::exists("/usr/bin/xdotool");
  }

  // Starts a screen of the size ("640x480"); Running() tells whether it came up.
  XvfbScreen(const std::string& size, const std::string& folder) {
    int number = 0;
    for (int candidate = 90 + ::getpid() % 100; candidate < 400 && !number; ++candidate)
      if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(candidate)) &&
          !std::filesystem::exists("/tmp/.X" + std::to_string(candidate) + "-lock"))
        number = candidate;
    if (!number) return;
    Name = ":" + std::to_string(number);
    Server = std::make_unique<ChildProcess>(
        "/usr/bin/Xvfb", std::vector<std::string>{Name, "-screen", "0", size + "x24", "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, folder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) && Server->Running() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~XvfbScreen() {
    if (!Server) return;
    Server->Signal(SIGTERM);
    Server->Wait();
  }
  XvfbScreen(const XvfbScreen&) = delete;
  XvfbScreen& operator=(const XvfbScreen&) = delete;

  bool Running() const { return Server && Server->Running(); }
  // ":N", for DISPLAY.
  const std::string& Display() const { return Name; }

  // Types one key (an X key name: "Left", "c", "Print") into the focused window.
  bool Key(const std::string& key) const {
    ChildProcess press("/usr/bin/xdotool", {"key", key}, {{"DISPLAY", Name}});
    return press.Wait() == 0;
  }

  // Whether a window whose whole title is `title` is shown (xdotool finds it: exit code 0).
  bool HasWindowTitled(const std::string& title) const {
    ChildProcess search("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"},
                        {{"DISPLAY", Name}});
    return search.Wait() == 0;
  }

 private:
  std::string Name;
  std::unique_ptr<ChildProcess> Server;
};
