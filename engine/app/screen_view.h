// screen_view.h -- a window area that presents the display's 8-bit back surface, scaled to fit
// with its aspect kept, and an optional line of text centred over it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class Q7Display;

class ScreenView : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenView(const Q7Display& display, QWidget* parent = nullptr);

  // A pressed key by its place and by what it types (see virtual_keys.h).
  std::function<void(int virtualKey, int typedKey)> OnKey;
  std::function<void(char character)> OnCharacter;  // Windows-1252
  std::function<void()> OnCloseRequest;

  // A centred text over the picture (Windows-1252), "" for none.
  void SetOverlayText(std::string text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  const Q7Display& Display;
  std::string OverlayText;
};
