// console_window.h -- Q7Console, the developer's console: a window captioned "Vexil Tarvo Engine"
// with the log box and the menu bar, in which rounds are opened, run and halted. Other programs
// find it by its caption.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "common/core/id.h"
#include "common/os/mailbox.h"

class ConsoleMainWindow;
class ViewportWindow;
struct Q7Viewport;

inline constexpr const char* ConsoleCaption = "Vexil Tarvo Engine";

class Q7Console {
 public:
  Q7Console();
  ~Q7Console();

  int Active = 0;
  int EditingAllowed = 0;
  int RoundOpen = 0;

  bool Create();
  bool Start(std::string_view commandLine);
  void Execute();
  // Appends a line to the log box.
  void Out(std::string_view text);
  void ReloadDefinition(Q7ID id);
  void HandleUserMessage(os::UserMessage& message);
  void Close();

  ConsoleMainWindow* Window() const { return MainWindow.get(); }

 private:
  bool OpenRound(std::string_view commandLine);
  void CloseRound();
  // Each viewport of the round has a window of its own while it is open.
  void AttachViewportWindows();
  void OpenViewportWindow(Q7Viewport& viewport);
  void CloseViewportWindow(const Q7Viewport& viewport);
  ViewportWindow* WindowOf(const Q7Viewport& viewport) const;

  std::unique_ptr<ConsoleMainWindow> MainWindow;
  std::vector<std::unique_ptr<ViewportWindow>> ViewportWindows;
};
