// fullscreen_window.cpp -- the full-screen window and its key states.
#include "engine/app/fullscreen_window.h"

#include "common/config/config.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/qtui/virtual_keys.h"
#include "engine/app/application.h"
#include "engine/app/screen_view.h"
#include "engine/app/user_messages.h"
#include "engine/game/game.h"

Q7FullScreen::Q7FullScreen() = default;
Q7FullScreen::~Q7FullScreen() = default;

bool Q7FullScreen::Create() {
  View = std::make_unique<ScreenView>(Application.Display);
  View->setWindowTitle(QStringLiteral("Vexil Tarvo"));
  View->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  View->setCursor(Qt::BlankCursor);
  View->OnKey = [this](int key, int typed) { KeyDown(key, typed); };
  View->OnCharacter = [this](char c) { CharIn(c); };
  View->OnCloseRequest = [this] { Close(); };
  View->showFullScreen();
  View->activateWindow();
  View->setFocus();
  Active = 1;
  return true;
}

bool Q7FullScreen::Start(std::string_view commandLine) {
  CommandLine = commandLine;
  if (!Game.Init(CommandLine)) {
    Close();
    return false;
  }
  RecordIfAsked();
  return true;
}

void Q7FullScreen::Execute() {
  Game.Execute();
  if (Game.GameOver && !GameOverState) {
    GameOverState = 1;
    Game.Halt = 1;
    Redraw();
  }
  // Still to come with the gamepad, the menu and the viewports: closing on a gamepad button in
  // the game-over state, and the new-player menu every 35 frames while a free view is shown.
}

bool Q7FullScreen::ActivateMenuNewPlayer() {
  // Opens the new-player page while the scenario has room for more players; the round's players
  // and the menu do not exist yet.
  return false;
}

bool Q7FullScreen::MenuCommand(std::string_view command) {
  if (!Active) return false;
  if (command == "ActivateMenu:NewPlayer") return ActivateMenuNewPlayer();
  if (command.substr(0, 11) == "JoinPlayer:") {
    // Joining queues a control for the player file; the control queue arrives with the players.
    Log("Join request for " + std::string(command.substr(11)));
    return true;
  }
  if (command.substr(0, 4) == "Quit") {
    Close();
    return true;
  }
  return false;
}

void Q7FullScreen::Close() {
  // A finished round of a scenario that asks for it starts again instead; the window stays.
  if (Game.GameOver && Game.Scenario.Head.RestartOnGameOver && Restart()) return;
  End();
}

void Q7FullScreen::End() {
  Game.Clear();
  DestroyWindow();
}

bool Q7FullScreen::Restart() {
  Game.Clear();
  Game.Default();
  GameOverState = 0;
  QuitQuery = 0;
  const bool started = Game.Init(CommandLine);
  if (started) RecordIfAsked();
  if (!started) Game.Clear();
  Redraw();
  return started;
}

void Q7FullScreen::DestroyWindow() {
  if (!Active) return;
  Active = 0;
  if (View) {
    View->OnCloseRequest = nullptr;
    View->hide();
    View.release()->deleteLater();
  }
  Application.Clear();
  Application.Quit();
}

void Q7FullScreen::Redraw() {
  if (!View) return;
  if (QuitQuery)
    View->SetOverlayText(lang::LoadResStr(50800));
  else if (GameOverState)
    View->SetOverlayText(lang::LoadResStr(50801));
  else
    View->SetOverlayText({});
}

void Q7FullScreen::KeyDown(int virtualKey, int typedKey) {
  if (GameOverState) {
    Close();
    return;
  }
  if (QuitQuery) {
    // The answer is a word's initial ("Yes", "Ja"): the letter typed, wherever its key sits.
    const int answer = lang::IsEnglishLanguage(Config.General.Language) ? 'Y' : 'J';
    if (typedKey == answer) {
      Close();
    } else {
      QuitQuery = 0;
      Game.Halt = 0;
      Redraw();
    }
    return;
  }
  switch (virtualKey) {
    case VirtualKey::Pause:
      Game.Halt = !Game.Halt;
      break;
    case VirtualKey::Snapshot:
      Application.ScreenshotRequested = true;
      break;
    case VirtualKey::Escape:
      Game.Halt = 1;
      QuitQuery = 1;
      Redraw();
      break;
    default:
      Game.KeyDown(virtualKey);
      break;
  }
}

void Q7FullScreen::CharIn(char) {
  if (QuitQuery || GameOverState) return;
  // Typed characters go to the message board's input line once it exists.
}

void Q7FullScreen::HandleUserMessage(os::UserMessage& message) {
  switch (message.Number) {
    case UserMessageCloseRequest:
      // A termination request ends the program, even after a round that would start again.
      End();
      break;
    case UserMessageLog:
      Log(Q7Application::MessageLine(message));
      break;
    case UserMessageReferenceRequest:
    case UserMessageJoinRequest:
    case UserMessageMasterReference:
      // Network play answers these; without it there is nobody to answer.
      break;
    default:
      break;
  }
}
