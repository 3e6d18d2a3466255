// screen_view.cpp -- presenting the back surface.
#include "engine/app/screen_view.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include "common/os/charset.h"
#include "common/qtui/virtual_keys.h"
#include "engine/presentation/display.h"

ScreenView::ScreenView(const Q7Display& display, QWidget* parent) : QWidget(parent), Display(display) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenView::SetOverlayText(std::string text) {
  OverlayText = std::move(text);
  update();
}

void ScreenView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const Q7Surface8& back = Display.BackSurface;
  if (Display.Active && back.Width > 0 && back.Height > 0) {
    const QImage image(back.Pixels.data(), back.Width, back.Height, back.Width,
                       QImage::Format_Indexed8);
    QImage shown = image;
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | back.Palette[static_cast<std::size_t>(i)];
    shown.setColorTable(colours);
    // Scale to the window with the aspect kept; the rest stays black.
    const QSize fitted = QSize(back.Width, back.Height).scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, shown);
  }
  if (!OverlayText.empty()) {
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(os::Utf8FromCp1252(OverlayText)));
  }
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
  // A held key is one press: the desktop's repeat rate does not reach the round.
  if (OnKey && !event->isAutoRepeat()) {
    const int key = VirtualKeyFromEvent(*event), typed = TypedKeyFromEvent(*event);
    if (key || typed) OnKey(key, typed);
  }
  if (OnCharacter) {
    const std::string text = os::Cp1252FromUtf8(event->text().toStdString());
    for (const char c : text)
      if (static_cast<unsigned char>(c) >= 0x20) OnCharacter(c);
  }
}

void ScreenView::closeEvent(QCloseEvent* event) {
  // The window's owner decides whether and how it closes.
  event->ignore();
  if (OnCloseRequest) OnCloseRequest();
}
