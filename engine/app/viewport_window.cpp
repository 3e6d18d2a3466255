// viewport_window.cpp -- a console viewport's window.
#include "engine/app/viewport_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "common/os/charset.h"
#include "common/qtui/virtual_keys.h"
#include "engine/presentation/viewport.h"

namespace {

// Initial size, used when no stored position is restored.
constexpr int DefaultWidth = 400, DefaultHeight = 250;
// An arrow click on a scroll bar moves the view by 10 landscape pixels.
constexpr int LineStep = 10;

}  // namespace

ViewportWindow::ViewportWindow(Q7Viewport& viewport, const std::string& title, int landWidth, int landHeight)
    : View(viewport),
      LandWidth(landWidth),
      LandHeight(landHeight),
      Horizontal(new QScrollBar(Qt::Horizontal, this)),
      Vertical(new QScrollBar(Qt::Vertical, this)) {
  setWindowTitle(QString::fromStdString(os::Utf8FromCp1252(title)));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  Horizontal->setSingleStep(LineStep);
  Vertical->setSingleStep(LineStep);
  // In follow mode the player moves the view, so scroll bar changes are ignored.
  connect(Horizontal, &QScrollBar::valueChanged, this, [this](int value) {
    if (View.Follow) return;
    View.ViewX = value;
    if (OnRedraw) OnRedraw();
  });
  connect(Vertical, &QScrollBar::valueChanged, this, [this](int value) {
    if (View.Follow) return;
    View.ViewY = value;
    if (OnRedraw) OnRedraw();
  });
  resize(DefaultWidth, DefaultHeight);
  // Called with the current mode so the bars' visibility, the output area and the ranges are set
  // up once before the first resize.
  SetFollow(View.Follow);
}

void ViewportWindow::SetFollow(bool follow) {
  View.Follow = follow;
  Horizontal->setVisible(!follow);
  Vertical->setVisible(!follow);
  UpdateOutput();
  UpdateScrollBars();
}

void ViewportWindow::UpdateOutput() {
  // The bars take space only in free view; in follow mode the output covers the whole client area,
  // for example 400 by 250 at the default size.
  const int bar = View.Follow ? 0 : Vertical->sizeHint().width();
  const int rows = View.Follow ? 0 : Horizontal->sizeHint().height();
  View.OutX = View.OutY = View.DrawX = View.DrawY = 0;
  View.OutWdt = std::max(width() - bar, 0);
  View.OutHgt = std::max(height() - rows, 0);
  Horizontal->setGeometry(0, height() - rows, std::max(width() - bar, 0), rows);
  Vertical->setGeometry(width() - bar, 0, bar, std::max(height() - rows, 0));
}

void ViewportWindow::UpdateScrollBars() {
  if (View.Follow) return;
  // Setting the range or value would emit valueChanged, which would write ViewX or ViewY back and
  // redraw; blocking the signals avoids that.
  const QSignalBlocker blockHorizontal(Horizontal), blockVertical(Vertical);
  // The page is the visible width, capped by the landscape and MaxViewWidth; with LandWidth 1000
  // and OutWdt 384 the range is 0 to 616.
  const int pageWidth = std::clamp(View.OutWdt, 0, std::min(LandWidth, MaxViewWidth));
  const int pageHeight = std::clamp(View.OutHgt, 0, std::min(LandHeight, MaxViewHeight));
  Horizontal->setRange(0, std::max(LandWidth - pageWidth, 0));
  Horizontal->setPageStep(std::max(pageWidth, 1));
  Horizontal->setValue(View.ViewX);
  Vertical->setRange(0, std::max(LandHeight - pageHeight, 0));
  Vertical->setPageStep(std::max(pageHeight, 1));
  Vertical->setValue(View.ViewY);
}

void ViewportWindow::ShowPicture(const Q7Surface8& back) {
  // Only the upper left part of the back surface covered by the view is copied; rows are
  // back.Width bytes apart.
  const int width = std::min(View.ViewWdt, back.Width), height = std::min(View.ViewHgt, back.Height);
  if (width <= 0 || height <= 0) {
    Shown = QImage();
  } else {
    Shown = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      auto* const line = reinterpret_cast<QRgb*>(Shown.scanLine(y));
      const std::uint8_t* const source = back.Pixels.data() + static_cast<std::size_t>(y) * back.Width;
      // Each palette index becomes an opaque colour.
      for (int x = 0; x < width; ++x) line[x] = 0xFF000000u | back.Palette[source[x]];
    }
  }
  UpdateScrollBars();
  update();
}

void ViewportWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With WA_OpaquePaintEvent Qt does not clear the area, so the part of the output the picture
  // does not cover is filled with black here.
  painter.fillRect(QRect(0, 0, View.OutWdt, View.OutHgt), Qt::black);
  if (!Shown.isNull()) painter.drawImage(0, 0, Shown);
}

void ViewportWindow::resizeEvent(QResizeEvent*) {
  UpdateOutput();
  UpdateScrollBars();
  // A new size changes the output area, so the view is drawn again at that size.
  if (OnRedraw) OnRedraw();
}

void ViewportWindow::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  const int key = VirtualKeyFromEvent(*event);
  if (key == VirtualKey::Scroll) {
    // Following needs a player to follow.
    SetFollow(!View.Follow && View.Player >= 0);
    if (OnRedraw) OnRedraw();
    return;
  }
  // Keys with no virtual key (0) are not passed on.
  if (key && OnKey) OnKey(key);
}

void ViewportWindow::closeEvent(QCloseEvent* event) {
  // The console closes the viewport, and with it this window.
  event->ignore();
  if (OnCloseRequest) OnCloseRequest();
}

void ViewportWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are accepted.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ViewportWindow::dropEvent(QDropEvent* event) {
  if (!OnDrop) return;
  const QPoint at = event->position().toPoint();
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile())
      OnDrop(os::Cp1252FromUtf8(url.toLocalFile().toStdString()), at.x() + View.ViewX, at.y() + View.ViewY);
  event->acceptProposedAction();
}
