// font_raster.cpp -- rasterising the game font with Qt.
#include "common/qtui/font_raster.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "common/os/charset.h"

bool RasteriseFont(std::string_view family, int pixelHeight, RasterFont& font) {
  // Heights outside 1 to 200 pixels are refused before any Qt object is made.
  if (pixelHeight <= 0 || pixelHeight > 200) return false;
  // The names the settings carry map to fonts every machine with the package has, so the same
  // settings give the same pixels everywhere.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  // The family name arrives in Windows-1252 and is converted to UTF-8 for Qt.
  QFont qtFont(QString::fromStdString(os::Utf8FromCp1252(family)));
  qtFont.setPixelSize(pixelHeight);
  // No antialiasing and a preference for bitmap strikes keep every pixel plainly on or off, which
  // the later gray threshold relies on.
  qtFont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferBitmap));
  qtFont.setHintingPreference(QFont::PreferFullHinting);
  const QFontMetrics metrics(qtFont);
  font.Height = metrics.height();
  if (font.Height <= 0) return false;
  for (int code = 0; code < 256; ++code) {
    RasterGlyph& glyph = font.Glyphs[static_cast<std::size_t>(code)];
    const std::string text = os::Utf8FromCp1252(std::string(1, static_cast<char>(code)));
    // Codes below 0x20 get an empty string, so their width is 0 and their mask stays empty.
    const QString character = code < 0x20 ? QString() : QString::fromStdString(text);
    glyph.Width = character.isEmpty() ? 0 : metrics.horizontalAdvance(character);
    // The mask is row-major, width × height bytes, and is zeroed before the zero-width skip so
    // such glyphs still end up with a sized (empty) mask.
    glyph.Mask.assign(static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(font.Height), 0);
    if (glyph.Width <= 0) continue;
    QImage image(glyph.Width, font.Height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(qtFont);
    painter.setPen(Qt::white);
    // Drawing at the ascent puts the baseline on the same row for every glyph; afterwards a gray
    // level of 128 or more counts as a set pixel.
    painter.drawText(0, metrics.ascent(), character);
    painter.end();
    for (int y = 0; y < font.Height; ++y)
      for (int x = 0; x < glyph.Width; ++x)
        if (qGray(image.pixel(x, y)) >= 128) glyph.Mask[static_cast<std::size_t>(y) * glyph.Width + x] = 1;
  }
  return true;
}
