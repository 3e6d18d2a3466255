// viewport_window.h -- a viewport of the console: a window of its own, titled with its player's
// name, that shows the view drawn for it. Scroll Lock lets the view go free, with scroll bars; keys
// reach the round; definition files dropped on it are placed where they fall.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "common/graphics/surface8.h"

class QScrollBar;
struct Q7Viewport;

class ViewportWindow : public QWidget {
  Q_OBJECT

 public:
  // `title` is the player's name, or the free view's.
  ViewportWindow(Q7Viewport& viewport, const std::string& title, int landWidth, int landHeight);

  // The view as drawn at the upper left corner of the back surface, in its palette.
  void ShowPicture(const Q7Surface8& back);
  // Follows the player or scrolls freely (with scroll bars).
  void SetFollow(bool follow);

  std::function<void()> OnCloseRequest;
  std::function<void()> OnRedraw;  // the view moved: draw it again
  std::function<void(int virtualKey)> OnKey;
  std::function<void(const std::string& file, int x, int y)> OnDrop;  // landscape coordinates

  Q7Viewport& Viewport() const { return View; }
  const QImage& Picture() const { return Shown; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The output area is the client area less the scroll bars shown.
  void UpdateOutput();
  void UpdateScrollBars();

  Q7Viewport& View;
  int LandWidth, LandHeight;
  QImage Shown;
  QScrollBar* Horizontal;
  QScrollBar* Vertical;
};
