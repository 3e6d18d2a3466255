// console_window.cpp -- the console window: start, log box, round opening and reload requests.
#include "engine/app/console_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>

#include "common/config/config.h"
#include "common/definition/def_list.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/qtui/message_box.h"
#include "common/qtui/window_position.h"
#include "engine/app/application.h"
#include "engine/app/console_main_window.h"
#include "engine/app/screen_view.h"
#include "engine/app/user_messages.h"
#include "engine/app/viewport_window.h"
#include "engine/game/game.h"

namespace {
// Settings key under which the main window ("Main") and each viewport window ("Viewport" plus the
// player number plus one) store their positions.
constexpr const char* PlacementKey = "Software\\Hobblequarters\\Vexil 4\\Console";
constexpr int LogBoxLineLimit = 5000;  // older lines scroll out of the box (they stay in the log)
}  // namespace

ConsoleMainWindow::ConsoleMainWindow(const Q7Display& display)
    : Log(new QPlainTextEdit), Screen(new ScreenView(display)) {
  setWindowTitle(QString::fromLatin1(ConsoleCaption));
  Log->setReadOnly(true);
  Log->setMaximumBlockCount(LogBoxLineLimit);
  // The back surface above the log: what the round draws is copied or stretched into it.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(Screen);
  splitter->addWidget(Log);
  // On resize, the screen view takes three parts of the extra height and the log box one.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);
  menuBar();  // the menu bar stands from the start; its menus come with the round commands
  resize(800, 700);
}

void ConsoleMainWindow::closeEvent(QCloseEvent* event) {
  // Ignored so Qt never hides the window by itself; Close decides, which stores the position, ends
  // the round and quits the application.
  event->ignore();
  if (OnCloseRequest) OnCloseRequest();
}

Q7Console::Q7Console() = default;
Q7Console::~Q7Console() = default;

bool Q7Console::Create() {
  MainWindow = std::make_unique<ConsoleMainWindow>(Application.Display);
  MainWindow->OnCloseRequest = [this] { Close(); };
  // While a network game is active, editing is refused, and definition files dropped on a viewport
  // are turned away with a message.
  EditingAllowed = Config.Network.Active ? 0 : 1;
  // show is called here only when RestoreWindowPosition returns false; the window then appears at
  // its default 800 by 700 size.
  if (!RestoreWindowPosition(*MainWindow, "Main", PlacementKey)) MainWindow->show();
  AttachViewportWindows();
  Active = 1;
  return true;
}

void Q7Console::AttachViewportWindows() {
  Q7GraphicsSystem& graphics = Application.Graphics;
  graphics.ViewportOpened = [this](Q7Viewport& viewport) { OpenViewportWindow(viewport); };
  graphics.ViewportClosing = [this](Q7Viewport& viewport) { CloseViewportWindow(viewport); };
  // Every drawn viewport copies the back surface into its own window; a viewport without a window
  // is skipped.
  graphics.ViewportDrawn = [this](Q7Viewport& viewport) {
    if (ViewportWindow* const window = WindowOf(viewport)) window->ShowPicture(Application.Display.BackSurface);
  };
}

void Q7Console::OpenViewportWindow(Q7Viewport& viewport) {
  // Get may give null, and the title then falls back to language string 50136.
  const Q7Player* const player = Game.Players.Get(viewport.Player);
  auto window = std::make_unique<ViewportWindow>(viewport, player ? player->Name() : lang::LoadResStr(50136),
                                                 Game.Landscape.Width, Game.Landscape.Height);
  // The raw pointer stays valid after the unique_ptr moves into ViewportWindows, so the callbacks
  // below capture it rather than the unique_ptr.
  ViewportWindow* const shown = window.get();
  // The window only asks the graphics system; it is taken down when ViewportClosing reaches
  // CloseViewportWindow.
  window->OnCloseRequest = [&viewport] { Application.Graphics.CloseViewport(Game, &viewport); };
  window->OnRedraw = [shown, &viewport] {
    // Without a loaded round there is nothing to draw, so scrolling or resizing leaves the last
    // picture.
    if (!Game.RoundLoaded()) return;
    Application.Graphics.DrawViewport(Game, viewport);
    shown->ShowPicture(Application.Display.BackSurface);
  };
  window->OnKey = [](int key) { Game.KeyDown(key); };
  window->OnDrop = [this, shown](const std::string& file, int x, int y) {
    if (!EditingAllowed) {
      ShowMessageBox(shown, lang::LoadResStr(50118));
      return;
    }
    Game.DropDefinition(file, x, y);
  };
  ViewportWindows.push_back(std::move(window));
  if (!RestoreWindowPosition(*shown, "Viewport" + std::to_string(viewport.Player + 1), PlacementKey)) shown->show();
}

