// fullscreen_window.h -- Q7FullScreen, the window a round is played in: frameless, full screen, no
// mouse cursor. It starts the round from the command line, runs the quit query and the game-over
// state, and restarts or ends the program when closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/os/mailbox.h"

class ScreenView;

class Q7FullScreen {
 public:
  Q7FullScreen();
  ~Q7FullScreen();

  int Active = 0;
  int QuitQuery = 0;
  int GameOverState = 0;
  // The command line of the running round, kept whole for restarts.
  std::string CommandLine;

  bool Create();
  bool Start(std::string_view commandLine);
  void Execute();
  void Close();
  bool Restart();
  bool MenuCommand(std::string_view command);
  bool ActivateMenuNewPlayer();
  // A pressed key: `virtualKey` by its place (the round's keys and keyboard sets), `typedKey` by
  // what it types on the user's layout (the quit query's answer).
  void KeyDown(int virtualKey, int typedKey);
  void CharIn(char character);
  void HandleUserMessage(os::UserMessage& message);

  ScreenView* Window() const { return View.get(); }

 private:
  void Redraw();
  // Closes without a restart.
  void End();
  void DestroyWindow();

  std::unique_ptr<ScreenView> View;
};
