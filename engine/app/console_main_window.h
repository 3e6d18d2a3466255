// console_main_window.h -- the console's Qt window.
#pragma once

#include <QMainWindow>
#include <functional>

class QPlainTextEdit;
class Q7Display;
class ScreenView;

class ConsoleMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ConsoleMainWindow(const Q7Display& display);

  QPlainTextEdit* LogBox() const { return Log; }
  ScreenView* View() const { return Screen; }
  // Called in place of closing: closeEvent ignores the event, so the window stays open until this
  // callback hides it or ends the program; it does nothing if unset.
  std::function<void()> OnCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* Log;
  ScreenView* Screen;
};
