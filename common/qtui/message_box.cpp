// message_box.cpp -- message boxes.
#include "common/qtui/message_box.h"

#include <QMessageBox>
#include <QString>

#include "common/os/charset.h"

void ShowMessageBox(QWidget* parent, std::string_view text) {
  QMessageBox::information(parent, QStringLiteral("Vexil Tarvo"),
                           QString::fromStdString(os::Utf8FromCp1252(text)));
}
