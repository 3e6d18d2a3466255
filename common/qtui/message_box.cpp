// message_box.cpp -- message boxes. They do not block: the engine's loop keeps running (and a
// termination request still closes the program) while one is shown.
#include "common/qtui/message_box.h"

#include <QMessageBox>
#include <QString>

#include "common/os/charset.h"

void ShowMessageBox(QWidget* parent, std::string_view text) {
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Vexil Tarvo"),
                              QString::fromStdString(os::Utf8FromCp1252(text)), QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