void Q7Console::CloseViewportWindow(const Q7Viewport& viewport) {
  for (auto it = ViewportWindows.begin(); it != ViewportWindows.end(); ++it) {
    // Windows are matched by the viewport's address, not by player number.
    if (&(*it)->Viewport() != &viewport) continue;
    StoreWindowPosition(**it, "Viewport" + std::to_string(viewport.Player + 1), PlacementKey, true);
    (*it)->OnCloseRequest = nullptr;
    (*it)->hide();
    // The window may be closing itself right now: Qt deletes it once its event is done.
    it->release()->deleteLater();
    ViewportWindows.erase(it);
    // Returning at once avoids using the iterator that erase has invalidated.
    return;
  }
}

ViewportWindow* Q7Console::WindowOf(const Q7Viewport& viewport) const {
  for (const auto& window : ViewportWindows)
    if (&window->Viewport() == &viewport) return window.get();
  return nullptr;
}

bool Q7Console::Start(std::string_view commandLine) {
  // An empty or all-space line, such as "   ", gives npos: the console opens with no round and
  // still reports success.
  if (commandLine.find_first_not_of(' ') == std::string_view::npos) return true;
  // A failed round is reported in a message box, not through Start, so the console stays open
  // either way.
  OpenRound(commandLine);
  return true;
}

bool Q7Console::OpenRound(std::string_view commandLine) {
  // Any round already open is cleared before the new one is set up.
  CloseRound();
  Game.Default();
  if (!Game.Init(commandLine)) {
    ShowMessageBox(MainWindow.get(), lang::LoadResStr(50121));
    // Clearing after a failed Init keeps no half-built round, and RoundOpen stays 0.
    Game.Clear();
    return false;
  }
  RoundOpen = 1;
  RecordIfAsked();
  return true;
}

void Q7Console::CloseRound() {
  // The guard keeps Game.Clear from running twice, for example when Close follows a failed
  // OpenRound.
  if (!RoundOpen) return;
  Game.Clear();
  RoundOpen = 0;
}

void Q7Console::Execute() {
  if (!RoundOpen) return;
  Game.Execute();
}

void Q7Console::Out(std::string_view text) {
  if (!MainWindow) return;
  // Engine text is Windows-1252; it is converted to UTF-8 for Qt.
  MainWindow->LogBox()->appendPlainText(QString::fromStdString(os::Utf8FromCp1252(text)));
  QScrollBar* bar = MainWindow->LogBox()->verticalScrollBar();
  // Each new line scrolls the box to its end.
  bar->setValue(bar->maximum());
}

void Q7Console::ReloadDefinition(Q7ID id) {
  Q7Def* definition = Game.Definitions.Find(id);
  if (!definition) {
    Log(lang::FormatText("Reloading %s: no such definition loaded", {IdToText(id)}));
    return;
  }
  Log(lang::FormatText("Reloading %s from %s", {definition->Name, definition->Filename}));
  // A successful reload keeps the definition in place; only a failure removes it.
  if (definition->Reload(EngineLoadFlags, Config.General.Language, nullptr)) return;
  // The round's objects of this definition go with it once objects exist.
  Game.Definitions.Remove(definition);
  Log("Reloading failure. All objects of this type removed.");
}

void Q7Console::HandleUserMessage(os::UserMessage& message) {
  switch (message.Number) {
    case UserMessageCloseRequest:
      Close();
      break;
    case UserMessageReloadDefinition:
      // The definition's ID travels in the message's second parameter.
      ReloadDefinition(static_cast<Q7ID>(message.Second));
      break;
    case UserMessageLog:
      Log(Q7Application::MessageLine(message));
      break;
    case UserMessageNetworkLog:
      LogNet(Q7Application::MessageLine(message));
      break;
    default:
      break;
  }
}

void Q7Console::Close() {
  // Close can be reached from both the close event and a termination request; the flag runs it
  // only once.
  if (!Active) return;
  Active = 0;
  if (MainWindow) {
    StoreWindowPosition(*MainWindow, "Main", PlacementKey, true);
    // Clearing the callback stops a later close event from coming back into Close.
    MainWindow->OnCloseRequest = nullptr;
    MainWindow->hide();
  }
  CloseRound();
  // The round is cleared before the application is cleared and told to quit.
  Application.Clear();
  Application.Quit();
}
