// message_box.h -- the programs' message boxes, titled "Vexil Tarvo". Texts are Windows-1252.
#pragma once

#include <string_view>

class QWidget;

void ShowMessageBox(QWidget* parent, std::string_view text);
