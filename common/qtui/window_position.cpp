// window_position.cpp -- storing and restoring window placements.
#include "common/qtui/window_position.h"

#include <QWidget>
#include <string>

#include "common/config/settings_file.h"
#include "common/config/window_placement.h"

bool StoreWindowPosition(const QWidget& window, std::string_view valueName, std::string_view key, bool storeSize) {
  WindowPlacement placement;
  // A maximised or minimised window stores only its state, not its geometry.
  if (window.isMaximized()) {
    placement.Shown = WindowPlacement::State::Maximized;
  } else if (window.isMinimized()) {
    placement.Shown = WindowPlacement::State::Minimized;
  } else {
    // The position is the frame's, including decorations, while the size is the client area's.
    const QRect frame = window.frameGeometry();
    placement.Left = frame.left();
    placement.Top = frame.top();
    placement.Width = window.width();
    placement.Height = window.height();
  }
  // Whether the size is written is left to FormatWindowPlacement through storeSize.
  return SetRegistryString(key, valueName, FormatWindowPlacement(placement, storeSize));
}

bool RestoreWindowPosition(QWidget& window, std::string_view valueName, std::string_view key) {
  std::string text;
  if (!GetRegistryString(key, valueName, text)) return false;
  // Only the first 100 characters of the stored text are parsed.
  const WindowPlacement placement = ParseWindowPlacement(text.substr(0, 100));
  switch (placement.Shown) {
    // For these two states the stored state alone decides, and any size or position in the text is
    // not applied.
    case WindowPlacement::State::Maximized: window.showMaximized(); return true;
    case WindowPlacement::State::Minimized: window.showMinimized(); return true;
    case WindowPlacement::State::Normal: break;
  }
  // Size and position are applied independently, each only if the text carried it.
  if (placement.HasSize) window.resize(placement.Width, placement.Height);
  if (placement.HasPosition) window.move(placement.Left, placement.Top);
  window.showNormal();
  return true;
}
