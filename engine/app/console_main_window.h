// console_main_window.h -- the console's Qt window.
#pragma once

#include <QMainWindow>
#include <functional>

class QPlainTextEdit;

class ConsoleMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  ConsoleMainWindow();

  QPlainTextEdit* LogBox() const { return Log; }
  std::function<void()> OnCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* Log;
};
